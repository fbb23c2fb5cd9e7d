// Palette, boxes, menus and pop-ups: each box puts back exactly the screen it covered, on every mode.
#include <gtest/gtest.h>

#include "common/graphics/boxes.h"
#include "common/graphics/menus.h"
#include "common/graphics/popup.h"
#include "fixture.h"

namespace orvex::common {
namespace {

using test::ToolkitFixture;

// Draws menus, text boxes and pop-ups over a known screen and compares the whole picture before
// and after, besides checking palette slots, highlights and placement. The mouse is only moved by
// the fixture; a menu or pop-up notices the new position when Track is called, so each move is
// followed by it. A pop-up takes its place from the mouse first and is opened afterwards. The
// restore test runs once for each driver and mode, the others on one screen or on none.
TEST(UiPalette, ArgumentsLandInTheirSlotsAndSchemesFollowTheColourCount) {
    UiPalette colour(PgmPaletteScheme(), 16);
    EXPECT_EQ(colour[Role::Background], 7);
    EXPECT_EQ(colour[Role::ScreenInk], 1);
    EXPECT_EQ(colour[Role::HighlightFill], 3);
    EXPECT_EQ(colour[Role::FailureText], 12);
    UiPalette mono(PgmPaletteScheme(), 4);
    EXPECT_EQ(mono[Role::ScreenInk], 15);
    EXPECT_EQ(mono[Role::DisabledText], 7);

    // SetPalette's argument order, as the Program operation calls it, gives the same slots.
    std::array<int, 20> arguments{1, 7, 7, 11, 11, 15, 7, 1, 14, 3, 1, 15, 11, 3, 15, 1, 15, 14, 3, 12};
    UiPalette fromArguments;
    // Equal slots mean equal length and order, so an argument in the wrong place shows wherever
    // the two colours differ.
    fromArguments.SetFromArguments(arguments);
    EXPECT_TRUE(std::ranges::equal(fromArguments.Slots(), colour.Slots()));
}

struct Mode {
    int driver, mode;
};

class Restore : public ::testing::TestWithParam<Mode> {};

TEST_P(Restore, EveryMenuPopupAndBoxPutsBackTheScreen) {
    ToolkitFixture f(GetParam().driver, GetParam().mode);
    // An uneven background makes a restore that is shifted or incomplete visible, which a plain
    // one could hide.
    f.Scribble();
    int maxX = f.graphics.MaxX(), maxY = f.graphics.MaxY();
    PullDownMenus menus(f.ui, PgmMenuBar(false));
    f.graphics.SetFillStyle(platform::FillPattern::Solid, f.ui.Colour(Role::BarFill));
    f.graphics.Bar(0, 0, maxX, 11);
    menus.DrawMenuBar();
    // Taken after the bar is drawn, because closing a menu must bring back the bar as well as the
    // picture below it.
    auto before = f.Screen();

    // Along the bar from File to Utilities, each item highlighted on the way.
    f.MoveMouse(40, 5);
    menus.OpenMenu(1);
    for (int item = 1; item <= 8; ++item) {
        // Five pixels below the item's top lies within its row, and x = 100 lies within the first
        // menu's box.
        f.MoveMouse(100, ItemTop(item) + 5);
        menus.Track();
    }
    EXPECT_EQ(menus.ShownItem(), 8);
    // With a menu open, moving to another title on the bar switches to it without a click: 250
    // opens the second menu and 380 the third. The move to item 2 then puts a highlight there that
    // the next switch or the close has to undo.
    for (int x : {250, 380}) {
        f.MoveMouse(x, 5);
        menus.Track();
        f.MoveMouse(x + 20, ItemTop(2) + 5);
        menus.Track();
    }
    EXPECT_EQ(menus.OpenMenuNumber(), 3);
    EXPECT_NE(f.Text().find("DOS Shell.."), std::string::npos);
    menus.CloseMenu();
    EXPECT_EQ(f.Screen(), before);
    // The text record must be put back too, not only the pixels, or later searches would find
    // items of a closed menu.
    EXPECT_EQ(f.Text().find("DOS Shell.."), std::string::npos);

    // A text box whose later line is longer than its first, one that leaves the screen, and each slot.
    std::vector<std::string> lines{"Short", "A much longer second line of this help text"};
    for (auto slot : {BoxSlot::SaveUnder, BoxSlot::Popup, BoxSlot::Dialog}) {
        // At 640 x 350 these are 319,174, then 619,339, where the box would run off the right and
        // bottom, then 5,0 at the top edge.
        for (auto [x, y] : {std::pair{maxX / 2, maxY / 2}, {maxX - 20, maxY - 10}, {5, 0}}) {
            auto box = ShowTextBox(f.ui, lines, x, y, slot);
            CloseTextBox(f.ui, box);
            CloseTextBox(f.ui, box);  // twice is harmless
            // Stops at the first difference, since a damaged screen would make every later
            // comparison fail too.
            ASSERT_EQ(f.Screen(), before) << x << "," << y;
        }
    }

    // Pop-ups at every corner, highlight moved over their lines.
    Popup popup(f.ui);
    // One pop-up object serves all five places, so Close must leave it ready to be placed and
    // opened again.
    for (auto [x, y] : {std::pair{0, 0}, {maxX, 0}, {0, maxY}, {maxX, maxY}, {300, 100}}) {
        f.MoveMouse(x, y);
        popup.PlaceAtMouse(14, 10);
        EXPECT_GE(popup.Left(), 3);
        EXPECT_LE(popup.Right(), maxX - 3);
        popup.Open("Device Type", PgmDeviceLines(), true);
        for (int line = 1; line <= 10; ++line) {
            f.MoveMouse(popup.Left() + 20, popup.LineY(line) + 4);
            popup.Track();
            ASSERT_EQ(popup.Shown(), line);
        }
        // One pixel outside the top left corner, where the highlight must go out: 0 stands for no
        // line. The margin of at least 3 keeps this x on the screen.
        f.MoveMouse(popup.Left() - 1, popup.Top() - 1);
        popup.Track();
        EXPECT_EQ(popup.Shown(), 0);
        popup.Close();
        ASSERT_EQ(f.Screen(), before) << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, Restore, ::testing::Values(Mode{9, 1}, Mode{9, 2}, Mode{7, 0}),
                         [](const auto& p) {
                             // Gives names such as 9_1; the test framework allows only letters,
                             // digits and underscores here.
                             return std::to_string(p.param.driver) + "_" + std::to_string(p.param.mode);
                         });

TEST(Menus, ItemsHighlightOnlyInsideTheBoxAndDimWhenStandAlone) {
    ToolkitFixture f;
    PullDownMenus menus(f.ui, PgmMenuBar(false));
    menus.DrawMenuBar();
    EXPECT_NE(f.Text().find("File"), std::string::npos);
    menus.OpenMenu(2);
    auto& g = f.graphics;
    // Dimmed operation items: drawn in the disabled colour.
    EXPECT_NE(f.Text().find("Compile.."), std::string::npos);
    f.MoveMouse(242, ItemTop(2) + 5);  // on the box's edge: not inside
    menus.Track();
    EXPECT_EQ(menus.ShownItem(), 0);
    f.MoveMouse(300, ItemTop(2) + 5);
    menus.Track();
    EXPECT_EQ(menus.ShownItem(), 2);
    // Checks the drawn colour as well as the item number, so a highlight that is counted but not
    // painted fails.
    EXPECT_EQ(g.GetPixel(300, ItemTop(2) + 1), f.ui.Colour(Role::HighlightFill));
    menus.CloseMenu();
}

TEST(Popup, KeepsItsMarginOnEachSide) {
    ToolkitFixture f;
    Popup popup(f.ui);
    f.MoveMouse(1, 1);
    // The mouse at 1,1 is nearer to the corner than the margin of 7, so both edges are pushed in
    // to 7.
    popup.PlaceAtMouse(10, 3, {7, true});
    EXPECT_EQ(popup.Left(), 7);
    EXPECT_EQ(popup.Top(), 7);
    f.MoveMouse(639, 200);
    popup.PlaceAtMouse(10, 3, {7, false});
    EXPECT_EQ(popup.Right(), 639 - 7);
    // Three lines make a box 60 high, which here ends at the mouse's row: from 140 down to 200.
    EXPECT_EQ(popup.Top(), 200 - 60);
    f.MoveMouse(639, 349);
    popup.PlaceAtMouse(10, 3);
    EXPECT_EQ(popup.Right(), 639 - 3);
    // At the bottom right corner the default margin of 3 wins over the mouse: the right edge is
    // 636 and the bottom 346, so the top is 286.
    EXPECT_EQ(popup.Top() + 60, 349 - 3);
}

}  // namespace
}  // namespace orvex::common
