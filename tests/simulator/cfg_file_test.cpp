// The vector file as the Simulate operation reads it: the rows of a design reading its own file, and
// the messages of a bad file and of a failed write.
#include <gtest/gtest.h>

#include "common/waves/sample_waves.h"
#include "simulator/engine/cfg_file.h"
#include "support/support.h"

namespace orvex::simulator {
namespace {

using test::SampleWaves;

// The text names TERV14MX6 while the caller passes TERV26MX12, so the two devices differ and the
// result shows which one wins. Rows 0 and 1 are set beforehand and must survive the read; row 2 is
// left as cleared and must still be a note.
TEST(CfgFile, RemapKeepsTheDesignsNamesAndDevice) {
    Waves design;
    ClearWaves(design);
    design.table[0] = {"CLOCK", "P1", "P1"};
    design.table[1] = {"OUT", "P23", "P27"};
    const CfgReadResult read =
        ReadCfgText(CfgText(SampleWaves(), "TERV14MX6"), "D.CFG", true, "TERV26MX12", design);
    EXPECT_EQ(read.deviceName, "TERV26MX12") << "the launcher's device holds";
    EXPECT_EQ(design.table[0].name, "CLOCK");
    EXPECT_EQ(design.table[1].altPin, "P27");
    EXPECT_EQ(design.table[2].name, kNoteName);
}

TEST(CfgFile, CutShortOrBadKeepsTheWholeRecordsRead) {
    const std::string text = CfgText(SampleWaves(), "TERV26MX12");
    const std::size_t vectorLines = text.find("\r\n", text.find("\r\n", 0) + 2);
    struct Case {
        std::string text;
        std::size_t vectors;
    };
    // The replacement covers six characters, the two digits and both line ends, so only a field
    // that is exactly 40 on a line of its own is changed. The four vectors come before it and
    // stay.
    std::string badNote = text;
    badNote.replace(badNote.find("\r\n40\r\n"), 6, "\r\n400\r\n");
    // Each number is how many vectors remain after the failure. A cut in the early part of the
    // text leaves none, while damage in the notes leaves all four.
    const Case cases[] = {
        {text.substr(0, 20), 0},
        {text.substr(0, text.find("CH") + 150), 0},
        {text.substr(0, text.find("second")) + "note\r\n1\r\n", 4},
        {badNote, 4},
        {"TERV26MX12\r\n-4\r\n30\r\n", 0},
        {"TERV26MX12\r\n1\r\n100\r\n", 0},
        // Cut to its 20 characters, this device line would be written back as a vector count.
        {CfgText(SampleWaves(), std::string(20, '0') + "X"), 0},
    };
    (void)vectorLines;
    // Every case starts from cleared waves, so the vector count comes from that read alone.
    for (const Case& c : cases) {
        Waves waves;
        ClearWaves(waves);
        const CfgReadResult read = ReadCfgText(c.text, "D.CFG", false, "", waves);
        EXPECT_EQ(read.outcome, CfgRead::Failed);
        EXPECT_EQ(read.message, "Error reading file \"D.CFG\".");
        EXPECT_EQ(waves.vectors.size(), c.vectors);
    }
}

TEST(CfgFile, WrittenWithABackupAndAFailedWriteKeepsTheFile) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    std::string message;
    ASSERT_TRUE(WriteCfgFile(*files, "D.CFG", SampleWaves(), "TERV26MX12", message));
    // The second write needs different contents, or the backup and the new file could not be told
    // apart.
    Waves changed = SampleWaves();
    changed.waveLast = 40;
    ASSERT_TRUE(WriteCfgFile(*files, "D.CFG", changed, "TERV26MX12", message));
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.cf"), CfgText(SampleWaves(), "TERV26MX12"));
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.cfg"), CfgText(changed, "TERV26MX12"));

    Waves read;
    ASSERT_EQ(ReadCfgFile(*files, "D.CFG", false, "", read).outcome, CfgRead::Read);
    EXPECT_EQ(read.waveLast, 40);
    // A file that does not exist has its own outcome, apart from Failed, which stands for text
    // that cannot be read in full.
    EXPECT_EQ(ReadCfgFile(*files, "NONE.CFG", false, "", read).outcome, CfgRead::Missing);

    // Only the work directory was created, so the path through NODIR cannot be opened, and the
    // message must quote the name as the caller gave it.
    EXPECT_FALSE(WriteCfgFile(*files, "NODIR\\D.CFG", SampleWaves(), "TERV26MX12", message));
    EXPECT_EQ(message, "Error writing file \"NODIR\\D.CFG\". Please make sure disk is not full.");
    EXPECT_EQ(CfgFileNameFor("COUNTER.JED"), "COUNTER.CFG");
    EXPECT_EQ(CfgFileNameFor("COUNTER"), "COUNTER.CFG");
    // D.CFG is backed up as d.cf, so a file already ending in .CF would be its own backup; it gets
    // no backup name.
    EXPECT_EQ(CfgBackupName("A.CF"), std::nullopt);
}

}  // namespace
}  // namespace orvex::simulator
