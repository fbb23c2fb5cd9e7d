// The bytes one programmed byte puts on the line, for each family, written out by hand as
// (value, register) pairs from the register table and each family's write sequence.
#include <gtest/gtest.h>

#include "bench.h"
#include "takto/engine/driver.h"

namespace orvex::takto::test {
namespace {

using Pairs = std::vector<std::pair<std::uint8_t, std::uint8_t>>;

Pairs Repeat(std::pair<std::uint8_t, std::uint8_t> pair, int count) {
    return Pairs(static_cast<std::size_t>(count), pair);
}

Pairs Join(std::initializer_list<Pairs> parts) {
    Pairs all;
    for (const Pairs& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

std::vector<std::uint8_t> Bytes(const Pairs& pairs) {
    std::vector<std::uint8_t> bytes;
    for (auto [value, reg] : pairs)
        bytes.insert(bytes.end(), {value, reg});
    return bytes;
}

std::vector<std::uint8_t> Trace(DriverFamily family, const CellByte& cell, std::uint8_t data) {
    hardware::Hvn2Programmer programmer;
    ModelLine line(programmer);
    RecordingConsole console;
    Link link(line, console);
    EXPECT_TRUE(link.Setup());
    MakeDriver(family, link, {5000, 5000, 12000, 15000})->WriteOne(cell, data);
    return line.sent;
}

TEST(TaktoWire, Mx6ByteWrite) {
    // Group 0 (address 8), input line 0 (address 1), data 5Ah sent inverted as A5h.
    const Pairs expected = Join({
        {{0x86, 0x00}, {0xC0, 0x43}, {0x7F, 0x44}},
        {{0x00, 0x04}, {0x80, 0x03}, {0x00, 0x04}, {0xC0, 0x03}},  // line address, then pin 31 high
        {{0x52, 0x04}, {0xC0, 0x03}},                              // A5h with pin 31 still high
        {{0x03, 0x82}, {0x40, 0x83}, {0x03, 0x82}, {0x4D, 0x83}, {0x03, 0x82}, {0x5A, 0x83},
         {0x03, 0x82}, {0x66, 0x83}, {0x03, 0x82}, {0x73, 0x83}, {0x03, 0x82}, {0x80, 0x83},
         {0x03, 0x82}, {0x8D, 0x83}, {0x03, 0x82}, {0x99, 0x83}, {0x03, 0x82}, {0xA6, 0x83},
         {0x03, 0x82}, {0xB3, 0x83}, {0x03, 0x82}, {0xC0, 0x83}},  // pin 4 from 5 V to 15 V in 1 V steps
        {{0x52, 0x04}, {0x80, 0x03}},                              // pin 31 low
        {{0x8E, 0x00}, {0x03, 0x82}, {0x00, 0x83}, {0x86, 0x00}},
        {{0xFF, 0x40}, {0x01, 0x41}, {0x40, 0x43}, {0x00, 0x44}},
    });
    EXPECT_EQ(Trace(DriverFamily::Mx6, CellByte{.row = 0, .column = 0}, 0x5A), Bytes(expected));
}

TEST(TaktoWire, Mx12ByteWrite) {
    // Row 5: bits 0-1 on port 0 bits 6-7, bits 2-4 on port 1; column 7: bit 0 on port 3 bit 7.
    const Pairs expected{{0x46, 0x00}, {0x01, 0x01}, {0x80, 0x43}, {0x7F, 0x44}, {0x80, 0x03}, {0x03, 0x04},
                         {0x66, 0x00}, {0x2D, 0x04}, {0x00, 0x03}, {0x6E, 0x00}, {0x46, 0x00}, {0xFF, 0x40},
                         {0x07, 0x41}, {0x00, 0x42}, {0x00, 0x43}, {0x00, 0x44}};
    EXPECT_EQ(Trace(DriverFamily::Mx12, CellByte{.row = 5, .column = 7}, 0x5A), Bytes(expected));
}

TEST(TaktoWire, Vx5312ByteWrite) {
    // Row code 5 in write mode: port 0 = 06h | 40h (code bit 0), port 1 = code bits 2-3.
    const Pairs expected = Join({
        {{0x46, 0x00}, {0x01, 0x01}},
        {{0x90, 0x43}, {0x7F, 0x44}, {0x04, 0x04}, {0x80, 0x03}, {0x04, 0x04}, {0x90, 0x03}},  // column 9
                                                                                               // latched
        {{0x2D, 0x04}, {0x10, 0x03}, {0x46, 0x00}},
        Repeat({0x4E, 0x00}, 30),
        {{0x46, 0x00}, {0x00, 0x03}, {0x10, 0x43}, {0x00, 0x44}},
    });
    EXPECT_EQ(Trace(DriverFamily::Vx5312, CellByte{.row = 5, .column = 9}, 0x5A), Bytes(expected));
}

TEST(TaktoWire, Vx5416ByteWrite) {
    // Row 3 on port 1; column 25h: 5 on port 3 bits 4-7, 2 on port 4 bits 1-3; data 5Ah likewise.
    const Pairs expected = Join({
        {{0xBF, 0x40}, {0x3F, 0x41}, {0x00, 0x42}, {0xF0, 0x43}, {0x1E, 0x44}},
        {{0x03, 0x01}, {0x50, 0x03}, {0x04, 0x04}, {0x26, 0x00}, {0x0A, 0x04}, {0xA0, 0x03}},
        Repeat({0x2E, 0x00}, 300),
        {{0x26, 0x00}, {0x06, 0x00}, {0xBF, 0x40}, {0x3F, 0x41}, {0x00, 0x42}, {0x00, 0x43}, {0x00, 0x44}},
    });
    EXPECT_EQ(Trace(DriverFamily::Vx5416, CellByte{.row = 3, .column = 0x25}, 0x5A), Bytes(expected));
}

TEST(TaktoWire, Vx5420ByteWrite) {
    // OR plane, row 5, column 33h: port 1 = 33h | 80h (row bit 0), port 2 = 2 (row bits 1-3) | 20h.
    const Pairs expected = Join({
        {{0x3F, 0x40}, {0xFF, 0x41}, {0x77, 0x42}, {0x00, 0x43}, {0x00, 0x44}},
        {{0xB3, 0x01}, {0x22, 0x02}, {0x32, 0x02}, {0x5A, 0x01}},
        Repeat({0x0E, 0x00}, 300),
        {{0x06, 0x00}, {0x22, 0x02}, {0x3F, 0x40}, {0x00, 0x41}, {0x77, 0x42}, {0x00, 0x43}, {0x00, 0x44}},
    });
    EXPECT_EQ(Trace(DriverFamily::Vx5420, CellByte{.row = 5, .column = 0x33, .area = 0x20}, 0x5A),
              Bytes(expected));
}

}  // namespace
}  // namespace orvex::takto::test
