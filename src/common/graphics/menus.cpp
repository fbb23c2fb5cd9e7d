// The menu bar, its pull-down menus, and the Program operation's bar as data.
#include "common/graphics/menus.h"

#include <algorithm>

namespace orvex::common {

using platform::FillPattern;
using platform::HorizontalJustify;
using platform::VerticalJustify;

namespace {

// Describes a menu bar as data, draws it, and keeps one pull-down menu open while the mouse moves
// over it. PgmMenuBar supplies titles, boxes and items, and a menu's number is its place in that
// list, counted from 1. OpenMenu draws a panel and CloseMenu puts the screen back; between them,
// Track moves the highlight or switches menus. The open menu's number and the highlighted item are
// the state these routines share, and both item numbers return to 0 whenever a menu opens or
// closes.
std::string Padded(std::string text, std::size_t width) {
    // The larger of the two lengths is used, so a text longer than the width is kept whole.
    text.resize(std::max(width, text.size()), ' ');
    return text;
}

}  // namespace

// The order of the push_back calls fixes the numbers: File is 1, Operation 2 and Utilities 3.
// Program is stored apart as the own title, so Track cannot open it.
MenuBarLayout PgmMenuBar(bool chained) {
    MenuBarLayout layout;
    layout.menus.push_back({{"File", 32, 30, 66, {30, 1, 66, 10}},
                            {30, 12, 198, 106},
                            34,
                            194,
                            38,
                            {"Device..", "Read..", "Save..           ^S", "SaveAs..", "Print Jedec..",
                             "Sys Info..", "", "Quit to DOS..   Esc"},
                            {1, 2, 3, 4, 5, 6, 7, 8},
                            false});
    std::vector<std::string> operations;
    for (const char* name : {"Design..", "Compile..", "Simulate..", "Document..", "Program.."})
        operations.push_back(Padded(name, 21));
    layout.menus.push_back({{"Operation", 240, 238, 314, {238, 1, 314, 10}},
                            {238, 12, 422, 76},
                            242,
                            418,
                            246,
                            operations,
                            {1, 2, 3, 4, 5},
                            !chained});
    layout.menus.push_back({{"Utilities", 376, 374, 450, {374, 1, 450, 10}},
                            {374, 12, 574, 56},
                            378,
                            570,
                            384,
                            {"Help..               F1", "File Editor..", "DOS Shell.."},
                            {1, 2, 3},
                            false});
    layout.own = {"Program", 128, 126, 194, {126, 1, 194, 10}};
    return layout;
}

// The first letter gets its own colour and at most nine more characters follow. The title must not
// be empty, because substr(1, 9) throws on an empty string.
void PullDownMenus::DrawTitle(const MenuTitle& title, int first, int rest) {
    auto& g = ui_.graphics;
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.SetColor(first);
    g.OutTextXY(title.textX, title.bar.y1, title.text.substr(0, 1));
    g.SetColor(rest);
    g.OutTextXY(title.textX + ui_.charWidth, title.bar.y1, title.text.substr(1, 9));
}

void PullDownMenus::DrawMenuBar() {
    HiddenMouse hidden(ui_);
    for (int m = 1; m <= static_cast<int>(layout_.menus.size()); ++m)
        DrawTitle(At(m).title, ui_.Colour(Role::HotLetter), ui_.Colour(Role::TitleText));
    DrawTitleSelected(0);
}

// Menu 0 stands for the program's own title; other numbers go through a checked lookup that throws
// when no such menu exists.
void PullDownMenus::DrawTitleSelected(int menu) {
    const MenuTitle& title = Title(menu);
    HiddenMouse hidden(ui_);
    ui_.graphics.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::AccentFill));
    ui_.graphics.Bar(title.bar.x1, title.bar.y1, title.bar.x2, title.bar.y2);
    int text = ui_.Colour(Role::AccentText);
    DrawTitle(title, text, text);
}

void PullDownMenus::DrawTitleNormal(int menu) {
    const MenuTitle& title = Title(menu);
    HiddenMouse hidden(ui_);
    ui_.graphics.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::ScreenInk));
    ui_.graphics.Bar(title.bar.x1, title.bar.y1, title.bar.x2, title.bar.y2);
    DrawTitle(title, ui_.Colour(Role::HotLetter), ui_.Colour(Role::TitleText));
}

