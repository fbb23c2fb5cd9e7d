// The one-line input field of the graphical screens, with a blinking underscore as its cursor; mouse
// motion and clicks reach it, and other key-driven screens, as keys put into the keyboard buffer.
// Also the small file, drawing and sound routines that the screens share.
#pragma once

#include <string>
#include <string_view>

#include "common/format/memory_text.h"
#include "common/graphics/ui.h"
#include "platform/files/file_system.h"

namespace orvex::common {

// Edits `text` where the graphics pen stands. Keys are upper-cased; the edit ends on Enter or Esc,
// which it returns.
platform::KeyCode EditTextField(Ui& ui, std::string& text, int fieldX, std::size_t maxLength, int textColour,
                                int backgroundColour);

// Blinks an underscore under the pen until a key waits; mouse motion of more than 3 pixels becomes
// Ctrl-D or Ctrl-S, a left press Enter and a right press Esc.
void WaitKeyBlinking(Ui& ui, int textColour, int backgroundColour);

// Puts keys behind the waiting ones: each byte a key, FFh followed by c the extended key c, FFh FFh
// the byte FFh. Stops when the buffer is full.
void StuffKeys(Ui& ui, std::string_view keys);
// The same, then the left button's presses are forgotten.
void StuffMouseKey(Ui& ui, std::string_view keys);

// True when a file of the name can be made: an existing file is left alone and counts; otherwise one
// is made and removed again. `name` becomes the full name.
bool ValidFileName(platform::FileSystem& files, std::string& name);

using format::MemAvailText;

void ClickSound(Ui& ui, int tone);
void Beep(Ui& ui);

}  // namespace orvex::common
