#include "platform/core/input_wait.h"

#include <cstdlib>

namespace orvex::platform::detail {

bool AwaitedInputAvailable(const SharedState& state) {
    return state.keys.count > 0 || (state.mouse.eventCondition != 0 && state.script.mouseIgnored == 0);
}

void WaitForChange(Session::Access& access, std::chrono::milliseconds timeout, Awaited awaited) {
    if (access->script.failed) {
        // The message is the owner's to print; every program of the run ends the same way.
        pthread_mutex_unlock(&access->lock);
        std::exit(3);
    }
    // Input that is there but not yet taken is no wait: the script must not run ahead of the program.
    // A click is no key: a program blocked on a key read waits on, and so does one that polls only
    // the keyboard and has let the same event stand through a wait before; the script goes on.
    auto& script = access->script;
    const auto& mouse = access->mouse;
    const bool mousePending = mouse.eventCondition != 0;
    script.mouseIgnored =
        mousePending && (awaited == Awaited::Key || script.mouseSeen == mouse.eventSerial) ? 1 : 0;
    script.mouseSeen = mousePending ? mouse.eventSerial : 0;
    if (!AwaitedInputAvailable(*access)) {
        ++access->script.waitSerial;
        access.Notify();
    }
    access.WaitFor(timeout);
    if (access->script.failed) {
        pthread_mutex_unlock(&access->lock);
        std::exit(3);
    }
}

void ExitIfScriptFailed(Session& session) {
    bool failed = session.Lock()->script.failed != 0;
    if (failed) std::exit(3);
}

}  // namespace orvex::platform::detail
