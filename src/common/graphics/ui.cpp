// The user-interface font and the waits for a key or a mouse event.
#include "common/graphics/ui.h"

namespace orvex::common {
namespace {

using platform::MouseButton;
namespace mouse_event = platform::mouse_event;

// A press found by polling: left, then right, then middle.
std::uint16_t PollButtons(Ui& ui) {
    if (ui.mouse.ButtonPress(MouseButton::Left).count != 0) return mouse_event::kLeftPress;
    if (ui.mouse.ButtonPress(MouseButton::Right).count != 0) return mouse_event::kRightPress;
    if (ui.mouse.ButtonPress(MouseButton::Middle).count != 0) return mouse_event::kMiddlePress;
    return 0;
}

}  // namespace

void SetUiFont(Ui& ui) {
    ui.graphics.SetTextStyle(platform::Face::Ui);
    // The cell is measured from a capital M and has to be measured after the style is set, since
    // the size belongs to the font in force.
    ui.charHeight = ui.graphics.TextHeight("M");
    ui.charWidth = ui.graphics.TextWidth("M");
}

InputEvent WaitInput(Ui& ui) {
    // Drops an event stored before the call, so that only input from now on ends the wait.
    ui.mouse.SetEventCondition(0);
    InputEvent event;
    for (;;) {
        std::uint16_t polled = PollButtons(ui);
        std::uint16_t stored = ui.mouse.Event().condition;
        if (polled != 0 || stored != 0) {
            // A polled press outranks the stored event, so a move or release stored in the same
            // pass does not hide it.
            event.condition = polled != 0 ? polled : stored;
            if (polled == 0 && stored == mouse_event::kMove) {
                std::uint16_t again = PollButtons(ui);
                if (again != 0) event.condition = again;
            }
            break;
        }
        if (ui.keyboard.KeyPressed()) {
            event.keyWaiting = true;
            break;
        }
    }
    // A key can arrive along with a mouse event; then both fields are set and the cached position
    // stays as it was. Callers therefore test keyWaiting before condition.
    if (ui.keyboard.KeyWaitingDuringWork()) {
        event.keyWaiting = true;
    } else {
        RefreshMousePosition(ui);
    }
    return event;
}

platform::KeyCode WaitClickOrKey(Ui& ui, bool menuBarEnds) {
    for (;;) {
        InputEvent event = WaitInput(ui);
        if (event.keyWaiting) return ui.keyboard.ReadCode();
        std::uint16_t c = event.condition;
        if (c == mouse_event::kLeftPress || c == mouse_event::kRightPress || c == mouse_event::kMiddlePress)
            return 0;
        // WaitInput has just refreshed the cached position, so rows 0 to 10 are judged by where
        // the mouse is now.
        if (menuBarEnds && c == mouse_event::kMove && ui.mousePos.y <= 10) {
            RefreshMousePosition(ui);
            return 0;
        }
    }
}

bool ButtonPending(Ui& ui, MouseButton button) {
    return ui.mouse.ButtonPress(button).count > 0;
}

bool InputPending(Ui& ui) {
    // The tests stop at the first hit: a waiting key leaves the presses unread, and a left press
    // leaves the middle and right ones for a later call.
    return ui.keyboard.KeyWaitingDuringWork() || ButtonPending(ui, MouseButton::Left) ||
           ButtonPending(ui, MouseButton::Middle) || ButtonPending(ui, MouseButton::Right);
}

bool KeyWaiting(Ui& ui) {
    ui.mouse.SetEventCondition(0);
    return ui.keyboard.KeyPressed();
}

platform::KeyCode ReadKey(Ui& ui) {
    while (!KeyWaiting(ui)) {
    }
    return ui.keyboard.ReadCode();
}

void RefreshMousePosition(Ui& ui) {
    auto state = ui.mouse.GetState();
    ui.mousePos = {state.x, state.y};
}

}  // namespace orvex::common
