/*
 * Supplies the simulator's look to the shared toolkit: a palette scheme, the layout of the menu
 * bar, and two notice bars drawn straight to the screen. The layout is built afresh on each call
 * from the two flags passed in, and nothing here remembers them. The notices share one drawing
 * routine and take their colours from the Ui by role. Neither puts back what it covered, so the
 * caller has to redraw that part of the screen.
 */
#include "simulator/screens/sim_ui.h"

#include <array>
#include <string>
#include <vector>

#include "common/graphics/boxes.h"
#include "common/graphics/input_field.h"

namespace orvex::simulator {
namespace {

// Slots 1..15 serve the toolkit's roles in their order; 16..22 the wave window (WaveRole).
constexpr std::array<int, 22> kSimColour{0, 1,  11, 7,  1,  3,  1,  14, 15, 15, 11,
                                         3, 15, 3,  12, 15, 14, 11, 10, 1,  9,  7};
constexpr std::array<int, 22> kSimMonochrome{0,  15, 15, 0, 15, 0,  0,  15, 15, 0,  15,
                                             15, 0,  7,  7, 15, 15, 15, 15, 15, 15, 15};

// Roles map one to one onto slots 1 to 15. Both tables list the 22 slots in the same order, so a
// slot added to one needs its entry in the other.
constexpr common::PaletteScheme kSimScheme{
    .slotOfRole = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15},
    .colour = kSimColour,
    .monochrome = kSimMonochrome,
};

// Only lengthens: text already at or beyond the width comes back unchanged.
std::string Padded(std::string text, std::size_t width) {
    if (text.size() < width) text.resize(width, ' ');
    return text;
}

common::PullDownMenu Menu(const common::MenuTitle& title, int width, std::vector<std::string> items) {
    const int left = title.hotLeft;
    // The height follows the item count: seven items give a bottom of 96.
    const int bottom = 10 * static_cast<int>(items.size()) + 26;
    // Item numbers count from 1, and an empty text gets none though it still takes up a row. The
    // list is filled before items is moved from below.
    std::vector<int> hot;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i].empty()) hot.push_back(static_cast<int>(i + 1));
    return {
        title, {left, 12, left + width, bottom}, left + 4, left + width - 4, left + 8, std::move(items), hot,
        false};
}

}  // namespace

const common::PaletteScheme& SimPaletteScheme() {
    return kSimScheme;
}

// The menu stores this text as a copy, so a switch of the display needs the item built again.
std::string SimulateDisplayItem(bool on) {
    return std::string("Simulate display is ") + (on ? "ON" : "OFF");
}

common::MenuBarLayout SimMenuBar(bool chained, bool displayOn) {
    common::MenuBarLayout layout;
    layout.menus.push_back(Menu({"File", 32, 30, 66, {30, 1, 66, 10}}, 168,
                                {"New..", "Read..", "Save..           ^S", "SaveAs..", "Print Screen..",
                                 "Sys Info..", "Quit to DOS..   Esc"}));
    // Must stay the second menu added, since the layout's own title is taken from index 1 below.
    layout.menus.push_back(
        Menu({"Simulate", 128, 126, 194, {126, 1, 194, 10}}, 200,
             {"Simulate..", "Capture..", "Append test-vectors..", "Status..", "Simulate from JEDEC..",
              "Capture from JEDEC..", SimulateDisplayItem(displayOn)}));
    std::vector<std::string> operations;
    for (const char* name : {"Design..", "Compile..", "Simulate..", "Document..", "Program.."})
        operations.push_back(Padded(name, 21));
    layout.menus.push_back(Menu({"Operation", 240, 238, 314, {238, 1, 314, 10}}, 184, operations));
    // Applies to the menu just added, so it has to come before the next push_back.
    layout.menus.back().dimmed = !chained;
    layout.menus.push_back(Menu({"Utilities", 376, 374, 450, {374, 1, 450, 10}}, 200,
                                {"Help..               F1", "File Editor..", "DOS Shell.."}));
    // The operation's own title is the Simulate menu's.
    layout.own = layout.menus[1].title;
    return layout;
}

namespace {

void ShowBar(common::Ui& ui, platform::Rect rect, std::string_view text) {
    auto& g = ui.graphics;
    // Held to the end of the function, so it spans all the drawing below.
    common::HiddenMouse hidden(ui);
    g.SetFillStyle(platform::FillPattern::Solid, ui.Colour(common::Role::PanelFill));
    g.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    g.SetColor(ui.Colour(common::Role::FrameColour));
    g.Rectangle(rect.x1, rect.y1, rect.x2, rect.y2);
    g.SetColor(ui.Colour(common::Role::PanelText));
    g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
    g.OutTextXY(rect.x1 + 10, rect.y1 + 6, text);
}

}  // namespace

void ShowPleaseWait(common::Ui& ui) {
    ShowBar(ui, {150, 100, 300, 118}, "Please wait..");
}

// Returns only after the delay, with the bar still on the screen.
void ShowExceedMaxWave(common::Ui& ui) {
    ShowBar(ui, {120, 100, 550, 118}, "Exceed max wave number, command ignored.");
    common::Beep(ui);
    ui.clock.Delay(2000);
}

}  // namespace orvex::simulator
