// The settings file and print-selection files: round trips, the .PR backup, bad values and a failed save.
#include "documenter/settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/support.h"

namespace orvex::documenter {
namespace {

// Batch mode is switched off and flags are set at low and high indexes, so a round trip that drops
// a field or shifts a flag shows up as a difference.
PrintSelections Sample() {
    PrintSelections s;
    s.batchMode = false;
    s.jedec = true;
    s.waveform = 5;
    s.cells = 13;
    s.global = 16;
    s.cellFlags[0] = s.cellFlags[38] = true;
    s.pageFlags[2] = s.pageFlags[99] = true;
    s.singleItem = 7;
    return s;
}

// Compares the two by their file text, so a field that the file does not hold plays no part in the
// result.
bool Same(const PrintSelections& a, const PrintSelections& b) {
    return FormatPrtFile(a) == FormatPrtFile(b);
}

TEST(DocSettings, PrtFileRoundTripAndBadValues) {
    const std::string text = FormatPrtFile(Sample());
    EXPECT_TRUE(Same(ParsePrtFile(text), Sample()));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12);
    // Nine lines stand where a full file has twelve, and they end in 7, 14 and x. The waveform,
    // cells and global choices must come back as 0, which is no choice, and not as the defaults of
    // a new PrintSelections.
    const PrintSelections bad = ParsePrtFile("1\r\n1\r\n1\r\n0\r\n0\r\n0\r\n7\r\n14\r\nx\r\n");
    EXPECT_EQ(bad.waveform, 0);
    EXPECT_EQ(bad.cells, 0);
    EXPECT_EQ(bad.global, 0);
    EXPECT_EQ(bad.singleItem, 0);
    EXPECT_FALSE(bad.cellFlags[0]);
}

TEST(DocSettings, SavingKeepsTheOldVersionAsPrAndAFailedSaveLosesNothing) {
    test::ScratchDir dir;
    std::filesystem::create_directories(dir / "work");
    auto files = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    ASSERT_TRUE(files);
    PrintSelections first = Sample();
    // SavePrtFile returns an error text or nothing, so false here means that the save worked.
    ASSERT_FALSE(SavePrtFile(*files, "X.PRT", first));
    PrintSelections second = first;
    second.jedec = false;
    ASSERT_FALSE(SavePrtFile(*files, "X.PRT", second));
    EXPECT_EQ(test::ReadFile(dir / "work" / "x.pr"), FormatPrtFile(first));
    EXPECT_EQ(test::ReadFile(dir / "work" / "x.prt"), FormatPrtFile(second));
    // The name saved to is now the backup's own; the file must still end up holding the text just
    // given.
    ASSERT_FALSE(SavePrtFile(*files, "X.PR", first));
    EXPECT_EQ(test::ReadFile(dir / "work" / "x.pr"), FormatPrtFile(first));

    const std::optional<std::string> failed = SavePrtFile(*files, "NODIR\\X.PRT", first);
    ASSERT_TRUE(failed);
    EXPECT_EQ(*failed, "Error! Could not open file NODIR\\X.PRT");
    EXPECT_EQ(test::ReadFile(dir / "work" / "x.prt"), FormatPrtFile(second));
}

TEST(DocSettings, SettingsFileRoundTripAndMarkers) {
    DocSettings s;
    s.workingDir = "C:\\DESIGNS";
    s.printer = "PostScript";
    s.port = {"COM2", "9600", "8", "1", "NONE"};
    s.printToFile = true;
    const std::string text = FormatDocSettings(s);
    const std::optional<DocSettings> back = ParseDocSettings(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(FormatDocSettings(*back), text);
    std::string broken = text;
    // One character near the end is altered, then the first one is dropped. In both cases the
    // parser must give back nothing at all, not a partly filled set.
    broken[broken.size() - 3] = 'X';
    EXPECT_FALSE(ParseDocSettings(broken));
    EXPECT_FALSE(ParseDocSettings(text.substr(1)));
}

TEST(DocSettings, PrintStateFromPrinterName) {
    EXPECT_EQ(DerivePrintState("PostScript", "2400").printerType, 5);
    EXPECT_EQ(DerivePrintState("PostScript", "2400").formatChoice, 4);
    EXPECT_EQ(DerivePrintState("PostScript", "2400").baudChoice, 6);
    EXPECT_EQ(DerivePrintState("HPLaser Ser", "9600").formatChoice, 3);
    EXPECT_EQ(DerivePrintState("Epson", "9600").baudChoice, 0);
    EXPECT_EQ(DerivePrintState("EPSON", "-").printerType, 0);
}

}  // namespace
}  // namespace orvex::documenter
