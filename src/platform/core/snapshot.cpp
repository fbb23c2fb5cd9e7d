/*
 * Copies what a display needs out of the shared state, so that drawing can go on without the lock.
 */
#include "platform/core/snapshot.h"

#include <cstring>

namespace orvex::platform {

void TakeSnapshot(const detail::SharedState& state, ScreenSnapshot& snapshot) {
    snapshot.text = state.text;
    if (state.graphics.active) {
        snapshot.graphics = state.graphics;
    } else {
        // Only the flag is cleared, which spares copying the large pixel array; the snapshot's
        // other graphics fields keep their earlier values.
        snapshot.graphics.active = 0;
    }
    snapshot.mouse = state.mouse;
    snapshot.adapter = static_cast<Adapter>(state.adapter);
    snapshot.title.assign(state.title.data(), strnlen(state.title.data(), state.title.size()));
}

}  // namespace orvex::platform
