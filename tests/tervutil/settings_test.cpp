// TERV.SAV: defaults, a round trip, variant folding and a bad number line.
#include "tervutil/settings.h"

#include <gtest/gtest.h>

namespace orvex::tervutil {
namespace {

TEST(TervSettings, DefaultsFillEveryLine) {
    TervSettings settings("C:\\WORK");
    const auto lines = settings.Lines("14MX6");
    ASSERT_EQ(lines.size(), kSettingsLines);
    EXPECT_EQ(lines[0], "0");
    EXPECT_EQ(lines[2], "600");
    EXPECT_EQ(lines[3], "601");
    EXPECT_EQ(lines[5], "5000");
    EXPECT_EQ(lines[6], "----");
    EXPECT_EQ(lines[9], "14MX6");
    EXPECT_EQ(lines[10], "A");
    EXPECT_EQ(lines[12], "OFF");
    EXPECT_EQ(lines[13], "ON");
    EXPECT_EQ(lines[21], "*.JE*");
    EXPECT_EQ(lines[22], "*.A*");
    // These numbers count from 1 as in the file, hence n - 1: indexes 23 to 25 hold the directory
    // given to the constructor.
    for (int n : {24, 25, 26})
        EXPECT_EQ(lines[n - 1], "C:\\WORK");
    EXPECT_EQ(lines[28], "LPT1");
    EXPECT_EQ(lines[34], "30");
}

TEST(TervSettings, RoundTripKeepsUnusedLines) {
    TervSettings first("C:\\");
    std::vector<std::string> lines = first.Lines("14MX6");
    lines[7] = "D:\\OTHER\\PATH.JED";
    lines[29] = "COM2";
    lines[16] = "OFF";
    lines[23] = "C:\\A DIRECTORY WITH A LONG NAME THAT IS WHOLE";
    TervSettings second("C:\\");
    second.Read(lines);
    // Passing lines[9] gives back the code that was read, so the whole list can be compared.
    EXPECT_EQ(second.Lines(lines[9]), lines);
}

TEST(TervSettings, BadNumberLeavesLaterLinesAtDefaults) {
    TervSettings settings("C:\\");
    std::vector<std::string> lines = settings.Lines("14MX6");
    lines[0] = "4";
    // Reading stops here: the 4 before it is kept, this line stays at 600, and the ON at index 12
    // is not taken over. Text counts lines from 1, so Text(3) is index 2.
    lines[2] = "x600";
    lines[12] = "ON";
    settings.Read(lines);
    EXPECT_EQ(settings.Text(1), "4");
    EXPECT_EQ(settings.Text(3), "600");
    EXPECT_EQ(settings.Text(line::kColour), "OFF");
}

TEST(TervSettings, VariantsFoldAndUnfold) {
    struct Case {
        const char* line;
        const char* code;
        bool b, bPlus;
    };
    // "B+" folds to the L code with both flags set, while a plain "B" is just cut off.
    for (const Case& c : {Case{"26MX12B+", "26MX12L", true, true}, Case{"26MX12B", "26MX12", true, false},
                          Case{"24NK12B", "24NK12", true, false}, Case{"26MX12L", "26MX12L", false, false},
                          Case{"14MX6", "14MX6", false, false}}) {
        const DeviceVariant v = FoldVariant(c.line);
        EXPECT_EQ(v.code, c.code);
        EXPECT_EQ(v.b, c.b);
        EXPECT_EQ(v.bPlus, c.bPlus);
        EXPECT_EQ(CodeWithVariant(v.code, v.b, v.bPlus), c.line);
    }
    // A part without variants ignores both flags.
    EXPECT_EQ(CodeWithVariant("14MX6", true, true), "14MX6");
}

}  // namespace
}  // namespace orvex::tervutil
