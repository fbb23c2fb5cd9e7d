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

}  // namespace
}  // namespace orvex::simulator
