#include "platform/core/input_wait.h"

#include <cstdlib>

namespace orvex::platform::detail {

bool AwaitedInputAvailable(const SharedState& state) {
    return state.keys.count > 0 || (state.mouse.eventCondition != 0 && state.script.keysOnly == 0);
}

void WaitForChange(Session::Access& access, std::chrono::milliseconds timeout, Awaited awaited) {
    if (access->script.failed) {
        // The message is the owner's to print; every program of the run ends the same way.
        pthread_mutex_unlock(&access->lock);
        std::exit(3);
    }
    // Input that is there but not yet taken is no wait: the script must not run ahead of the program.
    // A click is no key: a program blocked on a key read waits on, and the script goes on with it.
    access->script.keysOnly = awaited == Awaited::Key ? 1 : 0;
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
