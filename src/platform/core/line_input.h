// A line typed at the cursor, echoed as it comes, as a console program reads one: printable keys are
// shown and kept, Backspace takes the last one back, Enter ends the line. Keys stuffed into the buffer
// beforehand arrive first, so a program can offer a text to edit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/core/keyboard.h"
#include "platform/core/text_screen.h"

namespace orvex::platform {

// Reads up to Enter; at most `capacity` characters are taken, further ones are refused with a beep.
// Extended keys are ignored. The cursor goes to the next line at the end.
std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::size_t capacity = 127);

// As ReadLine, for a loop that reads commands until the input ends: Ctrl-Z, the console's end of
// input, ends it at once and gives nullopt.
std::optional<std::string> ReadLineUntilEnd(TextScreen& screen, Keyboard& keyboard,
                                            std::size_t capacity = 127);

}  // namespace orvex::platform
