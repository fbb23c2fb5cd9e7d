// Every chip geometry holds each fuse of its layout in exactly one cell bit, and a cell's absent
// bits read as 1 and ignore writes.
#include "hardware/chip_cells.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace orvex::hardware {
namespace {

TEST(ChipCells, EachFuseInOneCellBit) {
    for (const char* device :
         {"TERV561", "TERV563", "TERV26MX12L", "TERV14MX6", "VX5312", "VX5416", "VX5420"}) {
        const CellGeometry* geometry = GeometryOf(device);
        ASSERT_NE(geometry, nullptr) << device;
        std::size_t fuses = pld::LayoutOf(geometry->logicLayout).fuseCount;
        std::vector<int> seen(fuses, 0);
        std::set<std::tuple<int, int, int>> bits;
        for (const CellBit& bit : geometry->bits) {
            ASSERT_LT(bit.fuse, fuses) << device;
            ++seen[bit.fuse];
            EXPECT_TRUE(bits.insert({bit.column, bit.row, bit.bit}).second)
                << device << " cell bit used twice";
            if (geometry->securityCell) {
                bool security = bit.column == geometry->securityCell->column &&
                                bit.row == geometry->securityCell->row && bit.bit == geometry->securityBit;
                EXPECT_FALSE(security) << device << " the security bit holds fuse " << bit.fuse;
            }
        }
        for (std::size_t f = 0; f < fuses; ++f)
            ASSERT_EQ(seen[f], 1) << device << " fuse " << f;
    }
    // The small members are built as their larger partners.
    EXPECT_EQ(GeometryOf("TERV461"), GeometryOf("TERV561"));
    EXPECT_EQ(GeometryOf("TERV24NK12"), GeometryOf("TERV26MX12L"));
    EXPECT_EQ(GeometryOf("TERV26MX12B"), GeometryOf("TERV26MX12L"));
    EXPECT_EQ(GeometryOf("TERV26W12BL"), nullptr);
}

TEST(ChipCells, AbsentBitsReadAsOne) {
    CellArray cells(*GeometryOf("TERV26MX12L"));
    cells.SetAll(false);
    EXPECT_EQ(cells.Read({16, 0}), 0xF0);   // four bits of data in column 16
    EXPECT_EQ(cells.Read({17, 44}), 0xAA);  // the macrocell fuses on the even data pins
    EXPECT_EQ(cells.Read({5, 50}), 0xFF);   // no cell there
    cells.SetAll(true);
    cells.Clear({16, 0}, 0xFF);
    EXPECT_EQ(cells.Read({16, 0}), 0xF0);
    EXPECT_EQ(cells.Fuses().Size(), 5873u);
}

}  // namespace
}  // namespace orvex::hardware
