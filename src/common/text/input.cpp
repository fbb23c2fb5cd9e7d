// The input wait, the one-line field editor and the two-tone sound.
#include "common/text/input.h"

#include <algorithm>

#include "platform/core/ascii.h"

namespace orvex::text {

using platform::MouseButton;
namespace key = platform::key;

// Turns keyboard and mouse into one stream of events and edits a text field with it. WaitForInput
// polls, looking at the mouse before the keyboard, and returns only once it has an event. EditLine
// calls it in a loop, changes the caller's string in place and redraws the field until a press,
// Enter or Esc ends the edit. Keys it has no use for sound TwoToneBeep, which holds up the loop
// while it plays.
InputEvent WaitForInput(Devices& devices) {
    devices.mouse.SetEventCondition(0);
    InputEvent event;
    while (true) {
        auto mouse = devices.mouse.Event();
        if (mouse.condition != 0) {
            event.x = mouse.x;
            event.y = mouse.y;
            if (devices.mouse.ButtonPress(MouseButton::Left).count > 0)
                event.kind = InputKind::LeftPress;
            else if (devices.mouse.ButtonPress(MouseButton::Right).count > 0)
                event.kind = InputKind::RightPress;
            else if (mouse.condition & platform::mouse_event::kMiddlePress)
                event.kind = InputKind::MiddlePress;
            else if (mouse.condition & platform::mouse_event::kMove)
                event.kind = InputKind::Move;
            else
                event.kind = InputKind::Release;
            return event;
        }
        if (devices.keyboard.KeyPressed()) {
            // A key carries the mouse position too, from which MenuBar::Track finds the item that
            // F1 asks help for.
            auto state = devices.mouse.GetState();
            event.x = state.x;
            event.y = state.y;
            event.kind = InputKind::Key;
            event.key = devices.keyboard.ReadCode();
            return event;
        }
    }
}

char UpperKey(platform::KeyCode code) {
    return platform::UpperAscii(static_cast<char>(key::Ascii(code)));
}

// Pitch 1 sounds 220 and then 110; with four delays of 30 ms a round takes 120 ms.
void TwoToneBeep(platform::Clock& clock, int count, int pitch) {
    for (int i = 0; i < count; ++i) {
        clock.Sound(pitch * 220);
        clock.Delay(30);
        clock.NoSound();
        clock.Delay(30);
        clock.Sound(pitch * 110);
        clock.Delay(30);
        clock.NoSound();
        clock.Delay(30);
    }
}

// Reads the counts only to clear them, so that earlier presses do not come out of a later
// WaitForInput.
void ClearMouseButtons(platform::Mouse& mouse) {
    for (auto button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        (void)mouse.ButtonPress(button);
        (void)mouse.ButtonRelease(button);
    }
    mouse.SetEventCondition(0);
}

EditEnd EditLine(TextWindows& windows, Devices& devices, int column, int row, int width, std::uint8_t attr,
                 std::string& text, const EditLineOptions& options) {
    auto& screen = windows.screen();
    // Copied before the cut to the limit, so a restore gives back the whole text.
    const std::string original = text;
    // Capacity 80 in a field of 12 cells gives 12; a negative width counts as 0 instead of turning
    // into a huge size.
    std::size_t limit = std::min(options.capacity, static_cast<std::size_t>(std::max(width, 0)));
    if (text.size() > limit) text.resize(limit);
    auto redraw = [&] {
        windows.FastFillChar(column, row, width, ' ', attr);
        windows.FastWriteText(column, row, text, attr);
    };
    devices.mouse.Hide();
    redraw();
    std::size_t cursor = 0;
    screen.SetCursorVisible(true);
    EditEnd end = EditEnd::Accepted;
    bool done = false;
    while (!done) {
        screen.GotoXY(column + static_cast<int>(cursor), row);
        auto event = WaitForInput(devices);
        if (event.kind == InputKind::LeftPress) {
            done = true;
        } else if (event.kind == InputKind::RightPress) {
            end = EditEnd::Cancelled;
            done = true;
        } else if (event.kind == InputKind::Key) {
            auto code = event.key;
            auto c = static_cast<unsigned char>(key::Ascii(code));
            // Arrows and Delete have no character, so they are told by the whole code before c is
            // looked at.
            if (code == key::kLeft) {
                if (cursor > 0) --cursor;
            } else if (code == key::kRight) {
                if (cursor < text.size()) ++cursor;
            } else if (code == key::kDelete) {
                if (cursor < text.size()) text.erase(cursor, 1);
                redraw();
            } else if (c == 8) {
                // With the cursor at 2 in "ABC" this erases index 1, leaving "AC" and the cursor
                // at 1.
                if (cursor > 0) text.erase(--cursor, 1);
                redraw();
            } else if (c >= ' ' && c <= '~') {
                if (text.size() < limit) {
                    text.insert(cursor++, 1, static_cast<char>(c));
                    redraw();
                }
            } else {
                bool ends = c == 13 || c == 27;
                if (!ends || options.beepOnEnterKey) TwoToneBeep(devices.clock, 1, 1);
                if (ends) {
                    end = c == 13 ? EditEnd::Accepted : EditEnd::Cancelled;
                    done = true;
                }
            }
        }
    }
    screen.SetCursorVisible(false);
    devices.mouse.Show();
    // Without escapeRestores a cancelled edit leaves the changed text in the caller's string, so
    // the caller has to look at the result.
    if (end == EditEnd::Cancelled && options.escapeRestores) {
        text = original;
        redraw();
    }
    return end;
}

}  // namespace orvex::text
