// Layout coordinates on the screens that the programs run on.
#include "common/screen/scale.h"

#include <gtest/gtest.h>

namespace orvex::common {
namespace {

TEST(ScreenScale, StretchesTheLayoutToTheScreen) {
    EXPECT_EQ(ScreenScale::For(719, 347).ScaleX(640), 720);  // Hercules
    EXPECT_EQ(ScreenScale::For(719, 347).ScaleY(350), 350);
    EXPECT_EQ(ScreenScale::For(639, 479).ScaleY(350), 500);  // VGA high
    EXPECT_EQ(ScreenScale::For(639, 479).ScaleX(640), 640);
    EXPECT_EQ(ScreenScale::For(639, 349).ScaleY(349), 349);  // EGA and VGA medium
    // The factors are chosen by ranges, not by exact sizes.
    EXPECT_EQ(ScreenScale::For(700, 460).x, 9);
    EXPECT_EQ(ScreenScale::For(741, 501).x, 8);
    EXPECT_EQ(ScreenScale::For(741, 501).y, 7);
}

}  // namespace
}  // namespace orvex::common
