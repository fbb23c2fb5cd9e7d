// The position box: where it stands for a view, and which view it stands for while it is dragged,
// on the 640- and the 720-pixel wide displays.
#include <gtest/gtest.h>

#include "simulator/screens/wave_screen.h"

namespace orvex::simulator {
namespace {

TEST(PositionBox, DraggedBoxGivesTheViewOverTheRoomItHas) {
    struct Case {
        const char* what;
        BoxGeometry geometry;
        int dx, dy;  // the box's offset from the panel's top-left corner
        int first, row;
    };
    const BoxGeometry vga{.scale = {8, 7}, .maxX = 639, .vectors = 60, .waveLast = 61};
    const BoxGeometry herc{.scale = {9, 7}, .maxX = 719, .vectors = 100, .waveLast = 30};
    BoxGeometry fewVectors = vga;
    fewVectors.vectors = 20;
    const Case cases[] = {
        // Width 30 x 43 div 60 = 21: the box moves over 44 - 21 = 23 pixels; its right end is the last F.
        {"right end", vga, 23, 0, 31, 0},
        {"left end", vga, 0, 0, 1, 0},
        // Height (41 x 22 + 30) div 61 = 15: 26 pixels down is the last row, WaveLast - 21.
        {"bottom", vga, 0, 26, 1, 40},
        // Width 30 x 49 div 100 = 14 on the wide display: the room is 6 x 9 - 4 - 14 = 36, not 44 - 14.
        {"half way on the wide display", herc, 18, 0, 37, 0},
        // With no more vectors than columns the box fills the panel: F is 1.
        {"no room", fewVectors, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platform::Rect home = PositionBoxRect(c.geometry, 1, 0);
        const int left = c.geometry.maxX - 6 * c.geometry.scale.sx + 3, top = 32 * c.geometry.scale.sy + 28;
        EXPECT_EQ(home.x1, left);
        EXPECT_EQ(home.y1, top);
        const platform::Rect moved{home.x1 + c.dx, home.y1 + c.dy, home.x2 + c.dx, home.y2 + c.dy};
        EXPECT_EQ(ViewOfPositionBox(c.geometry, moved), std::make_pair(c.first, c.row));
    }
    // The box of the last view stands where the right end leads back to it.
    const platform::Rect last = PositionBoxRect(vga, 31, 40);
    EXPECT_EQ(ViewOfPositionBox(vga, last), std::make_pair(31, 40));
}

}  // namespace
}  // namespace orvex::simulator
