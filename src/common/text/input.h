// Input of the text screens: one wait that merges keys and mouse events, the one-line field editor,
// and the two-tone warning sound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/text/windows.h"
#include "platform/core/clock.h"
#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"

namespace orvex::text {

enum class InputKind : std::uint8_t { Key, Move, LeftPress, RightPress, MiddlePress, Release };

struct InputEvent {
    InputKind kind = InputKind::Move;
    platform::KeyCode key = 0;  // for Key: the whole key code, read from the queue
    int x = 0, y = 0;           // the mouse position in driver units (8 per cell), as of the event
    int Column() const { return x / 8 + 1; }  // the screen cell under the mouse, from 1
    int Row() const { return y / 8 + 1; }
};

// The keyboard, mouse and clock of one program.
struct Devices {
    platform::Keyboard& keyboard;
    platform::Mouse& mouse;
    platform::Clock& clock;
};

// Waits for a key or a mouse event. A press is taken from the button's press count (which clears it),
// left before right, so that a press is never lost to a later movement.
InputEvent WaitForInput(Devices& devices);

// The key code's character in upper case, or 0 for an extended key.
char UpperKey(platform::KeyCode code);

// Count times a high and a low tone of 30 ms each with 30 ms of silence behind each.
void TwoToneBeep(platform::Clock& clock, int count, int pitch);

void ClearMouseButtons(platform::Mouse& mouse);

struct EditLineOptions {
    std::size_t capacity = 80;    // the text never grows beyond this; a key that would is ignored
    bool escapeRestores = false;  // Esc gives the text back as it was
    bool beepOnEnterKey = true;   // Enter and Esc typed on the keyboard sound the beep, as unknown keys do
};

enum class EditEnd : std::uint8_t { Accepted, Cancelled };

// Edits text in a field of width cells at a window-relative column and row.
EditEnd EditLine(TextWindows& windows, Devices& devices, int column, int row, int width, std::uint8_t attr,
                 std::string& text, const EditLineOptions& options = {});

}  // namespace orvex::text