// An open menu must be closed first, as Track does, since this only overwrites open_ and the
// earlier title would stay drawn as selected.
void PullDownMenus::OpenMenu(int menu) {
    DrawTitleSelected(menu);
    const PullDownMenu& pullDown = At(menu);
    auto& g = ui_.graphics;
    HiddenMouse hidden(ui_);
    g.SetLineStyle(platform::LineStyle::Solid, 0, 1);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::PanelFill));
    OpenBox(ui_, pullDown.box);
    DrawDoubleFrame(ui_, pullDown.box);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.SetColor(ui_.Colour(pullDown.dimmed ? Role::DisabledText : Role::PanelText));
    for (int i = 1; i <= static_cast<int>(pullDown.items.size()); ++i)
        g.OutTextXY(pullDown.textX, 10 * i + 10, pullDown.items[static_cast<std::size_t>(i - 1)]);
    open_ = menu;
    hot_ = shown_ = 0;
}

// Does nothing when no menu is open, so it may be called at any time. The title is redrawn before
// open_ is cleared because its number is still needed.
void PullDownMenus::CloseMenu() {
    if (open_ == 0) return;
    RestoreUnder(ui_);
    DrawTitleNormal(open_);
    open_ = 0;
    hot_ = shown_ = 0;
}

// Items not listed in hotItems are left untouched. Item 3 gets a bar from y 39 to 49 with its text
// at y 40.
void PullDownMenus::DrawItem(bool highlight, int item) {
    if (open_ == 0) return;
    const PullDownMenu& pullDown = At(open_);
    if (std::find(pullDown.hotItems.begin(), pullDown.hotItems.end(), item) == pullDown.hotItems.end())
        return;
    auto& g = ui_.graphics;
    HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(highlight ? Role::HighlightFill : Role::PanelFill));
    g.Bar(pullDown.itemLeft, ItemTop(item), pullDown.itemRight, ItemTop(item) + 10);
    g.SetColor(ui_.Colour(highlight ? Role::HighlightText : Role::PanelText));
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    // A hot item without a text still gets its bar; the test keeps the index inside the list.
    std::size_t index = static_cast<std::size_t>(item - 1);
    if (index < pullDown.items.size()) g.OutTextXY(pullDown.textX, 10 * item + 10, pullDown.items[index]);
}

// The x limits are excluded but the y limits are included, so neighbouring items share a row. At y
// 39 both item 2 (29 to 39) and item 3 (39 to 49) match, and the one listed first in hotItems
// wins.
int PullDownMenus::ItemUnderMouse() {
    if (open_ == 0) return 0;
    const PullDownMenu& pullDown = At(open_);
    const auto& p = ui_.mousePos;
    if (p.x <= pullDown.itemLeft || p.x >= pullDown.itemRight) return 0;
    for (int item : pullDown.hotItems)
        if (p.y >= ItemTop(item) && p.y <= ItemTop(item) + 10) return item;
    return 0;
}

// Works from ui_.mousePos and does not refresh it, so the caller must do that before each call.
// With no menu open, moving onto a title opens its menu.
int PullDownMenus::Track() {
    int hot = ItemUnderMouse();
    if (hot == 0) {
        if (shown_ != 0) DrawItem(false, shown_);
        const auto& p = ui_.mousePos;
        // Titles count only above y 12, where the panels begin. Leaving out the open menu keeps it
        // from being closed and drawn again on each call.
        if (p.y < 12) {
            for (int m = 1; m <= static_cast<int>(layout_.menus.size()); ++m) {
                const MenuTitle& title = At(m).title;
                if (p.x > title.hotLeft && p.x < title.hotRight && m != open_) {
                    previous_ = open_;
                    CloseMenu();
                    OpenMenu(m);
                    break;
                }
            }
        }
    } else if (hot != shown_) {
        DrawItem(true, hot);
        if (shown_ != 0) DrawItem(false, shown_);
    }
    hot_ = shown_ = hot;
    return open_;
}

}  // namespace orvex::common
