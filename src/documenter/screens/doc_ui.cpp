/*
 * Supplies the Document screens' colours and menu bar to the graphical toolkit as plain data. The
 * palette scheme is a compile-time constant handed out by reference, while the menu bar is built
 * anew on each call because one menu depends on the caller's flag. The order of the menus and of
 * their entries is also the numbering by which MenuHelp finds its texts.
 */
#include "documenter/screens/doc_ui.h"

#include <array>
#include <string>
#include <vector>

namespace orvex::documenter {
namespace {

// The colour and monochrome tables describe the same 26 slots, so a slot added or moved in one
// must be changed in the other.
constexpr std::array<int, 26> kDocColour{1, 7,  7, 11, 11, 15, 7, 1, 14, 3, 1, 15, 11,
                                         3, 15, 1, 15, 14, 3,  1, 1, 14, 3, 1, 1,  14};
constexpr std::array<int, 26> kDocMonochrome{15, 0, 0,  0,  15, 0, 0,  15, 15, 0, 0,  15, 15,
                                             15, 0, 15, 15, 15, 0, 15, 15, 0,  0, 15, 15, 0};

// Toolkit roles in their order: background, screen ink, buttons, title text, bar fill, accent fill,
// panel fill, panel text, accent text, hot letter, frame, highlight fill, highlight text, disabled
// text, failure text.
constexpr common::PaletteScheme kDocScheme{
    .slotOfRole = {3, 1, 5, 6, 8, 19, 21, 22, 12, 22, 5, 23, 24, 10, 15},
    .colour = kDocColour,
    .monochrome = kDocMonochrome,
};

// Derives the horizontal positions from the box, so a menu states its edges once. The File box
// from 30 to 198 gives 34, 194 and 38. The values fill the structure by position and must keep its
// field order.
common::PullDownMenu Menu(common::MenuTitle title, platform::Rect box, std::vector<std::string> items,
                          std::vector<int> hot) {
    return {std::move(title), box,  box.x1 + 4, box.x2 - 4, box.x1 + 8, std::move(items),
            std::move(hot),   false};
}

}  // namespace

const common::PaletteScheme& DocPaletteScheme() {
    return kDocScheme;
}

common::MenuBarLayout DocMenuBar(bool chained) {
    common::MenuBarLayout layout;
    layout.menus.push_back(Menu({"File", 32, 30, 66, {30, 1, 66, 10}}, {30, 12, 198, 116},
                                {"Read DSN..", "Read CFG..", "Read..", "Save..           ^S", "SaveAs..",
                                 "Print Screen..", "Sys Info..", "Quit to DOS..   Esc"},
                                {1, 2, 3, 4, 5, 7, 8}));
    std::vector<std::string> operations;
    for (const char* name : {"Design..", "Compile..", "Simulate..", "Document..", "Program.."})
        operations.emplace_back(name);
    layout.menus.push_back(Menu({"Operation", 128, 126, 202, {126, 1, 202, 10}}, {126, 12, 294, 76},
                                operations, {1, 2, 3, 4, 5}));
    // back() is the Operation menu only until the next push, so this line must stay before
    // Utilities is added.
    layout.menus.back().dimmed = !chained;
    layout.menus.push_back(Menu({"Utilities", 248, 246, 322, {246, 1, 322, 10}}, {246, 12, 414, 56},
                                {"Help..           F1", "File Editor..", "DOS Shell.."}, {1, 3}));
    layout.own = {"Document", 568, 566, 634, {566, 1, 634, 10}};
    return layout;
}

}  // namespace orvex::documenter
