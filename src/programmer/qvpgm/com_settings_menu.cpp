// QVPGM's Settings button: the five COM settings of the CommonBlock in a pop-up, each line changed by a
// click, the baud rate from a list of its own.
#include <array>
#include <string>

#include "common/graphics/popup.h"
#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {

namespace field = common::field;

namespace {

// The next value of a two-way setting: `first` unless it already is, then `second`.
std::string Toggle(const std::string& value, const char* first, const char* second) {
    return value == first ? second : first;
}

// NONE -> ODD -> EVEN -> NONE; a text the cycle does not know stays.
std::string NextParity(const std::string& value) {
    if (value == "NONE") return "ODD";
    if (value == "ODD") return "EVEN";
    if (value == "EVEN") return "NONE";
    return value;
}

enum class PopupEnd { Open, Closed, MenuBar };

// One step of a pop-up's loop: moves and right presses and Esc; a left press and other keys are left to
// the caller.
struct PopupStep {
    PopupEnd end = PopupEnd::Open;
    bool leftPress = false;
    platform::KeyCode key = 0;
};

PopupStep NextPopupStep(common::Ui& ui, common::Popup& popup) {
    PopupStep step;
    auto event = common::WaitInput(ui);
    if (event.keyWaiting) {
        step.key = common::ReadKey(ui);
        if (step.key == platform::key::kEscape) step.end = PopupEnd::Closed;
        return step;
    }
    if (event.condition & platform::mouse_event::kMove) {
        if (ui.mousePos.y <= 10) {
            step.end = PopupEnd::MenuBar;
            return step;
        }
        popup.Track();
    }
    if (event.condition & platform::mouse_event::kRightPress) {
        (void)common::ButtonPending(ui, platform::MouseButton::Right);
        step.end = PopupEnd::Closed;
    }
    if (event.condition & platform::mouse_event::kLeftPress) {
        (void)common::ButtonPending(ui, platform::MouseButton::Left);
        step.leftPress = true;
    }
    return step;
}

// The "Baud Rate" list at the mouse; returns the chosen index 1..8.
int RunBaudRateMenu(common::Ui& ui, int current) {
    // The settings pop-up below keeps its screen in the same slot.
    common::SavedImage outer = std::move(ui.popupImage);
    common::Popup popup(ui);
    const auto lines = common::BaudRateLines();
    popup.PlaceAtMouse(15, static_cast<int>(lines.size()));
    popup.Open("Baud Rate", lines, true);
    popup.SetKeepHighlightOutside(true);
    popup.SetHot(current);
    popup.Highlight(true);
    for (;;) {
        PopupStep step = NextPopupStep(ui, popup);
        if (step.end != PopupEnd::Open) break;
        if (!step.leftPress) continue;
        const int line = popup.Find();
        if (line == 0) break;
        current = line;
        popup.SetHot(line);
        popup.Highlight(true);
    }
    popup.Close();
    ui.popupImage = std::move(outer);
    return current;
}

}  // namespace

void Qvpgm::ComSettingsMenu() {
    common::Popup popup(ui_);
    popup.SetGeometry(140, 45, 23);
    popup.Open("Settings Type", common::ComSettingsLines(block_), true);
    for (;;) {
        PopupStep step = NextPopupStep(ui_, popup);
        if (step.end == PopupEnd::MenuBar) {
            popup.Close();
            common::RefreshMousePosition(ui_);
            return;
        }
        if (step.end == PopupEnd::Closed) break;
        if (step.key == platform::key::kF1) {
            ShowPopupHelp(7, popup.Hot());
            continue;
        }
        if (!step.leftPress) continue;
        const int line = popup.Find();
        if (line == 0) break;
        switch (line) {
            case 1:
                block_.Set(field::kProgrammerPort,
                           Toggle(block_.Get(field::kProgrammerPort), "COM1", "COM2"));
                break;
            case 2:
                com_.baudIndex = RunBaudRateMenu(ui_, com_.baudIndex);
                com_.baud = common::BaudRateLines()[static_cast<std::size_t>(com_.baudIndex - 1)];
                block_.Set(field::kProgrammerBaud, com_.baud);
                break;
            case 3:
                block_.Set(field::kProgrammerDataSize,
                           Toggle(block_.Get(field::kProgrammerDataSize), "8", "7"));
                break;
            case 4:
                block_.Set(field::kProgrammerStopBits,
                           Toggle(block_.Get(field::kProgrammerStopBits), "1", "2"));
                break;
            default:
                block_.Set(field::kProgrammerParity, NextParity(block_.Get(field::kProgrammerParity)));
                break;
        }
        popup.Open("Settings Type", common::ComSettingsLines(block_), false);
        popup.SetHot(line);
        popup.Highlight(true);
    }
    popup.Close();
}

}  // namespace orvex::programmer
