// QVCOM's dialogs: the Read File selector drawn over the selector model, and the reduction settings.
#include <algorithm>

#include "common/text/input.h"
#include "common/text/text_selector.h"
#include "compiler/screens/qvcom.h"

namespace orvex::qvcom {

namespace key = platform::key;
namespace field = common::field;
using text::InputKind;

// A cancelled selector leaves the current design as it is. A chosen one is parsed, shown in the
// Editor window and named on the status line, in that order.
void Qvcom::ReadDesignCommand() {
    int s = layout_.selectorShift;
    windows_.PushWindow({11, 12 - s, 69, 29 - s}, " Read File ", scheme_.window, scheme_.window);
    bool chosen = RunFileSelector();
    if (!chosen) {
        windows_.PopWindow();
        return;
    }
    // The selector's window is used again for the message, so it is popped only once the design
    // has been parsed.
    windows_.FastFillWindow(' ', scheme_.activeFrame);
    windows_.FastWriteText(7, 8, "Reading file \"" + block_.Get(field::kDesignName) + "\"...",
                           scheme_.activeFrame);
    designIsTemplate_ = IsTemplateDesign(block_.Get(field::kDesignName));
    ParseDesign();
    windows_.PopWindow();
    // Cleared after the parse, so no error from the former design or from this reading is carried
    // over to the new one.
    error_ = {};
    ShowDesignInEditor();
    ShowDesignStatusLine();
}

// Copies the remembered directory, mask and position from the CommonBlock into the model, runs the
// selector and copies them back. Returns true only when a file was chosen.
bool Qvcom::RunFileSelector() {
    auto& model = selector_;
    model.workingDirectory = block_.Get(field::kWorkingDir);
    model.startDirectory = block_.Get(field::kStartDir);
    model.mask = block_.Get(field::kFileMask);
    model.selection = block_.Get(field::kSelectorPosition);
    const int s = layout_.selectorShift;
    // The same rectangle as the window pushed by ReadDesignCommand; change both together. A shift
    // of 2 puts it on rows 10 to 27 instead of 12 to 29.
    text::TextSelectorLayout layout{.window = {11, 12 - s, 69, 29 - s},
                                    .label = scheme_.label,
                                    .listNormal = scheme_.listNormal,
                                    .listHighlight = scheme_.listHighlight};
    auto end = text::RunTextSelector(windows_, devices_, files_, model, layout,
                                     [this](int x, int y) { return bar_->TitleAt(x, y) != 0; });
    // Stored even when the selector was cancelled, so it opens next time where it was left. The
    // design name changes only on a choice.
    block_.Set(field::kWorkingDir, model.workingDirectory);
    block_.Set(field::kFileMask, model.mask);
    block_.Set(field::kSelectorPosition, model.selection);
    if (end != text::SelectorEnd::Chosen) return false;
    block_.Set(field::kDesignName, model.chosen);
    return true;
}

// Changes take effect as they are clicked: the level goes into the CommonBlock and the percentage
// into utilization_. Closing the dialog therefore has nothing to save, and there is no way to
// cancel.
void Qvcom::SettingsDialog() {
    static const std::array<std::string_view, 12> kItems{"Logic Reduction",    "",
                                                         "Flatten  - Level 1", "Simple   - Level 2",
                                                         "Equation - Level 3", "Group    - Level 4",
                                                         "Polarity - Level 5", "Auto Level 1 -> 2",
                                                         "Auto Level 1 -> 3",  "Auto Level 1 -> 4",
                                                         "Auto Level 1 -> 5",  "Utilization = "};
    auto& mouse = machine_.mouse();
    auto& screen = machine_.screen();
    windows_.PushWindow({22, 5, 43, 18}, "", scheme_.window, scheme_.window);
    auto drawItem = [&](int item, bool highlight) {
        if (item < 1 || item > 12) return;
        std::string text = " " + std::string(kItems[static_cast<std::size_t>(item - 1)]);
        // Padded to the window's 20 inner columns, so the highlight covers the full row.
        text.resize(20, ' ');
        if (item == 2) {
            windows_.FastFillChar(1, 2, 20, 0xC4, scheme_.window);
            return;
        }
        windows_.FastWriteText(1, item, text, highlight ? scheme_.highlight : scheme_.activeFrame);
    };
    auto showUtilization = [&] {
        char value[8];
        // Three digits and the sign always fill four cells, so " 90%" fully covers "100%".
        std::snprintf(value, sizeof value, "%3d%%", utilization_);
        // Screen coordinates, not window ones: item 12 is on row 5 + 12 = 17, and its text of 15
        // characters with the leading blank fills columns 23 to 37.
        screen.WriteText(38, 17, value, scheme_.activeFrame);
    };
    mouse.Hide();
    windows_.FastFillWindow(' ', scheme_.menuText);
    for (int item = 1; item <= 12; ++item)
        drawItem(item, false);
    int selected = ItemForOption(block_.Get(field::kReduction));
    drawItem(selected, true);
    showUtilization();
    mouse.Show();
    auto itemAt = [](int x, int y) {
        // Mouse positions come in pixels, 8 to a cell. A click at x 200, y 64 is column 26, row 9,
        // which is item 4. The heading, the dividing row and anything outside give 0.
        int column = x / 8 + 1, row = y / 8 + 1;
        int item = row - 5;
        return column > 22 && column < 43 && item >= 3 && item <= 12 ? item : 0;
    };
    bool done = false;
    while (!done) {
        auto event = text::WaitForInput(devices_);
        if (event.kind == InputKind::Move && bar_->TitleAt(event.x, event.y) != 0) done = true;
        if (event.kind == InputKind::RightPress) done = true;
        // Items 3 to 12 carry the help codes 61 to 70.
        if (event.kind == InputKind::Key && event.key == key::kF1) {
            const int item = itemAt(event.x, event.y);
            // Code 0 has no text of its own, so HelpText answers with the general help.
            ShowHelp(item != 0 ? item + 58 : 0);
        }
        if (event.kind == InputKind::LeftPress) {
            int item = itemAt(event.x, event.y);
            if (item == 0) {
                done = true;
            } else if (item == 12) {
                text::ListBox box(windows_, scheme_.window, scheme_.activeFrame, scheme_.highlight);
                // Opened 16 pixels, or two text rows, below the click. The box has its own event
                // loop and stays open, so repeated clicks keep stepping the value.
                box.Open(event.x, event.y + 16, "Utilization %", {"Increment", "Decrement"});
                bool open = true;
                while (open) {
                    auto e = text::WaitForInput(devices_);
                    int hit = box.HitAt(e.x, e.y);
                    if (e.kind == InputKind::Move) {
                        box.Highlight(hit);
                        // Moving onto a menu title closes both the box and the dialog; the ways
                        // out below close just the box.
                        if (bar_->TitleAt(e.x, e.y) != 0) open = false, done = true;
                    } else if (e.kind == InputKind::LeftPress && hit != 0) {
                        // Steps of 10 that stop at the ends: at 100 Increment does nothing, and at
                        // 0 Decrement does nothing.
                        if (hit == 1 && utilization_ < 100) utilization_ += 10;
                        if (hit == 2 && utilization_ > 0) utilization_ -= 10;
                        showUtilization();
                    } else if (e.kind == InputKind::LeftPress || e.kind == InputKind::RightPress ||
                               (e.kind == InputKind::Key && e.key == key::kEscape)) {
                        open = false;
                    }
                }
                box.Close();
            } else if (item != selected) {
                drawItem(selected, false);
                selected = item;
                drawItem(selected, true);
                block_.Set(field::kReduction, OptionForItem(item));
            }
        }
    }
    windows_.PopWindow();
}

}  // namespace orvex::qvcom
