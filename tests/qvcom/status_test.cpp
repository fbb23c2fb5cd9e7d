// The design status counted from JEDEC files built by hand.
#include "qvcom/status.h"

#include <gtest/gtest.h>

namespace orvex::qvcom {
namespace {

std::string Jedec(int pins, const std::string& fuses) {
    return "\x02\r\nQVCOM design*\r\nQP" + std::to_string(pins) + "*\r\nQF" + std::to_string(fuses.size()) +
           "*\r\nL00000 " + fuses + "*\r\nC1234*\r\n\x03";
}

TEST(DesignStatus, Vx5416WithOnlyPclkA) {
    std::string fuses(8488, '0');
    fuses[0] = '1';            // row 0 is in use
    fuses[5 * 126 + 1] = '1';  // so is row 5
    fuses[8216] = '1';         // global row 66: PCLKA
    auto status = ReadDesignStatus(Jedec(28, fuses), "VX5416");
    EXPECT_EQ(status.count, 62);        // empty rows: 64 - 2
    EXPECT_EQ(status.texts[0], "Yes");  // PClkA
    EXPECT_EQ(status.texts[1], "No");   // PClkB
    EXPECT_EQ(status.texts[3], "No");
    EXPECT_EQ(status.pins, 28);
    EXPECT_EQ(status.fuses, 8488);
    EXPECT_EQ(status.checksum, "1234");
    fuses[8216] = '0';
    fuses[8141] = '1';  // global row 65: PCLKB
    status = ReadDesignStatus(Jedec(28, fuses), "VX5416");
    EXPECT_EQ(status.texts[0], "No");
    EXPECT_EQ(status.texts[1], "Yes");
}

TEST(DesignStatus, VxCountsAndRanges) {
    auto status = ReadDesignStatus(Jedec(24, std::string(14088, '0')), "VX5312");
    EXPECT_EQ(status.count, 80);
    std::string big(22103, '0');
    big[248] = '1';              // OR array 1, first row
    big[10808 + 176 * 2] = '1';  // an OR array 2 row
    big[21616] = '1';            // PCLKC
    status = ReadDesignStatus(Jedec(44, big), "VX5420");
    EXPECT_EQ(status.orArray1, 59);
    EXPECT_EQ(status.orArray2, 59);
    EXPECT_EQ(status.texts[2], "Yes");
    EXPECT_EQ(status.texts[0], "No");
    status = ReadDesignStatus("*L99999 0101*V0 01*", "VX5312");
    EXPECT_EQ(status.problems.size(), 2u);
}

TEST(DesignStatus, TervLiveRowsAndSpecialRows) {
    std::string fuses(5828, '1');
    std::string live;
    for (int i = 0; i < 22; ++i)
        live += "01";
    fuses.replace(44, 44, live);                      // row 1 (the first tested)
    fuses.replace(44 * 5, 44, live);                  // another row
    fuses.replace(44 * 7, 44, std::string(44, '0'));  // both fuses of every pair at 0: not live
    fuses.replace(5764, 44, live);                    // preset row
    auto status = ReadDesignStatus(Jedec(24, fuses), "TERV26MX12");
    EXPECT_EQ(status.count, 3);  // two live rows + 1
    EXPECT_EQ(status.texts[0], "130");
    EXPECT_EQ(status.texts[1], "Yes");
    EXPECT_EQ(status.texts[2], "No");  // row 0 is all 1: no pair with one fuse at 0
    EXPECT_TRUE(LiveTermRow(std::vector<char>{0, 1, 1, 1}, 0, 4));
    EXPECT_FALSE(LiveTermRow(std::vector<char>{0, 1, 0, 0}, 0, 4));
    EXPECT_FALSE(LiveTermRow(std::vector<char>{1, 1, 1, 1}, 0, 4));
}

}  // namespace
}  // namespace orvex::qvcom
