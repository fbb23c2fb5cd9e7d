// The entry points of the window module. The window display lives in a module of its own that is
// loaded only when a window opens, so that a program that never opens one does not load SDL2.
#pragma once

#include <string>

#include "platform/display/display.h"

extern "C" {
// A new window display, or nullptr with `error` set.
orvex::platform::Display* orvex_window_open(std::string* error);
// 1 when a window can open here.
int orvex_window_available();
}

namespace orvex::platform {

// The module's file name, and the names of its entry points.
inline constexpr const char* kWindowModule = "orvex-window.so";
inline constexpr const char* kWindowOpen = "orvex_window_open";
inline constexpr const char* kWindowAvailable = "orvex_window_available";

}  // namespace orvex::platform
