// The vector file: its lines as both operations read them, round trips, the older form, bad and cut
// files, the vector limit, and the write with its backup.
#include <gtest/gtest.h>

#include "common/waves/cfg_file.h"
#include "common/waves/sample_waves.h"
#include "support/support.h"

namespace orvex::common {
namespace {

using test::SampleWaves;

TEST(CfgFile, LinesAsTheDocumenterReadsThem) {
    const std::string text = CfgText(SampleWaves(), "TERV26MX12");
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits only at CR LF and keeps zero bytes inside a line; text after the last line end is not
    // collected, so the count below also needs the final line to be ended.
    for (std::size_t at; (at = text.find("\r\n", start)) != std::string::npos; start = at + 2)
        lines.push_back(text.substr(start, at - start));
    // Three header lines, two lines (name and pin) for each of 100 rows, one line per vector and
    // four per note. The first vector is therefore at index 203 and the first note at 207.
    ASSERT_EQ(lines.size(), 3U + 200U + 4U + 8U);
    EXPECT_EQ(lines[0], "TERV26MX12");
    EXPECT_EQ(lines[1], "4");
    EXPECT_EQ(lines[2], "33");
    EXPECT_EQ(lines[3], "CLK");
    EXPECT_EQ(lines[6], "P23");
    EXPECT_EQ(lines[203].size(), 201U) << "200 bytes and the number, from line 204";
    EXPECT_EQ(lines[203].substr(0, 2), "CH");
    EXPECT_EQ(lines[203][100], '\0') << "marks are raw bytes";
    EXPECT_EQ(lines[204][101], 'H');
    // A vector line holds 100 state bytes, 100 mark bytes and the vector's number. The empty
    // vector has blanks for states but zero bytes for marks.
    EXPECT_EQ(lines[206], std::string(200, ' ').replace(100, 100, std::string(100, '\0')) + "4");
    EXPECT_EQ(lines[207], "second");
    EXPECT_EQ(lines[208], "40");
}

TEST(CfgFile, TwoLoadsRestoreTheNoteOrder) {
    const Waves sample = SampleWaves();
    Waves once;
    ClearWaves(once);
    const CfgParse read = ParseCfgText(CfgText(sample, "TERV26MX12"), once);
    ASSERT_EQ(read.outcome, CfgRead::Read);
    EXPECT_EQ(read.deviceName, "TERV26MX12");
    EXPECT_EQ(once.vectors, sample.vectors);
    EXPECT_EQ(once.waveLast, 33);
    EXPECT_EQ(once.table[1].name, "Q");
    // One load turns the order of the notes round, so `second`, written first, is now last; the
    // second load turns it back, and only then does the text match the sample's.
    EXPECT_EQ(once.notes.front().text, "first note");
    Waves twice;
    ASSERT_EQ(ParseCfgText(CfgText(once, "TERV26MX12"), twice).outcome, CfgRead::Read);
    EXPECT_EQ(twice.notes, sample.notes);
    EXPECT_EQ(CfgText(twice, "TERV26MX12"), CfgText(sample, "TERV26MX12"));
}

TEST(CfgFile, OlderFormAndTheBareCode) {
    Waves waves;
    std::string body;
    for (int r = 0; r < 100; ++r)
        body += "Note    \r\n   \r\n";
    // The older form has no name line: it begins with the vector count and the last wave, and the
    // name is then reported as VX5312.
    ASSERT_EQ(ParseCfgText("0\r\n30\r\n" + body, waves).outcome, CfgRead::Read);
    ASSERT_EQ(ParseCfgText("1\r\n30\r\n" + body, waves).outcome, CfgRead::Failed)
        << "an older file of one vector lacks its line";
    EXPECT_EQ(ParseCfgText("0\r\n30\r\n" + body, waves).deviceName, "VX5312");
    // Followed by two more number lines, a first line of digits is taken as the device name and
    // not as the vector count.
    const CfgParse bare = ParseCfgText("5312\r\n0\r\n30\r\n" + body, waves);
    EXPECT_EQ(bare.outcome, CfgRead::Read);
    EXPECT_EQ(bare.deviceName, "5312");
    std::string lf = "TERV14MX6\n0\n30\n" + body;
    std::erase(lf, '\r');
    EXPECT_EQ(ParseCfgText(lf, waves).outcome, CfgRead::Read) << "lone LF line ends";
}

TEST(CfgFile, CutShortOrBadKeepsTheWholeRecordsRead) {
    const std::string text = CfgText(SampleWaves(), "TERV26MX12");
    std::string badNote = text;
    // Puts the first note at vector 400, which is out of range. The six bytes replaced include
    // both line ends, so no other 40 can match.
    badNote.replace(badNote.find("\r\n40\r\n"), 6, "\r\n400\r\n");
    struct Case {
        std::string text;
        bool rowsRead;
        std::size_t vectors, notes;
    };
    // Reading stops at the first incomplete or bad record and keeps those before it. A cut 150
    // bytes into the first vector line leaves no vectors; a second note with three of its four
    // lines leaves one note; a bad first note leaves none, although a good one follows.
    const Case cases[] = {
        {"", false, 0, 0},
        {text.substr(0, 20), false, 0, 0},
        {text.substr(0, text.find("CH") + 150), true, 0, 0},
        {text.substr(0, text.find("second")) + "note\r\n1\r\n", true, 4, 0},
        {text.substr(0, text.find("first note")) + "x\r\n41\r\n1\r\n", true, 4, 1},
        {badNote, true, 4, 0},
        {"TERV26MX12\r\n-4\r\n30\r\n", false, 0, 0},
        {"TERV26MX12\r\n1\r\n100\r\n", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        Waves waves = SampleWaves();
        // A marker in a row that the sample leaves as a note row: it survives unless the whole
        // table was taken over from the text.
        waves.table[5] = {"KEEP", "P5", "P5"};
        const CfgParse read = ParseCfgText(c.text, waves);
        EXPECT_EQ(read.outcome, CfgRead::Failed);
        EXPECT_EQ(read.rowsRead, c.rowsRead);
        EXPECT_EQ(waves.table[5].name, c.rowsRead ? std::string(kNoteName) : "KEEP")
            << "the rows change only when all were read";
        if (c.rowsRead) {
            EXPECT_EQ(waves.vectors.size(), c.vectors);
            EXPECT_EQ(waves.notes.size(), c.notes);
        }
    }
}

TEST(CfgFile, TruncatedToTheLimit) {
    Waves sample = SampleWaves();
    Waves waves;
    // The sample has four vectors. With room for three, the first two are kept, the third place
    // becomes the blank one, and the outcome is still `Read`, so a caller must look at
    // `truncated`.
    waves.vectorLimit = 3;
    const CfgParse read = ParseCfgText(CfgText(sample, "A"), waves);
    EXPECT_EQ(read.outcome, CfgRead::Read);
    EXPECT_TRUE(read.truncated);
    ASSERT_EQ(waves.VectorCount(), 3);
    EXPECT_EQ(waves.vectors[1], sample.vectors[1]);
    EXPECT_EQ(waves.vectors[2], VectorRecord()) << "a blank trailing vector follows";
    // The notes come after all vector lines in the text, so the lines of the dropped vectors must
    // still be passed over to reach them.
    EXPECT_EQ(waves.notes.size(), 2U);
}

TEST(CfgFile, SavedWithABackupAndAFailedSaveKeepsTheFile) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    ASSERT_TRUE(SaveCfgFile(*files, "D.CFG", SampleWaves(), "TERV26MX12"));
    Waves changed = SampleWaves();
    changed.waveLast = 40;
    ASSERT_TRUE(SaveCfgFile(*files, "D.CFG", changed, "TERV26MX12"));
    // The second save keeps the previous content under the backup name, which is the file's name
    // without the last letter of its extension.
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.cf"), CfgText(SampleWaves(), "TERV26MX12"));
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.cfg"), CfgText(changed, "TERV26MX12"));
    EXPECT_EQ(CfgFileDevice(*files, "D.CFG"), "TERV26MX12");

    Waves read;
    ASSERT_EQ(LoadCfgFile(*files, "D.CFG", read).outcome, CfgRead::Read);
    EXPECT_EQ(read.waveLast, 40);
    // Differs from the 40 in the file and from the sample's 33, so a load that touched the waves
    // would show.
    read.waveLast = 50;
    EXPECT_EQ(LoadCfgFile(*files, "NONE.CFG", read).outcome, CfgRead::Missing);
    EXPECT_EQ(read.waveLast, 50) << "a missing file changes nothing";
    EXPECT_EQ(CfgFileDevice(*files, "NONE.CFG"), std::nullopt);

    // The directory does not exist, so the save fails, and the file saved earlier must still hold
    // the changed waves.
    EXPECT_FALSE(SaveCfgFile(*files, "NODIR\\D.CFG", SampleWaves(), "TERV26MX12"));
    EXPECT_EQ(test::ReadFile(dir / "work" / "d.cfg"), CfgText(changed, "TERV26MX12"));
    EXPECT_EQ(CfgBackupName("A.CF"), std::nullopt);
    EXPECT_EQ(CfgBackupName("A.CFG"), "A.CF");
}

}  // namespace
}  // namespace orvex::common
