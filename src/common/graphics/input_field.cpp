// The input field, key stuffing and the small shared routines.
#include "common/graphics/input_field.h"

#include "common/graphics/boxes.h"
#include "platform/core/ascii.h"

namespace orvex::common {
namespace {

namespace key = platform::key;
using platform::MouseButton;

// Edits one line of text in place on a graphics screen and turns mouse movement and clicks into
// keys, so a single key loop serves both. EditTextField builds a Field at the pen, then repeats:
// WaitKeyBlinking blinks at the cursor until a key waits, ReadCode takes that key, and the Field
// changes text, cursor and screen together. The cursor column and the text index must move in
// step, one character width for each index. StuffKeys and StuffMouseKey feed the same keyboard
// buffer from outside the loop.
struct Field {
    Ui& ui;
    std::string& text;
    int fieldX, y;
    int cursorX;
    std::size_t index;  // 1 .. length + 1
    int textColour;

    void MouseOntoCursor() { ui.mouse.SetPosition(cursorX, y); }
    void Left() {
        if (index < 2) return MouseOntoCursor();
        --index;
        cursorX -= ui.charWidth;
    }
    void Right() {
        if (index > text.size()) return MouseOntoCursor();
        ++index;
        cursorX += ui.charWidth;
    }
    // Clears from the cursor to the end of a text of `shownLength` and writes the rest of the text.
    void RedrawRest(std::size_t shownLength) {
        auto& g = ui.graphics;
        g.Bar(cursorX, y, fieldX + ui.charWidth * static_cast<int>(shownLength) + 1, y + ui.charHeight - 1);
        g.SetColor(textColour);
        g.OutTextXY(cursorX, y, std::string_view(text).substr(index - 1));
        g.MoveTo(cursorX, y);
    }
    // The old length is taken before the erase so that the bar also covers the cell that falls
    // free. With "ABCD" and index 2, the text becomes "ACD", cells 2 to 4 are cleared and "CD" is
    // written from cell 2.
    void Delete() {
        if (index > text.size()) return;
        std::size_t shown = text.size();
        text.erase(index - 1, 1);
        RedrawRest(shown);
    }
};

}  // namespace

// The pen must already stand at the cursor, and it is put back there after each underscore. The
// key is left in the buffer for the caller to read.
void WaitKeyBlinking(Ui& ui, int textColour, int backgroundColour) {
    auto& g = ui.graphics;
    int x = g.GetX(), y = g.GetY();
    // Movement is measured from the cursor, so the mouse starts there; with x at 100, 103 does
    // nothing and 104 gives Ctrl-D. The two ButtonPress calls drop clicks made earlier.
    ui.mouse.SetPosition(x, y);
    ui.mouse.ButtonPress(MouseButton::Left);
    ui.mouse.ButtonPress(MouseButton::Right);
    for (int step = 0;; ++step) {
        ui.ShowMouse();
        // The mouse stays displaced after a move, so without this test each step would stuff
        // another key while one is still waiting.
        if (!ui.keyboard.KeyWaitingDuringWork()) {
            auto state = ui.mouse.GetState();
            if (state.x > x + 3) {
                (void)ui.keyboard.Stuff(key::Control('D'));
            } else if (state.x < x - 3) {
                (void)ui.keyboard.Stuff(key::Control('S'));
            } else if (ui.mouse.ButtonPress(MouseButton::Left).count > 0) {
                (void)ui.keyboard.Stuff(key::kEnter);
            } else if (ui.mouse.ButtonPress(MouseButton::Right).count > 0) {
                (void)ui.keyboard.Stuff(key::kEscape);
            }
        }
        // Even steps draw the underscore and odd steps draw it in the background colour. The loop
        // ends on odd steps only, so no underscore is left behind.
        g.SetColor(step % 2 == 0 ? textColour : backgroundColour);
        ui.HideMouse();
        g.OutTextXY(x, y + 1, "_");
        g.MoveTo(x, y);
        // Waiting for a key is where the blink's time passes.
        if (step % 2 == 1 && KeyWaiting(ui)) break;
    }
}

// The text is changed in place, even when the edit ends with Esc, so a caller that wants the old
// value must keep a copy. The cursor starts behind the last character.
platform::KeyCode EditTextField(Ui& ui, std::string& text, int fieldX, std::size_t maxLength, int textColour,
                                int backgroundColour) {
    auto& g = ui.graphics;
    ui.HideMouse();
    auto remembered = ui.mouse.GetState();
    g.SetFillStyle(platform::FillPattern::Solid, backgroundColour);
    g.SetColor(textColour);
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    int startX = g.GetX(), y = g.GetY();
    g.OutTextXY(startX, y, text);
    Field field{
        ui,        text, fieldX, y, startX + ui.charWidth * static_cast<int>(text.size()), text.size() + 1,
        textColour};
    platform::KeyCode last = 0;
    for (;;) {
        g.MoveTo(field.cursorX, y);
        WaitKeyBlinking(ui, textColour, backgroundColour);
        last = ui.keyboard.ReadCode();
        auto ascii = key::Ascii(last);
        if (last == key::kEnter || last == key::kEscape) break;
        if (ascii == 0) {
            if (last == key::kLeft) field.Left();
            if (last == key::kRight) field.Right();
            if (last == key::kDelete) field.Delete();
        } else if (ascii == key::Control('D')) {
            field.Right();
        } else if (ascii == key::Control('S')) {
            field.Left();
        } else if (ascii == 8) {
            if (field.index > text.size()) {
                if (field.index < 2) {
                    field.MouseOntoCursor();
                    continue;
                }
                // At the end of the text there is nothing to shift, so clearing one cell is
                // enough.
                field.Left();
                FillCharCell(ui, field.cursorX, y);
                text.pop_back();
            } else if (field.index >= 2) {
                // Inside the text, backspace is a step left and a delete: with "ABC" and index 3,
                // B goes and the cursor stands on C.
                field.Left();
                field.Delete();
            } else {
                field.MouseOntoCursor();
            }
        } else if (ascii >= 32 && ascii <= 126 && text.size() < maxLength) {
            // Typing b into "AC" at index 2 gives "ABC": "BC" is redrawn from the cursor, which
            // then moves to index 3. At maxLength, further characters are ignored.
            text.insert(field.index - 1, 1, platform::UpperAscii(static_cast<char>(ascii)));
            field.RedrawRest(text.size());
            field.Right();
        }
    }
    ui.mouse.SetPosition(remembered.x, remembered.y);
    ui.ShowMouse();
    return last;
}

void StuffKeys(Ui& ui, std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        auto byte = static_cast<unsigned char>(keys[i]);
        platform::KeyCode code = byte;
        // The pair FFh 41h becomes the code 4100h. An FFh that ends the string has no partner and
        // is stuffed as a plain byte.
        if (byte == 0xFF && i + 1 < keys.size()) {
            auto next = static_cast<unsigned char>(keys[++i]);
            code = next == 0xFF ? platform::KeyCode{0xFF} : static_cast<platform::KeyCode>(next << 8);
        }
        if (!ui.keyboard.Stuff(code)) return;
    }
}

void StuffMouseKey(Ui& ui, std::string_view keys) {
    StuffKeys(ui, keys);
    ui.mouse.ButtonPress(MouseButton::Left);
}

// A name with a colon is taken as it stands; others are expanded first, and the expanded name
// stays in `name` even when the result is false. The existence test must come before Replace,
// which would otherwise empty the user's file.
bool ValidFileName(platform::FileSystem& files, std::string& name) {
    if (name.find(':') == std::string::npos) {
        auto full = files.ExpandName(name);
        if (!full) return false;
        name = *full;
    }
    // An existing file is never touched.
    if (files.FileExists(name)) return true;
    if (!files.Replace(name, "")) return false;
    return static_cast<bool>(files.Erase(name));
}

void ClickSound(Ui& ui, int tone) {
    ui.clock.Sound(tone * 110);
    ui.clock.Delay(2);
    ui.clock.NoSound();
}

void Beep(Ui& ui) {
    ui.clock.Beep();
}

}  // namespace orvex::common
