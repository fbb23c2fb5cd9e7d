// The screen print: the start string, one band of 8 rows after another from row 10, the top row in the
// high bit, a short last band in the high bits, and no output for modes that print nothing.
#include <gtest/gtest.h>

#include <set>

#include "simulator/screens/screen_print.h"

namespace orvex::simulator {
namespace {

TEST(ScreenPrint, BandsOfEightRowsTopRowHighBitShortLastBand) {
    // A 3 x 24 screen: bands at rows 10..17 and 18..23 (six rows).
    const std::set<std::pair<int, int>> ink{{0, 10}, {1, 17}, {2, 18}, {2, 23}, {0, 3}};
    const ScreenPrintSource source{{0, 0, 2, 23}, [&](int x, int y) { return ink.count({x, y}) > 0; }, {}};
    const std::string bytes = ScreenPrintBytes(-3, source);
    const std::string expected = std::string(
                                     "\x1B"
                                     "3\x18") +
                                 std::string("\x1BY\x03\x00", 4) + std::string("\x80\x01\x00", 3) + "\r\n" +
                                 std::string("\x1BY\x03\x00", 4) + std::string("\x00\x00\x84", 3) + "\r\n" +
                                 "\r\n\r\n";
    EXPECT_EQ(bytes, expected) << "row 3 lies above the print and never shows";
}

TEST(ScreenPrint, CommandsByModeAndAStopAfterTheByte) {
    EXPECT_EQ(PrintCommand(-1), std::string("\x1BK"));
    EXPECT_EQ(PrintCommand(-4), std::string("\x1BZ"));
    EXPECT_EQ(PrintCommand(5), std::string("\x1B*\x05"));
    for (int mode : {8, -5})
        EXPECT_TRUE(ScreenPrintBytes(mode, {{0, 0, 9, 30}, [](int, int) { return true; }, {}}).empty());
    int asked = 0;
    const std::string stopped =
        ScreenPrintBytes(0, {{0, 0, 299, 30}, [](int, int) { return true; }, [&] { return ++asked == 2; }});
    EXPECT_EQ(stopped, std::string("\x1B"
                                   "3\x18\x1B*\x00\x2C\x01\xFF\xFF",
                                   10));
}

// Each display's viewport, and a window away from the corner, decoded back into the ink: the columns
// from the viewport's left edge, the bands from its row 10, and a byte 1Ah sent as it stands.
TEST(ScreenPrint, ViewportsOfEachDisplayDecodeToTheInk) {
    for (const platform::Rect area : {platform::Rect{0, 0, 639, 349}, platform::Rect{0, 0, 639, 479},
                                      platform::Rect{0, 0, 719, 347}, platform::Rect{33, 21, 300, 128}}) {
        // The viewport's column 5 holds the dots of 1Ah in every band.
        const auto ink = [&](int x, int y) {
            const int bandRow = (y - area.y1 - 10) % 8;
            if (x - area.x1 == 5) return bandRow == 3 || bandRow == 4 || bandRow == 6;
            return ((x * 7 + y * 3) % 11) < 4 || x % 97 == y % 89;
        };
        const std::string out = ScreenPrintBytes(-3, {area, ink, {}});
        const int width = area.x2 - area.x1 + 1;
        const int lastRow = area.y2 - area.y1;
        ASSERT_EQ(out.substr(0, 3),
                  "\x1B"
                  "3\x18");
        std::size_t at = 3;
        bool sawEndOfText = false;
        for (int band = 10; band <= lastRow; band += 8) {
            ASSERT_EQ(out.substr(at, 4),
                      std::string("\x1BY") + static_cast<char>(width & 0xFF) + static_cast<char>(width >> 8))
                << band;
            at += 4;
            for (int x = 0; x < width; ++x, ++at) {
                unsigned expected = 0;
                for (int r = 0; r < 8 && band + r <= lastRow; ++r)
                    if (ink(area.x1 + x, area.y1 + band + r)) expected |= 0x80u >> r;
                ASSERT_EQ(static_cast<unsigned char>(out[at]), expected) << x << "," << band;
                sawEndOfText = sawEndOfText || expected == 0x1A;
            }
            ASSERT_EQ(out.substr(at, 2), "\r\n");
            at += 2;
        }
        EXPECT_EQ(out.substr(at), "\r\n\r\n");
        EXPECT_TRUE(sawEndOfText);
    }
}

}  // namespace
}  // namespace orvex::simulator
