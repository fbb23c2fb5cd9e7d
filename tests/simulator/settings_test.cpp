// QVSIM.SAV: 35 lines, a round trip through the file, and short or bad files counting as missing.
#include <gtest/gtest.h>

#include "common/files/system_dir.h"
#include "simulator/engine/settings.h"
#include "support/support.h"

namespace orvex::simulator {
namespace {

namespace field = common::field;

// Saved settings go to a list of text lines and back, first in memory and then through a real
// file. The tests start from SimStandaloneDefaults and change a few fields. They then check that
// SimSettingsLines puts each value on its fixed line and that ParseSimSettings restores it or
// refuses the list. The order of the lines is the file format, so moving one breaks files already
// saved.
TEST(SimSettings, ThirtyFiveLinesRoundTrip) {
    SimSettings settings;
    SimStandaloneDefaults(settings.block);
    settings.block.Set(field::kColourCount, 15);
    settings.block.Set(field::kWorkingDir, "C:\\DESIGNS");
    settings.block.Set(field::kPrinterPort[3], "8");
    settings.block.Set(field::kDeviceNumber, 7);
    settings.block.Set(field::kWaveLabelColumn, -1);
    settings.extra2 = 9;
    const std::vector<std::string> lines = SimSettingsLines(settings);
    ASSERT_EQ(lines.size(), 35U);
    EXPECT_EQ(lines[0], "15");
    EXPECT_EQ(lines[2], "*.CF*");
    EXPECT_EQ(lines[4], "C:\\DESIGNS");
    EXPECT_EQ(lines[5], "IBM");
    EXPECT_EQ(lines[8], "9");
    EXPECT_EQ(lines[16], "8");
    EXPECT_EQ(lines[27], "7");
    EXPECT_EQ(lines[28], "1");
    EXPECT_EQ(lines[30], "1");
    EXPECT_EQ(lines[34], "-1");

    SimSettings read;
    ASSERT_TRUE(ParseSimSettings(lines, read));
    // Comparing the lines again covers every saved field at once; extra2 lies outside the block
    // and gets its own check.
    EXPECT_EQ(SimSettingsLines(read), lines);
    EXPECT_EQ(read.extra2, 9);
}

TEST(SimSettings, DisplayOffAndBadFiles) {
    SimSettings settings;
    SimStandaloneDefaults(settings.block);
    std::vector<std::string> lines = SimSettingsLines(settings);
    lines[30] = "0";
    SimSettings read = settings;
    ASSERT_TRUE(ParseSimSettings(lines, read));
    EXPECT_EQ(read.block.Get(field::kSimulateDisplay), 0);
    lines[30] = "2";
    ASSERT_TRUE(ParseSimSettings(lines, read));
    // The display is already 0 from the parse before, so this shows that 2 does not turn it on.
    EXPECT_EQ(read.block.Get(field::kSimulateDisplay), 0) << "ON only for 1";

    SimSettings untouched = settings;
    std::vector<std::string> bad = SimSettingsLines(settings);
    // The list still has 35 lines here, so the refusal comes from the text of this one line.
    bad[9] = "VGA";
    EXPECT_FALSE(ParseSimSettings(bad, untouched));
    bad.resize(34);
    EXPECT_FALSE(ParseSimSettings(bad, untouched));
    // A refused list leaves the block as it was, so a caller keeps its defaults.
    EXPECT_EQ(untouched.block, settings.block);
}

TEST(SimSettings, ThroughTheSystemDirectory) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    std::filesystem::create_directories(dir / "sys");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    auto dirs = common::FindSuiteDirectories(*files, (dir / "sys").string());
    ASSERT_TRUE(dirs);
    SimSettings settings;
    SimStandaloneDefaults(settings.block);
    settings.block.Set(field::kSystemDir, dirs->system);
    settings.block.Set(field::kStartDir, dirs->start);
    settings.block.Set(field::kWorkingDir, "C:\\NOWHERE\\AT\\ALL");
    // The copy carries the system directory along, which decides where the file is looked for.
    SimSettings read = settings;
    EXPECT_FALSE(ReadSimSettings(*files, read)) << "no file yet";
    ASSERT_TRUE(WriteSimSettings(*files, settings));
    EXPECT_TRUE(std::filesystem::exists(dir / "sys" / "qvsim.sav"));
    ASSERT_TRUE(ReadSimSettings(*files, read));
    EnterWorkingDirectory(*files, read.block);
    // The saved working directory does not exist, so the start directory takes its place in the
    // block.
    EXPECT_EQ(read.block.Get(field::kWorkingDir), dirs->start);
}

}  // namespace
}  // namespace orvex::simulator
