// The program screen's hot areas for the graphics modes.
#include <gtest/gtest.h>

#include "programmer/qvpgm/qvpgm.h"

namespace orvex::programmer {
namespace {

TEST(ScreenLayout, HotAreasFollowTheScale) {
    auto vga = ScreenLayout::For(639, 349);
    EXPECT_EQ(vga.window, (platform::Rect{19, 26, 619, 326}));
    EXPECT_EQ(vga.areas[4], (platform::Rect{65, 42, 145, 73}));
    EXPECT_EQ(vga.areas[9], (platform::Rect{215, 23, 423, 34}));
    auto wide = ScreenLayout::For(719, 479);
    EXPECT_EQ(wide.scaleX, 9);
    EXPECT_EQ(wide.scaleY, 10);
    EXPECT_EQ(wide.areas[4].x1, wide.window.x1 + 46 * 9 / 8);
    // Edges: x strictly inside, y from the top up to below the bottom.
    const auto& b = vga.areas[5];
    EXPECT_EQ(vga.Hit({b.x1 + 1, b.y1}, 4), 5);
    EXPECT_EQ(vga.Hit({b.x1, b.y1}, 4), 0);
    EXPECT_EQ(vga.Hit({b.x2 - 1, b.y2}, 4), 0);
    EXPECT_EQ(vga.Hit({40, 5}, 1), 1);
    EXPECT_EQ(vga.Hit({40, 5}, 4), 0);
    EXPECT_EQ(FunctionCaptions(ProgrammerType::PcCom)[2], "VT Mode");
    EXPECT_EQ(FunctionCaptions(ProgrammerType::Hvn1)[0], "Load");
}

}  // namespace
}  // namespace orvex::programmer
