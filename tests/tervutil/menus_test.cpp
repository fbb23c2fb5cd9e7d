// TERV's target menus: every letter names a device the suite knows, at its vector width and fuse count.
#include "tervutil/menus.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace orvex::tervutil {
namespace {

TEST(TargetMenus, EveryRowHasTheWidthAndFusesOfItsDevice) {
    // Width comes first here, then fuses, the order in which TargetSize is filled.
    const std::map<std::string, TargetSize> sizes{
        {"14MX6", {20, 2696}},  {"26MX6", {24, 3289}},   {"24NK12", {24, 4088}},
        {"26MX12", {24, 5828}}, {"26MX12L", {24, 5873}}, {"461", {20, 1842}},
        {"463", {24, 2178}},    {"561", {20, 2378}},     {"563", {24, 2714}}};
    for (const auto rows : {TargetMenuRows(), OptimizationMenuRows()}) {
        for (const TargetRow& row : rows) {
            const auto expected = sizes.find(std::string(row.code));
            // This has to be an assertion that ends the test, because the lines below dereference
            // the iterator.
            ASSERT_NE(expected, sizes.end()) << row.key;
            const TargetSize size = SizeOf(row);
            EXPECT_EQ(size.vectorWidth, expected->second.vectorWidth) << row.key << " " << row.code;
            EXPECT_EQ(size.fuseCount, expected->second.fuseCount) << row.key << " " << row.code;
        }
    }
    // Twelve rows share nine known codes, so some devices stand under more than one letter. Adding
    // or removing a menu row means changing these counts too.
    EXPECT_EQ(TargetMenuRows().size(), 12u);
    EXPECT_EQ(OptimizationMenuRows().size(), 7u);
}

}  // namespace
}  // namespace orvex::tervutil
