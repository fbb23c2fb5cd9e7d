// What every routine of the graphical toolkit works with: the adapter, mouse, keyboard and clock of the
// run, the program's palette, the user-interface font's character cell, the cached mouse position,
// and the three slots where boxes keep the screen under them.
#pragma once

#include <cstdint>

#include "common/graphics/palette.h"
#include "platform/core/clock.h"
#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"
#include "platform/graphics/graphics.h"

namespace orvex::common {

// A piece of the screen kept under a box: the rectangle widened by one pixel, and its pixels.
struct SavedImage {
    platform::Rect rect;
    platform::Image image;
    bool saved = false;
};

struct Ui {
    Ui(platform::Graphics& g, platform::Mouse& m, platform::Keyboard& k, platform::Clock& c)
        : graphics(g), mouse(m), keyboard(k), clock(c) {}

    platform::Graphics& graphics;
    platform::Mouse& mouse;
    platform::Keyboard& keyboard;
    platform::Clock& clock;
    UiPalette palette;
    int charWidth = 8, charHeight = 8;
    platform::Point mousePos;  // where the hit tests look
    SavedImage saveUnder;      // menu boxes, text boxes, the selector's message line
    SavedImage popupImage;
    SavedImage dialogImage;

    int CentreX() const { return graphics.MaxX() / 2; }
    int CentreY() const { return graphics.MaxY() / 2 + 12; }
    int Colour(Role role) const { return palette[role]; }
    void HideMouse() { mouse.Hide(); }
    void ShowMouse() { mouse.Show(); }
};

// Hides the mouse cursor for the life of a drawing and shows it again.
class HiddenMouse {
  public:
    explicit HiddenMouse(Ui& ui) : ui_(ui) { ui_.HideMouse(); }
    ~HiddenMouse() { ui_.ShowMouse(); }
    HiddenMouse(const HiddenMouse&) = delete;
    HiddenMouse& operator=(const HiddenMouse&) = delete;

  private:
    Ui& ui_;
};

// The small user-interface font and its character cell.
void SetUiFont(Ui& ui);

// Input: a key, or a mouse event that the handler stored (condition bits of platform::mouse_event, or a
// press found by polling).
struct InputEvent {
    std::uint16_t condition = 0;
    bool keyWaiting = false;
};

// Waits for a key or a mouse event; a plain move polls the buttons once more so that a press that came
// with it is not lost. Without a waiting key the event's position becomes the cached mouse position.
InputEvent WaitInput(Ui& ui);
// Waits for a press, a key (read whole: an extended key gives its code) or, with `menuBarEnds`, a move
// onto the menu bar. Returns the key read, or 0.
platform::KeyCode WaitClickOrKey(Ui& ui, bool menuBarEnds);
// True when the button has unread presses; the presses are consumed.
bool ButtonPending(Ui& ui, platform::MouseButton button);
// A key is waiting, or a press of the left, middle or right button (consumed).
bool InputPending(Ui& ui);
void RefreshMousePosition(Ui& ui);
// Waits for a key and reads it whole; mouse events meanwhile pass unheeded.
platform::KeyCode ReadKey(Ui& ui);
// True when a key waits; a wait for it lets mouse events pass unheeded.
bool KeyWaiting(Ui& ui);

}  // namespace orvex::common
