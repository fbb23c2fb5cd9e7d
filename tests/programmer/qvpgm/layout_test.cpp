// The program screen's hot areas for the graphics modes.
#include <gtest/gtest.h>

#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {
namespace {

// Checks the program screen's geometry and texts by calling their functions directly and comparing
// the results. ScreenLayout::For takes the largest coordinates, not the sizes, and yields the
// scale, window and numbered areas that Hit searches. The help functions take a context, and the
// text also depends on facts about the programmer, file and device.
TEST(ScreenLayout, HotAreasFollowTheScale) {
    auto vga = ScreenLayout::For(639, 349);
    EXPECT_EQ(vga.window, (platform::Rect{19, 26, 619, 326}));
    EXPECT_EQ(vga.areas[4], (platform::Rect{65, 42, 145, 73}));
    EXPECT_EQ(vga.areas[9], (platform::Rect{215, 23, 423, 34}));
    auto wide = ScreenLayout::For(719, 479);
    EXPECT_EQ(wide.scaleX, 9);
    EXPECT_EQ(wide.scaleY, 10);
    // Offsets from the window's edge are in units of an 8-pixel column and scale with integer
    // division: 46 * 9 / 8 gives 51 here, against 46 on the VGA (65 - 19).
    EXPECT_EQ(wide.areas[4].x1, wide.window.x1 + 46 * 9 / 8);
    // Edges: x strictly inside, y from the top up to below the bottom.
    const auto& b = vga.areas[5];
    EXPECT_EQ(vga.Hit({b.x1 + 1, b.y1}, 4), 5);
    EXPECT_EQ(vga.Hit({b.x1, b.y1}, 4), 0);
    EXPECT_EQ(vga.Hit({b.x2 - 1, b.y2}, 4), 0);
    // The same point gives area 1 or nothing depending on the second argument, so a caller passing
    // 4 cannot hit area 1.
    EXPECT_EQ(vga.Hit({40, 5}, 1), 1);
    EXPECT_EQ(vga.Hit({40, 5}, 4), 0);
    EXPECT_EQ(FunctionCaptions(ProgrammerType::PcCom)[2], "VT Mode");
    EXPECT_EQ(FunctionCaptions(ProgrammerType::Hvn1)[0], "Load");
}

TEST(ContextHelp, TextsFollowTheContextAndTheData) {
    const HelpFacts hvn1{true, "DEMO.JED", 24};
    // F1 over the Test button with no pop-up line: the seven-line general text.
    EXPECT_EQ(ContextHelpText({7, 0, 0}, hvn1).size(), 7u);
    EXPECT_EQ(ContextHelpText({7, 0, 6}, hvn1).at(1),
              "send the test vector results to the \"DEMO.VEC\" file.");
    EXPECT_EQ(ContextHelpText({7, 0, 6}, {true, "DEMO", 24}).at(1),
              "send the test vector results to the DEMO.VEC\" file.");
    // The last pin named is one below the device's pin count, so 20 pins give 19.
    EXPECT_EQ(ContextHelpText({7, 0, 7}, {true, "X.JED", 20}).at(1).substr(0, 30),
              "starting from pin 1 through 19");
    // The same button in PC COM mode is the COM settings.
    EXPECT_EQ(ContextHelpText({7, 0, 2}, {false, "X.JED", 24}),
              std::vector<std::string>{"Opens a pop-up window for the Baud Rate selection."});
    EXPECT_EQ(ContextHelpText({8, 0, 2}, {false, "X.JED", 24}).size(), 1u);
    EXPECT_EQ(ContextHelpText({8, 0, 2}, hvn1).size(), 3u);
    EXPECT_EQ(ContextHelpText({0, 0, 0}, hvn1), ContextHelpText({3, 1, 0}, hvn1));
    EXPECT_EQ(ContextHelpTop({1, 2, 0}), 120);
    EXPECT_EQ(ContextHelpTop({2, 0, 0}), 100);
    EXPECT_EQ(ContextHelpTop({3, 0, 0}), 90);
    // Every text fits the 80-column box.
    for (int area = 0; area <= 9; ++area) {
        for (int line = 0; line <= 8; ++line) {
            for (bool type : {true, false}) {
                for (const auto& text : ContextHelpText({area, line, line}, {type, "LONGNAME.JED", 24}))
                    EXPECT_LE(text.size(), 78u) << text;
            }
        }
    }
}

// Screen y grows downwards, so up is 50 - 4 = 46. Straight spokes reach 4 pixels and the diagonal
// one checked goes 3 on each axis, about the same length. Step 9 wraps to step 1, so a caller may
// keep counting past 8.
TEST(BusySpinner, EightSpokesTurnClockwiseFromUp) {
    const platform::Point centre{100, 50};
    EXPECT_EQ(SpinnerSpoke(centre, 1), (platform::Point{100, 46}));
    EXPECT_EQ(SpinnerSpoke(centre, 3), (platform::Point{104, 50}));
    EXPECT_EQ(SpinnerSpoke(centre, 5), (platform::Point{100, 54}));
    EXPECT_EQ(SpinnerSpoke(centre, 8), (platform::Point{97, 47}));
    EXPECT_EQ(SpinnerSpoke(centre, 9), SpinnerSpoke(centre, 1));
}

}  // namespace
}  // namespace orvex::programmer
