// Pull-down menus, list boxes and the yes/no box.
#include "common/text/menus.h"

#include <algorithm>

namespace orvex::text {

namespace key = platform::key;

// Runs pull-down menus, a list box and a yes/no question on the window stack. MenuBar keeps the
// open menu and its selected item, both counted from 1 with 0 for none; Track turns events into
// calls of Open, Select and Step until open_ is 0. ListBox has no loop of its own: its caller
// feeds mouse positions to HitAt and Highlight, as ConfirmBox does. Items are drawn into the
// current window, so the menu or box must be on top at that time.
MenuBar::MenuBar(TextWindows& windows, Devices& devices, std::vector<TextMenu> menus, MenuStyle style)
    : windows_(windows), devices_(devices), menus_(std::move(menus)), style_(style) {}

void MenuBar::DrawTitle(int menu, bool open) {
    const auto& m = menus_[static_cast<std::size_t>(menu - 1)];
    if (m.title.empty()) return;
    auto& screen = windows_.screen();
    devices_.mouse.Hide();
    screen.WriteText(m.titleFirst, 1, m.title, open ? style_.titleOpen : style_.title);
    if (!open) screen.WriteText(m.titleFirst, 1, m.title.substr(0, 1), style_.hotLetter);
    devices_.mouse.Show();
}

void MenuBar::DrawTitles() {
    for (int menu = 1; menu <= static_cast<int>(menus_.size()); ++menu)
        DrawTitle(menu, menu == open_);
}

int MenuBar::TitleAt(int x, int y) const {
    if (y / 8 != 0) return 0;
    int column = x / 8 + 1;
    for (std::size_t i = 0; i < menus_.size(); ++i) {
        const auto& m = menus_[i];
        // The hit area reaches one cell past the title on both sides: a title in columns 5 to 9
        // answers from 4 to 10. Where two areas overlap, the lower menu number wins.
        if (!m.title.empty() && column >= m.titleFirst - 1 && column <= m.titleLast + 1)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

int MenuBar::ItemAt(int x, int y) const {
    if (open_ == 0) return 0;
    const auto& m = menus_[static_cast<std::size_t>(open_ - 1)];
    int column = x / 8 + 1, row = y / 8 + 1;
    if (column <= m.boxLeft || column >= m.boxRight) return 0;
    // The border takes the box's top row, so with boxTop 2 the first item is on row 3.
    int item = row - m.boxTop;
    if (item < 1 || item > static_cast<int>(m.items.size())) return 0;
    // A disabled item counts as none, which keeps the mouse from highlighting or choosing it.
    return m.items[static_cast<std::size_t>(item - 1)].enabled ? item : 0;
}

void MenuBar::DrawItem(int item, bool highlighted) {
    if (open_ == 0 || item < 1) return;
    const auto& m = menus_[static_cast<std::size_t>(open_ - 1)];
    if (item > static_cast<int>(m.items.size())) return;
    const auto& entry = m.items[static_cast<std::size_t>(item - 1)];
    std::string line = " " + entry.text + (itemSuffix ? itemSuffix(entry.code) : std::string());
    int width = windows_.Current().Width();
    // Padding to the window's width lets a redraw wipe out an older, longer suffix.
    line.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    std::uint8_t attr = highlighted ? style_.highlight : entry.enabled ? style_.enabled : style_.disabled;
    devices_.mouse.Hide();
    windows_.FastWriteText(1, item, line, attr);
    devices_.mouse.Show();
}

void MenuBar::Open(int menu) {
    // Closing first leaves at most one window of this bar on the stack. A menu number out of range
    // therefore just closes the open menu.
    Close();
    if (menu < 1 || menu > static_cast<int>(menus_.size())) return;
    open_ = menu;
    selected_ = 0;
    DrawTitle(menu, true);
    const auto& m = menus_[static_cast<std::size_t>(menu - 1)];
    windows_.PushWindow(m.Box(), "", style_.frame, style_.frame);
    pushed_ = true;
    devices_.mouse.Hide();
    windows_.FastFillWindow(' ', style_.disabled);
    devices_.mouse.Show();
    for (int i = 1; i <= static_cast<int>(m.items.size()); ++i)
        DrawItem(i, false);
    if (style_.keyboard) Step(1);
}

void MenuBar::Close() {
    // PopWindow takes the top window, so whatever was pushed over the menu has to be gone by now.
    if (pushed_) windows_.PopWindow();
    pushed_ = false;
    int was = open_;
    open_ = 0;
    selected_ = 0;
    if (was != 0) DrawTitle(was, false);
}

// Item 0 only takes the highlight away, since DrawItem ignores it.
void MenuBar::Select(int item) {
    if (item == selected_) return;
    DrawItem(selected_, false);
    selected_ = item;
    DrawItem(selected_, true);
}

// Goes round at most once. With three items, the third disabled and the second selected, a step of
// 1 skips 3, wraps to 1 and selects it; a step of -1 from no selection starts at the last item.
// When no item is enabled, the selection stays.
void MenuBar::Step(int direction) {
    if (open_ == 0) return;
    const auto& items = menus_[static_cast<std::size_t>(open_ - 1)].items;
    int count = static_cast<int>(items.size());
    int item = selected_;
    for (int tries = 0; tries < count; ++tries) {
        item = item + direction;
        if (item < 1) item = count;
        if (item > count) item = 1;
        if (items[static_cast<std::size_t>(item - 1)].enabled) {
            Select(item);
            return;
        }
    }
}

// Menus with an empty title are passed over. When the open menu is the only one with a title, the
// round comes back to it, and Track then opens nothing.
int MenuBar::Neighbour(int direction) const {
    int count = static_cast<int>(menus_.size());
    int menu = open_;
    for (int tries = 0; tries < count; ++tries) {
        menu = menu + direction;
        if (menu < 1) menu = count;
        if (menu > count) menu = 1;
        if (!menus_[static_cast<std::size_t>(menu - 1)].title.empty()) return menu;
    }
    return open_;
}

// Needs a menu opened beforehand, else it returns 0 at once. The result is the code of the last
// item run, even when choose kept the menu open and it was closed later without another choice.
int MenuBar::Track(const std::function<MenuAction(int code)>& choose,
                   const std::function<void(int code)>& help) {
    int chosen = 0;
    auto codeOf = [&](int item) {
        return item < 1 ? 0
                        : menus_[static_cast<std::size_t>(open_ - 1)]
                              .items[static_cast<std::size_t>(item - 1)]
                              .code;
    };
    auto run = [&](int item) {
        chosen = codeOf(item);
        // choose may have closed the menu itself, so open_ is looked at again. The redraw asks
        // itemSuffix anew and so shows a suffix that choose changed.
        if (choose(chosen) == MenuAction::Close)
            Close();
        else if (open_ != 0)
            DrawItem(selected_, true);
    };
    while (open_ != 0) {
        auto event = WaitForInput(devices_);
        int item = ItemAt(event.x, event.y);
        int title = TitleAt(event.x, event.y);
        switch (event.kind) {
            case InputKind::Move:
                if (item != 0 || !style_.keyboard) Select(item);
                // Leaving out the open menu keeps a movement along its title from closing and
                // opening it again.
                if (item == 0 && style_.openOnHover && title != 0 && title != open_) Open(title);
                break;
            case InputKind::LeftPress:
                if (item != 0) {
                    Select(item);
                    run(item);
                } else if (title != 0 && title != open_) {
                    Open(title);
                } else if (!style_.keyboard) {
                    // Reached by a press on the open title, on a disabled item or outside the
                    // menu.
                    Close();
                }
                break;
            case InputKind::RightPress:
                Close();
                break;
            case InputKind::Key:
                if (event.key == key::kF1 && help) {
                    // Help is for the item under the mouse, not the selected one, and gets 0 when
                    // there is none.
                    help(codeOf(item));
                } else if (style_.keyboard) {
                    if (event.key == key::kEscape) Close();
                    if (event.key == key::kUp) Step(-1);
                    if (event.key == key::kDown) Step(1);
                    if (event.key == key::kLeft || event.key == key::kRight) {
                        int next = Neighbour(event.key == key::kLeft ? -1 : 1);
                        if (next != open_) Open(next);
                    }
                    if (key::Ascii(event.key) == 13 && selected_ != 0) run(selected_);
                }
                break;
            default:
                break;
        }
    }
    return chosen;
}

ListBox::ListBox(TextWindows& windows, std::uint8_t frameAttr, std::uint8_t itemAttr,
                 std::uint8_t highlightAttr)
    : windows_(windows), frameAttr_(frameAttr), itemAttr_(itemAttr), highlightAttr_(highlightAttr) {}

ListBox::~ListBox() {
    Close();
}

void ListBox::Open(int x, int y, std::string_view title, const std::vector<std::string>& items) {
    Close();
    title = title.substr(0, std::min<std::size_t>(title.size(), 48));
    items_.assign(items.begin(),
                  items.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(items.size(), 8)));
    int length = static_cast<int>(title.size()), count = static_cast<int>(items_.size());
    // The clamp keeps the right border at column 79 or less: a title of 10 characters at x 600
    // gives min(75, 66), so the box runs from 66 to 79.
    int left = std::max(std::min(x / 8, 76 - length), 1);
    int top = std::max(std::min(y / 8, windows_.screen().Rows() - count - 4), 1);
    // Inside the frame go the title with a blank on either side, the rule and the items: a title
    // of 10 and two items take 12 columns and 4 rows.
    box_ = {left, top, left + length + 3, top + count + 3};
    windows_.PushWindow(box_, "", frameAttr_, frameAttr_);
    windows_.FastFillWindow(' ', itemAttr_);
    windows_.FastWriteText(1, 1, " " + std::string(title) + " ", itemAttr_);
    windows_.FastFillChar(1, 2, length + 2, 0xC4, frameAttr_);
    for (int i = 1; i <= count; ++i)
        DrawItem(i, itemAttr_);
    open_ = true;
    highlighted_ = 0;
}

void ListBox::Close() {
    if (!open_) return;
    windows_.PopWindow();
    open_ = false;
    items_.clear();
}

int ListBox::HitAt(int x, int y) const {
    if (!open_) return 0;
    int column = x / 8 + 1, row = y / 8 + 1;
    if (column <= box_.left || column >= box_.right || row <= box_.top || row >= box_.bottom) return 0;
    // Border, title and rule come first, so with top 19 the first item is on row 22.
    int item = row - (box_.top + 2);
    return item >= 1 && item <= static_cast<int>(items_.size()) ? item : 0;
}

void ListBox::DrawItem(int item, std::uint8_t attr) {
    if (item < 1 || item > static_cast<int>(items_.size())) return;
    std::string line = " " + items_[static_cast<std::size_t>(item - 1)];
    // The title alone sets the width, so a longer item is cut here.
    line.resize(static_cast<std::size_t>(windows_.Current().Width()), ' ');
    windows_.FastWriteText(1, item + 2, line, attr);
}

void ListBox::Highlight(int item) {
    if (item == highlighted_) return;
    DrawItem(highlighted_, itemAttr_);
    DrawItem(item, highlightAttr_);
    highlighted_ = item;
}

// Loops until answer is no longer 0 and returns 'Y', 'N' or 27, where 27 means that the question
// was left.
char ConfirmBox(TextWindows& windows, Devices& devices, const MenuStyle& style, std::string_view question,
                const MenuBar* bar) {
    ListBox box(windows, style.frame, style.enabled, style.highlight);
    auto at = devices.mouse.GetState();
    box.Open(at.x, at.y, question, {"Yes", "No"});
    char answer = 0;
    while (answer == 0) {
        auto event = WaitForInput(devices);
        int hit = box.HitAt(event.x, event.y);
        switch (event.kind) {
            case InputKind::Move:
                if (bar && bar->TitleAt(event.x, event.y) != 0) answer = 27;
                box.Highlight(hit);
                break;
            case InputKind::LeftPress:
                // A press that hits neither item, even one on the box's own title, leaves the
                // question.
                answer = hit == 1 ? 'Y' : hit == 2 ? 'N' : 27;
                break;
            case InputKind::RightPress:
                answer = 27;
                break;
            case InputKind::Key: {
                char c = UpperKey(event.key);
                if (c == 'Y' || c == 'N' || c == 27) answer = c;
                break;
            }
            default:
                break;
        }
    }
    box.Close();
    return answer;
}

}  // namespace orvex::text
