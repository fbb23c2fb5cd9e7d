// QVCOM's dialogs: the Read File selector drawn over the selector model, and the reduction settings.
#include <algorithm>

#include "common/text/input.h"
#include "qvcom/qvcom.h"

namespace orvex::qvcom {

namespace key = platform::key;
namespace field = common::field;
using selector::Change;
using selector::Choice;
using selector::ListState;
using text::InputKind;

namespace {

// Hit codes of the selector's window.
constexpr int kHitPageUp = 32, kHitPageDown = 33, kHitHome = 34, kHitEnd = 35, kHitOk = 36, kHitMask = 40,
              kHitDrive = 40, kHitNothing = 99, kHitOutside = 100;

struct Button {
    int first, last, code;
};
constexpr std::array<Button, 5> kButtons{
    {{13, 18, kHitPageUp}, {20, 25, kHitPageDown}, {27, 32, kHitHome}, {34, 38, kHitEnd}, {40, 43, kHitOk}}};

}  // namespace

void Qvcom::ReadDesignCommand() {
    int s = layout_.selectorShift;
    windows_.PushWindow({11, 12 - s, 69, 29 - s}, " Read File ", scheme_.window, scheme_.window);
    bool chosen = RunFileSelector();
    if (!chosen) {
        windows_.PopWindow();
        return;
    }
    windows_.FastFillWindow(' ', scheme_.activeFrame);
    windows_.FastWriteText(7, 8, "Reading file \"" + block_.Get(field::kDesignName) + "\"...",
                           scheme_.activeFrame);
    designIsTemplate_ = IsTemplateDesign(block_.Get(field::kDesignName));
    ParseDesign();
    windows_.PopWindow();
    error_ = {};
    ShowDesignInEditor();
    ShowDesignStatusLine();
}

bool Qvcom::RunFileSelector() {
    auto& model = selector_;
    model.workingDirectory = block_.Get(field::kWorkingDir);
    model.startDirectory = block_.Get(field::kStartDir);
    model.mask = block_.Get(field::kFileMask);
    model.selection = block_.Get(field::kSelectorPosition);
    const int s = layout_.selectorShift;
    auto& mouse = machine_.mouse();

    auto drawEntry = [&](int cell, bool highlight) {
        std::string name = model.NameAt(cell);
        int column = (cell / 8) * 14 + 2, row = (cell % 8) + 7;
        windows_.FastWriteText(column, row, std::string(12, ' '), scheme_.listNormal);
        windows_.FastWriteText(column, row, name, highlight ? scheme_.listHighlight : scheme_.listNormal);
    };
    auto drawPage = [&] {
        mouse.Hide();
        for (int row = 7; row <= 14; ++row)
            windows_.FastFillChar(1, row, 57, ' ', scheme_.listNormal);
        for (int cell = 0; cell < selector::kPageSize; ++cell)
            drawEntry(cell, model.Page() * selector::kPageSize + cell == model.selection);
        windows_.FastWriteText(
            46, 16,
            "Page " + std::to_string(model.Page() + 1) + " of " + std::to_string(model.PageCount()) + "   ",
            scheme_.label);
        mouse.Show();
    };
    auto moveHighlight = [&] {
        mouse.Hide();
        int first = model.Page() * selector::kPageSize;
        if (model.Previous() >= first && model.Previous() < first + selector::kPageSize)
            drawEntry(model.Previous() - first, false);
        drawEntry(model.selection - first, true);
        mouse.Show();
    };
    auto show = [&](Change change) {
        if (change == Change::Page) drawPage();
        if (change == Change::Highlight) moveHighlight();
    };
    auto drives = model.Drives();
    auto load = [&] {
        auto state = model.Load();
        mouse.Hide();
        windows_.FastFillWindow(' ', scheme_.label);
        drives = model.Drives();
        for (std::size_t i = 0; i < drives.size() && i < 9; ++i) {
            std::string button = std::string("[") + drives[i] + ":]";
            windows_.FastWriteText(2 + 5 * static_cast<int>(i), 1, button,
                                   drives[i] == model.CurrentDrive() ? scheme_.listHighlight : scheme_.label);
        }
        if (auto free = files_.DiskFree(model.CurrentDrive())) {
            std::string kb = std::to_string(*free / 1000);
            windows_.FastWriteText(50 - static_cast<int>(kb.size()), 1, kb + " k-bytes", scheme_.label);
        }
        windows_.FastWriteText(1, 3, "Directory: ", scheme_.label);
        windows_.FastFillChar(13, 3, 40, ' ', scheme_.listHighlight);
        windows_.FastWriteText(
            13, 3, model.workingDirectory.substr(std::min<std::size_t>(2, model.workingDirectory.size()), 32),
            scheme_.listHighlight);
        windows_.FastWriteText(1, 5, "File Mask: ", scheme_.label);
        windows_.FastFillChar(13, 5, 12, ' ', scheme_.listHighlight);
        windows_.FastWriteText(13, 5, model.mask, scheme_.listHighlight);
        windows_.FastWriteText(2, 16, "[PgUp] [PgDn] [Home] [End] [Ok]", scheme_.label);
        mouse.Show();
        if (state == ListState::TooMany)
            windows_.FastWriteText(27, 5, "TOO MANY FILES WITH THIS MASK", scheme_.label);
        else if (state == ListState::Empty)
            windows_.FastWriteText(27, 5, "NO FILES WITH THIS MASK", scheme_.label);
        else
            drawPage();
    };
    auto hitTest = [&](int x, int y) {
        int column = x / 8 + 1, row = y / 8 + 1;
        if (column < 11 || column > 69 || row < 12 - s || row > 29 - s) return kHitOutside;
        for (int k = 0; k < selector::kPageSize; ++k) {
            int first = 13 + 14 * (k / 8);
            if (column >= first && column <= first + 11 && row == 19 - s + (k % 8)) return k;
        }
        if (row == 28 - s)
            for (const auto& b : kButtons)
                if (column >= b.first && column <= b.last) return b.code;
        if (row == 17 - s && column >= 24 && column <= 35) return kHitMask;
        if (row == 13 - s)
            for (int b = 1; b <= static_cast<int>(drives.size()) && b <= 9; ++b)
                if (column >= 8 + 5 * b && column <= 11 + 5 * b) return kHitDrive + b;
        return kHitNothing;
    };

    bool done = false, result = false;
    auto choose = [&] {
        auto choice = model.Choose();
        if (choice == Choice::File) {
            block_.Set(field::kDesignName, model.chosen);
            done = result = true;
        } else if (choice == Choice::Directory) {
            load();
        }
    };
    mouse.Hide();
    load();
    mouse.Show();
    while (!done) {
        auto event = text::WaitForInput(devices_);
        int hit = hitTest(event.x, event.y);
        if (event.kind == InputKind::Move) {
            if (bar_->TitleAt(event.x, event.y) != 0) done = true;
        } else if (event.kind == InputKind::LeftPress) {
            if (hit >= 0 && hit < selector::kPageSize && model.State() == ListState::Names) {
                bool again = false;
                show(model.SelectCell(hit, again));
                if (again) choose();
            } else if (hit == kHitPageUp) {
                show(model.PageUp());
            } else if (hit == kHitPageDown) {
                show(model.PageDown());
            } else if (hit == kHitHome) {
                show(model.Home());
            } else if (hit == kHitEnd) {
                show(model.End());
            } else if (hit == kHitOk) {
                choose();
            } else if (hit == kHitMask) {
                std::string mask = model.mask;
                (void)text::EditLine(windows_, devices_, 13, 5, 12, scheme_.listHighlight, mask,
                                     {.capacity = 12});
                if (model.SetMask(mask)) load();
            } else if (hit > kHitDrive && hit <= kHitDrive + 9) {
                char letter = drives[static_cast<std::size_t>(hit - kHitDrive - 1)];
                if (letter != model.CurrentDrive()) {
                    model.ChangeDrive(letter);
                    load();
                }
            } else if (hit == kHitOutside) {
                done = true;
            }
        } else if (event.kind == InputKind::RightPress) {
            done = true;
        } else if (event.kind == InputKind::Key) {
            switch (event.key) {
                case key::kHome:
                    show(model.Home());
                    break;
                case key::kUp:
                    show(model.Up());
                    break;
                case key::kPageUp:
                    show(model.PageUp());
                    break;
                case key::kLeft:
                    show(model.Left());
                    break;
                case key::kRight:
                    show(model.Right());
                    break;
                case key::kEnd:
                    show(model.End());
                    break;
                case key::kDown:
                    show(model.Down());
                    break;
                case key::kPageDown:
                    show(model.PageDown());
                    break;
                case key::kEscape:
                    done = true;
                    break;
                case key::kEnter:
                    choose();
                    break;
                default:
                    break;
            }
        }
    }
    text::ClearMouseButtons(mouse);
    block_.Set(field::kWorkingDir, model.workingDirectory);
    block_.Set(field::kFileMask, model.mask);
    block_.Set(field::kSelectorPosition, model.selection);
    return result;
}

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
        text.resize(20, ' ');
        if (item == 2) {
            windows_.FastFillChar(1, 2, 20, 0xC4, scheme_.window);
            return;
        }
        windows_.FastWriteText(1, item, text, highlight ? scheme_.highlight : scheme_.activeFrame);
    };
    auto showUtilization = [&] {
        char value[8];
        std::snprintf(value, sizeof value, "%3d%%", utilization_);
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
        int column = x / 8 + 1, row = y / 8 + 1;
        int item = row - 5;
        return column > 22 && column < 43 && item >= 3 && item <= 12 ? item : 0;
    };
    bool done = false;
    while (!done) {
        auto event = text::WaitForInput(devices_);
        if (event.kind == InputKind::Move && bar_->TitleAt(event.x, event.y) != 0) done = true;
        if (event.kind == InputKind::RightPress) done = true;
        if (event.kind == InputKind::LeftPress) {
            int item = itemAt(event.x, event.y);
            if (item == 0) {
                done = true;
            } else if (item == 12) {
                text::ListBox box(windows_, scheme_.window, scheme_.activeFrame, scheme_.highlight);
                box.Open(event.x, event.y + 16, "Utilization %", {"Increment", "Decrement"});
                bool open = true;
                while (open) {
                    auto e = text::WaitForInput(devices_);
                    int hit = box.HitAt(e.x, e.y);
                    if (e.kind == InputKind::Move) {
                        box.Highlight(hit);
                        if (bar_->TitleAt(e.x, e.y) != 0) open = false, done = true;
                    } else if (e.kind == InputKind::LeftPress && hit != 0) {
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
