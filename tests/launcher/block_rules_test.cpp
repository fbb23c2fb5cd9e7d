// The launcher's rules for DeviceNumbers and design names, case by case.
#include "launcher/block_rules.h"

#include <gtest/gtest.h>

namespace orvex::launcher {
namespace {

using common::CommonBlock;
using common::Operation;
namespace f = common::field;

TEST(BlockRules, DeviceNumberBeforeEachStart) {
    struct Case {
        const char* name;
        Operation operation;
        int number;
    };
    // The number depends on the operation as well as the name: TERV26MX12 gives 6 for Document but
    // 0 for Program, and TERV24NK12 gives 5 for Document but 0 for Simulate. Names match exactly,
    // so vx5312 in small letters gives 0.
    for (const Case& c :
         {Case{"VX5312", Operation::Compile, 1},       Case{"VX5420", Operation::Simulate, 2},
          Case{"VX5416", Operation::Program, 3},       Case{"TERV26MX12L", Operation::Compile, 18},
          Case{"TERV26W12BL+", Operation::Compile, 9}, Case{"TERV461", Operation::Program, 0},
          Case{"TERV26MX12", Operation::Program, 0},   Case{"TERV26MX12", Operation::Document, 6},
          Case{"TERV24NK12", Operation::Document, 5},  Case{"TERV24NK12", Operation::Simulate, 0},
          Case{"TERV14MX6", Operation::Program, 4},    Case{"TERV26MX6", Operation::Simulate, 10},
          Case{"TERV24NK12B", Operation::Compile, 5},  Case{"TERV26MX12B+", Operation::Program, 7},
          Case{"TERV26W12BL", Operation::Document, 8}, Case{"TERV26MX12L", Operation::Document, 18},
          Case{"TERV461", Operation::Document, 0},     Case{"vx5312", Operation::Compile, 0},
          Case{"TERV26W12B", Operation::Compile, 0},   Case{"", Operation::Compile, 0}}) {
        CommonBlock block;
        // Starting from 77 proves that an unknown name has 0 written over the old number, rather
        // than the field being left as it was.
        block.Set(f::kDeviceNumber, 77);
        block.Set(f::kDeviceName, c.name);
        SetDeviceNumberFor(c.operation, block);
        EXPECT_EQ(block.Get(f::kDeviceNumber), c.number) << c.name;
    }
}

TEST(BlockRules, ProgrammerVariantOnlyBesideItsPlainName) {
    struct Case {
        const char* name;
        int number;
        const char* after;
    };
    // Three pairs change the name: 5 beside TERV24NK12, 6 beside TERV26MX12 and 7 beside
    // TERV26MX12L. The same number beside another name, or another number beside the same name,
    // leaves it alone, as does a name that already has its B.
    for (const Case& c : {Case{"TERV24NK12", 5, "TERV24NK12B"}, Case{"TERV26MX12", 6, "TERV26MX12B"},
                          Case{"TERV26MX12L", 7, "TERV26MX12B+"}, Case{"TERV26MX12", 5, "TERV26MX12"},
                          Case{"VX5312", 6, "VX5312"}, Case{"TERV26MX12L", 18, "TERV26MX12L"},
                          Case{"TERV26W12BL", 9, "TERV26W12BL"}, Case{"terv26mx12", 6, "terv26mx12"},
                          Case{"TERV26MX12B", 6, "TERV26MX12B"}, Case{"TERV26MX12L", 6, "TERV26MX12L"}}) {
        CommonBlock block;
        block.Set(f::kDeviceName, c.name);
        block.Set(f::kDeviceNumber, static_cast<std::uint8_t>(c.number));
        TakeProgrammerVariant(block);
        EXPECT_EQ(block.Get(f::kDeviceName), c.after) << c.name << " " << c.number;
    }
}

TEST(BlockRules, StringsAreClampedToTheirFields) {
    CommonBlock block;
    // The design name has its length byte at 258 and twelve characters at 259 to 270, which makes
    // 271 the first byte past it.
    block.bytes()[271] = 0x5A;
    block.Set(f::kDesignName, "A_VERY_LONG_NAME.DSN");
    EXPECT_EQ(block.Get(f::kDesignName), "A_VERY_LONG_");
    EXPECT_EQ(block.bytes()[271], 0x5A);  // the byte after the field is untouched
    // A and B go to 259 and 260, so 261 would still hold the V of the longer name if the rest were
    // not cleared.
    block.Set(f::kDesignName, "AB");
    EXPECT_EQ(block.bytes()[261], 0);            // nor is the rest of a shorter name left behind
    block.bytes()[f::kDeviceName.offset] = 200;  // a foreign length byte reads as the whole field
    EXPECT_EQ(block.Get(f::kDeviceName).size(), 20u);
    // A signed 16-bit value, low byte first: -2 is 0xFFFE, hence 0xFE at 24 and 0xFF at 25.
    block.Set(f::kMouseX, -2);
    EXPECT_EQ(block.Get(f::kMouseX), -2);
    EXPECT_EQ(block.bytes()[24], 0xFE);
    EXPECT_EQ(block.bytes()[25], 0xFF);
}

}  // namespace
}  // namespace orvex::launcher
