// The menu bar and its pull-down menus. A program describes its titles and menus as data; these
// routines draw them, follow the mouse over them and keep the screen under an open menu.
#pragma once

#include <string>
#include <vector>

#include "common/graphics/boxes.h"
#include "common/graphics/ui.h"

namespace orvex::common {

struct MenuTitle {
    std::string text;
    int textX = 0;
    int hotLeft = 0, hotRight = 0;  // the title's hot range on the bar (ends excluded)
    platform::Rect bar;             // the bar under the title when it is selected
};

struct PullDownMenu {
    MenuTitle title;
    platform::Rect box;               // the pull-down panel
    int itemLeft = 0, itemRight = 0;  // x range of the item bars and of the item hit test
    int textX = 0;
    std::vector<std::string> items;  // item i at y 10 i + 10; an empty text is a gap
    std::vector<int> hotItems;       // the items that can be highlighted
    bool dimmed = false;             // every item drawn in the disabled colour
};

struct MenuBarLayout {
    std::vector<PullDownMenu> menus;  // menu m = 1, 2, ...
    MenuTitle own;                    // the program's own title, always shown selected
};

// The Program operation's bar: File, Program, Operation (dimmed when it runs stand-alone), Utilities.
MenuBarLayout PgmMenuBar(bool chained);

// Item rows: item i from y 10 i + 9 to 10 i + 19.
inline int ItemTop(int i) {
    return 10 * i + 9;
}

class PullDownMenus {
  public:
    PullDownMenus(Ui& ui, MenuBarLayout layout) : ui_(ui), layout_(std::move(layout)) {}

    const MenuBarLayout& Layout() const { return layout_; }

    void DrawMenuBar();
    void DrawTitleSelected(int menu);  // 0: the program's own title
    void DrawTitleNormal(int menu);
    void OpenMenu(int menu);
    void CloseMenu();
    void DrawItem(bool highlight, int item);
    // Follows the mouse: the hot item of the open menu, or another menu when the mouse moves onto
    // its title. Returns the open menu.
    int Track();

    // True when the point lies over the open menu's panel or above its bottom edge within its columns
    // (the title and the bar count as inside).
    bool OverOpenMenu(platform::Point p) const {
        const platform::Rect& box = layout_.menus[static_cast<std::size_t>(open_ - 1)].box;
        return p.x >= box.x1 && p.x <= box.x2 && p.y <= box.y2;
    }

    int OpenMenuNumber() const { return open_; }
    int HotItem() const { return hot_; }
    int ShownItem() const { return shown_; }

  private:
    PullDownMenu& At(int menu) { return layout_.menus.at(static_cast<std::size_t>(menu - 1)); }
    const MenuTitle& Title(int menu) { return menu == 0 ? layout_.own : At(menu).title; }
    void DrawTitle(const MenuTitle& title, int first, int rest);
    int ItemUnderMouse();

    Ui& ui_;
    MenuBarLayout layout_;
    int open_ = 0, previous_ = 0, hot_ = 0, shown_ = 0;
};

}  // namespace orvex::common
