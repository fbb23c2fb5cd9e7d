// A copy of what a display shows, taken under the lock and drawn without it.
#pragma once

#include <string>

#include "platform/core/session.h"

namespace orvex::platform {

struct ScreenSnapshot {
    detail::SharedText text{};
    detail::SharedGraphics graphics{};
    detail::SharedMouse mouse{};
    Adapter adapter = Adapter::Vga;
    std::string title;
};

// Copies the screen; `graphics.pixels` only when graphics are shown.
void TakeSnapshot(const detail::SharedState& state, ScreenSnapshot& snapshot);

}  // namespace orvex::platform
