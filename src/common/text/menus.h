// Pull-down menus on row 1 of a text screen, small pop-up list boxes and the yes/no box. One menu bar
// serves programs that open a menu when the mouse reaches its title and programs that open it by a
// click or a key and move through it with the cursor keys.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/text/input.h"
#include "common/text/windows.h"

namespace orvex::text {

struct MenuItem {
    std::string text;
    int code = 0;
    bool enabled = true;
};

struct TextMenu {
    int titleFirst = 0, titleLast = 0;  // screen columns of the title on row 1; 0 for a menu without title
    std::string title;
    int boxTop = 2;  // screen row of the item box's top frame edge; item i is on row boxTop + i
    int boxLeft = 0, boxRight = 0;
    std::vector<MenuItem> items;
    Rect Box() const { return {boxLeft, boxTop, boxRight, boxTop + static_cast<int>(items.size()) + 1}; }
};

struct MenuStyle {
    std::uint8_t frame;       // the box frame
    std::uint8_t enabled;     // enabled items
    std::uint8_t disabled;    // dim items
    std::uint8_t highlight;   // the selected item
    std::uint8_t title;       // a title on the bar
    std::uint8_t titleOpen;   // the title of the open menu
    std::uint8_t hotLetter;   // a title's first letter
    bool openOnHover = true;  // reaching a title with the mouse opens its menu
    bool keyboard = false;    // Up, Down, Left, Right and Enter move through the menus
};

// What the owner wants after an item was chosen.
enum class MenuAction { Close, KeepOpen };

class MenuBar {
  public:
    MenuBar(TextWindows& windows, Devices& devices, std::vector<TextMenu> menus, MenuStyle style);

    std::vector<TextMenu>& menus() { return menus_; }
    const MenuStyle& style() const { return style_; }
    // The number (from 1) of the open menu, 0 when none.
    int OpenMenu() const { return open_; }
    int Selected() const { return selected_; }
    // Extra text written behind an item (a setting's value); redrawn with the item.
    std::function<std::string(int code)> itemSuffix;

    void DrawTitles();
    // The menu whose title covers the mouse position (driver units), or 0.
    int TitleAt(int x, int y) const;
    // The item (from 1) of the open menu at the mouse position that can be chosen, or 0.
    int ItemAt(int x, int y) const;

    void Open(int menu);
    void Close();
    void Select(int item);
    // Moves the selection to the next (or previous) enabled item, wrapping at both ends.
    void Step(int direction);
    // The neighbouring menu with a title, wrapping.
    int Neighbour(int direction) const;

    // Runs the open menu until it closes: choose gets each chosen item's code; help, when set, is
    // called for F1 with the code of the item under the mouse (0 when none). Returns the code of the
    // last chosen item, 0 when none. A title reached or clicked opens that menu in its place.
    int Track(const std::function<MenuAction(int code)>& choose,
              const std::function<void(int code)>& help = nullptr);

  private:
    void DrawItem(int item, bool highlighted);
    void DrawTitle(int menu, bool open);

    TextWindows& windows_;
    Devices& devices_;
    std::vector<TextMenu> menus_;
    MenuStyle style_;
    int open_ = 0;
    int selected_ = 0;
    bool pushed_ = false;
};

// A small box of a title and up to 8 items, opened at the mouse and kept on the screen.
class ListBox {
  public:
    ListBox(TextWindows& windows, std::uint8_t frameAttr, std::uint8_t itemAttr, std::uint8_t highlightAttr);
    ~ListBox();
    ListBox(const ListBox&) = delete;
    ListBox& operator=(const ListBox&) = delete;

    void Open(int x, int y, std::string_view title, const std::vector<std::string>& items);
    void Close();
    bool IsOpen() const { return open_; }
    const Rect& Box() const { return box_; }
    // The item (from 1) whose row the mouse cell is on, strictly inside the box; 0 otherwise.
    int HitAt(int x, int y) const;
    void Highlight(int item);

  private:
    void DrawItem(int item, std::uint8_t attr);

    TextWindows& windows_;
    std::uint8_t frameAttr_, itemAttr_, highlightAttr_;
    bool open_ = false;
    Rect box_;
    int highlighted_ = 0;
    std::vector<std::string> items_;
};

// Asks a question at the mouse with the items "Yes" and "No": 'Y', 'N' or 27 (Esc, a right press, a
// press elsewhere). When bar is given the box also ends, with 27, when the mouse reaches a title.
char ConfirmBox(TextWindows& windows, Devices& devices, const MenuStyle& style, std::string_view question,
                const MenuBar* bar = nullptr);

}  // namespace orvex::text
