// The displays' modules. Code that needs a large library (SDL2 for the window, ncursesw for the
// terminal, libpng for shots) lives in a module of its own that is loaded when it is first used, so
// that a program that shows none of them does not load those libraries when it starts.
#pragma once

#include <string>

#include "platform/display/display.h"
#include "platform/display/render.h"

extern "C" {
// The window: a new display, or nullptr with `error` set; and whether a window can open here.
orvex::platform::Display* orvex_window_open(std::string* error);
int orvex_window_available();
// The terminal on standard input and output.
orvex::platform::Display* orvex_terminal_open(std::string* error);
// Writes the picture as PNG; 1 on success, else 0 with `error` set.
int orvex_png_save(const orvex::platform::ScreenImage* image, const char* path, std::string* error);
}

namespace orvex::platform {

struct ModuleEntry {
    const char* file;    // in lib/orvex beside the programs' bin directory
    const char* symbol;  // one of the functions above
};
inline constexpr ModuleEntry kWindowOpen{"orvex-window.so", "orvex_window_open"};
inline constexpr ModuleEntry kWindowAvailable{"orvex-window.so", "orvex_window_available"};
inline constexpr ModuleEntry kTerminalOpen{"orvex-terminal.so", "orvex_terminal_open"};
inline constexpr ModuleEntry kPngSave{"orvex-png.so", "orvex_png_save"};

// The entry point, its module loaded the first time; nullptr with `error` set when it cannot be.
void* ModuleEntryPoint(const ModuleEntry& entry, std::string& error);

}  // namespace orvex::platform
