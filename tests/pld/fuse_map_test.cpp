/*
 * Pins down the fuse checksum, the hexadecimal text it is shown in, and the bounds and copying of
 * the fuse map. The checksum adds up the map in bytes of eight fuses, the lowest fuse as bit 0,
 * and keeps 16 bits of the sum. The number of fuses to add is passed separately from the map, so
 * the cases also cover counts below and above its size.
 */
#include "pld/fuse_map.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvex::pld {
namespace {

TEST(FuseChecksum, AllOnesMapsOfTheDeviceSizes) {
    struct Case {
        std::size_t fuses;
        const char* text;
    };
    // 2696 fuses are 337 full bytes: 337 * 255 = 85935, less 65536 is 20399, or 4FAF. 22103 leaves
    // seven fuses over, which add 7F.
    for (const Case& c : {Case{2696, "4FAF"}, Case{5828, "D537"}, Case{14088, "DA1F"}, Case{22103, "BFB5"}}) {
        FuseMap map(c.fuses);
        map.Fill(true);
        EXPECT_EQ(HexWord(FuseChecksum(map, c.fuses)), c.text) << c.fuses;
    }
}

TEST(FuseChecksum, WeighsEachFuseByItsBitInAByte) {
    FuseMap map(64);
    EXPECT_EQ(HexWord(FuseChecksum(map, 64)), "0000");
    map.Fill(0, 8, true);
    EXPECT_EQ(HexWord(FuseChecksum(map, 64)), "00FF");
    map.Fill(false);
    map.Set(8, true);
    EXPECT_EQ(HexWord(FuseChecksum(map, 64)), "0001");
    map.Set(15, true);
    // Fuse 8 is bit 0 of the second byte and fuse 15 its bit 7: 1 + 128 = 0x81.
    EXPECT_EQ(FuseChecksum(map, 64), 0x81);
    EXPECT_EQ(FuseChecksum(map, 0), 0);
    EXPECT_EQ(FuseChecksum(map, 9), 1) << "QF limits the sum";
}

TEST(FuseChecksum, QfBeyondTheMapStopsAtItsEnd) {
    FuseMap map(10);
    map.Fill(true);
    EXPECT_EQ(FuseChecksum(map, 30000), FuseChecksum(map, 10));
    EXPECT_EQ(FuseChecksum(FuseMap{}, 65535), 0);
}

TEST(FuseChecksum, WrapsAtSixteenBits) {
    // A byte of ones adds 255: 257 of them make FFFF, one more wraps to 00FE.
    FuseMap map(258 * 8);
    map.Fill(true);
    EXPECT_EQ(FuseChecksum(map, 257 * 8), 0xFFFF);
    EXPECT_EQ(FuseChecksum(map, 258 * 8), 0x00FE);
}

TEST(HexText, DigitsAndWords) {
    EXPECT_EQ(HexDigit(0), '0');
    EXPECT_EQ(HexDigit(9), '9');
    EXPECT_EQ(HexDigit(10), 'A');
    EXPECT_EQ(HexDigit(15), 'F');
    EXPECT_EQ(HexDigit(16), '\0');
    EXPECT_EQ(HexWord(0x00FF), "00FF");
    EXPECT_EQ(HexWord(0xBFB5), "BFB5");
    EXPECT_EQ(HexWord(0), "0000");
}

TEST(FuseMap, ValueSemanticsAndBounds) {
    FuseMap a(100);
    a.Set(99, true);
    FuseMap b = a;
    EXPECT_EQ(a, b);
    b.Set(99, false);
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.Get(99));
    EXPECT_THROW(a.Get(100), std::out_of_range);
    EXPECT_THROW(a.Set(100, true), std::out_of_range);
    // The range would end at 101, one past the map; ten fuses from 90 end exactly at it.
    EXPECT_THROW(a.Fill(90, 11, true), std::out_of_range);
    a.Fill(90, 10, true);
    EXPECT_TRUE(a.Get(90));
    EXPECT_FALSE(a.Get(89));
}

}  // namespace
}  // namespace orvex::pld
