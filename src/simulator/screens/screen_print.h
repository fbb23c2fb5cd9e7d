// Printing the graphics screen as a bit image on a dot-matrix printer: bands of 8 pixel rows, each a
// graphics command, the width and one byte a column, the top row in the high bit.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/graphics/graphics.h"

namespace orvex::simulator {

// The graphics command of a print mode: -1..-4 ESC K, L, Y, Z; 0..7 ESC "*" and the mode; else none.
std::optional<std::string> PrintCommand(int mode);

struct ScreenPrintSource {
    platform::Rect area;                      // the viewport; printing starts at its row 10
    std::function<bool(int x, int y)> isInk;  // a pixel that is not the background colour
    std::function<bool()> stopRequested;      // asked after each byte
};

// The bytes for the printer; empty for a mode that prints nothing. A stop ends them after the byte.
std::string ScreenPrintBytes(int mode, const ScreenPrintSource& source);

}  // namespace orvex::simulator
