#include "platform/core/input_wait.h"

#include <cstdlib>

namespace orvex::platform::detail {

bool InputAvailable(const SharedState& state) {
    return state.keys.count > 0 || state.mouse.eventCondition != 0;
}

void WaitForChange(Session::Access& access, std::chrono::milliseconds timeout) {
    if (access->script.failed) {
        // The message is the owner's to print; every program of the run ends the same way.
        pthread_mutex_unlock(&access->lock);
        std::exit(3);
    }
    // Input that is there but not yet taken is no wait: the script must not run ahead of the program.
    if (!InputAvailable(*access)) {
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
