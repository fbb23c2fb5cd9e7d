// The terminal display: text mode through ncursesw, code page 437 as Unicode, the PC's colours,
// keys and xterm mouse reports (motion too). The terminal is put back on every exit, a signal too.
#pragma once

#include <memory>
#include <string>

#include "platform/display/display.h"

namespace orvex::platform {

// Opens the terminal on standard input and output; nullptr with `error` set when there is no
// terminal or it is smaller than 80 x 25.
std::unique_ptr<Display> OpenTerminalDisplay(std::string& error);

}  // namespace orvex::platform
