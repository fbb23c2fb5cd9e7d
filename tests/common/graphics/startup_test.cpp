// Start-up of the graphical screen: first-run dialogs, QVPGM.SAV written and read back, and the lines
// of every failure.
#include <gtest/gtest.h>

#include "common/graphics/pgm_settings.h"
#include "common/graphics/startup.h"
#include "files_fixture.h"
#include "fixture.h"

namespace orvex::common {
namespace {

namespace key = platform::key;
using orvex::test::ReadFile;
using orvex::test::WriteFile;
using test::FilesFixture;
using test::ToolkitFixture;

// Runs the graphical start-up against scripted keys and a scratch directory, then checks the
// returned failure, the block's fields and the screen height. StartRun holds the screens, settings
// and setup of one start, and its Start hands StartGraphics a reader that loads the saved settings
// into the caller's block. Keys and session changes must be in place before Start is called. The
// files outlive a StartRun, so a later run can read what an earlier one wrote, while a fresh run
// and block carry nothing else over.
struct StartRun {
    ToolkitFixture toolkit;
    platform::TextScreen text{*toolkit.session};
    PgmSettings settings;
    GraphicsSetup setup;

    std::optional<StartFailure> Start(FilesFixture& files, CommonBlock& block, bool chained = false) {
        GraphicsStartup startup{chained, [&] { return ReadPgmSettings(*files.files, block, settings); },
                                PgmFirstRunQuestions(), "QVPGM"};
        return StartGraphics(toolkit.ui, text, block, startup, setup);
    }
    int KeysLeft() { return toolkit.session->Lock()->keys.count; }
};

TEST(PgmSettings, FirstRunAsksAndWritesEighteenLinesSecondAsksNothingTruncatedAsksAgain) {
    FilesFixture files;
    {
        StartRun run;
        CommonBlock block = files.PgmBlock();
        // The x and the 3 choose nothing and are used up, the 1 picks the mode, and the three
        // Enters take the defaults: 15 colours, two mouse buttons and programmer type 1.
        run.toolkit.Keys({'x', '3', '1', key::kEnter, key::kEnter, key::kEnter});
        ASSERT_FALSE(run.Start(files, block).has_value());
        EXPECT_EQ(run.KeysLeft(), 0);
        EXPECT_EQ(run.toolkit.graphics.MaxY(), 349);
        EXPECT_EQ(block.Get(field::kGraphicsMode), 1);
        EXPECT_EQ(block.Get(field::kColourCount), 15);
        EXPECT_EQ(block.Get(field::kMouseButtons), 2);
        EXPECT_EQ(block.Get(field::kProgrammerType), 1);
        EXPECT_EQ(block.Get(field::kDelayCalibration), 9);
        ASSERT_TRUE(WritePgmSettings(*files.files, block, run.settings));
    }
    std::string written = ReadFile(files.Work() / "qvpgm.sav");
    // The whole file is compared, so the order of the lines, the CR LF endings and the one after
    // the last line all count.
    std::string expected =
        "15\r\n0\r\n" + files.workDos +
        "\r\n1\r\n1\r\n9\r\n0\r\n0\r\nEPSON\r\nCOM1\r\n4800\r\n8\r\n1\r\nNONE\r\n2\r\n5312\r\n0\r\n0\r\n";
    EXPECT_EQ(written, expected);

    {
        StartRun run;
        CommonBlock block = files.PgmBlock();
        // These keys are bait: had a question been asked, the 2 would have picked the mode that is
        // 480 lines high. All four left and a MaxY of 349 show that the file alone decided.
        run.toolkit.Keys({'2', key::kEnter, key::kEnter, key::kEnter});
        ASSERT_FALSE(run.Start(files, block).has_value());
        EXPECT_EQ(run.KeysLeft(), 4);  // nothing asked
        EXPECT_EQ(run.toolkit.graphics.MaxY(), 349);
        EXPECT_EQ(block.Get(field::kColourCount), 15);
    }

    // Ten lines, a bad number, an empty file: each counts as no file.
    std::size_t tenth = 0;
    // Each round moves just past the next line end, so after ten rounds the cut keeps ten whole
    // lines, the last with its CR LF. The text is short but not broken within a line.
    for (int i = 0; i < 10; ++i)
        tenth = written.find("\r\n", tenth) + 2;
    std::string badNumber = expected;
    // Only the first line changes, from 15 to 1x, so a number with a valid start must still be
    // refused as a whole.
    badNumber.replace(0, 2, "1x");
    for (const std::string& contents : {written.substr(0, tenth), badNumber, std::string()}) {
        WriteFile(files.Work() / "qvpgm.sav", contents);
        StartRun run;
        CommonBlock block = files.PgmBlock();
        // These answers differ from what Enter gives: mode 2, one colour, three buttons and
        // programmer type 0. A value left from the damaged file or from a default would therefore
        // show.
        run.toolkit.Keys({'2', 'N', 'Y', 'N'});
        ASSERT_FALSE(run.Start(files, block).has_value());
        EXPECT_EQ(run.KeysLeft(), 0);
        EXPECT_EQ(run.toolkit.graphics.MaxY(), 479);
        EXPECT_EQ(block.Get(field::kColourCount), 1);
        EXPECT_EQ(block.Get(field::kMouseButtons), 3);
        EXPECT_EQ(block.Get(field::kProgrammerType), 0);
        EXPECT_EQ(block.Get(field::kDelayCalibration), 9);  // not calibrated after a No too
        EXPECT_EQ(block.Get(field::kGraphicsMode), 0 + 2);
    }
}

TEST(PgmSettings, VariantLineAndMissingWorkingDirectory) {
    FilesFixture files;
    CommonBlock block = files.PgmBlock();
    PgmSettings settings;
    // The directory goes into the block before the lines are made, so the file itself names a
    // place that does not exist.
    block.Set(field::kWorkingDir, "C:\\NO\\SUCH\\PLACE");
    auto lines = PgmSettingsLines(block, settings);
    // Index 16 is the seventeenth of the eighteen lines, the one that carries the variant flag.
    lines[16] = "1";
    ASSERT_TRUE(files.files->WriteText(JoinDosPath(files.workDos, "QVPGM.SAV"), lines));
    CommonBlock read = files.PgmBlock();
    ASSERT_TRUE(ReadPgmSettings(*files.files, read, settings));
    EXPECT_TRUE(settings.variant);
    EXPECT_EQ(read.Get(field::kWorkingDir), files.workDos);  // fell back to the start directory
    EXPECT_EQ(read.Get(field::kPrinterPort[1]), "LPT1:");
    lines[16] = "0";
    ASSERT_TRUE(files.files->WriteText(JoinDosPath(files.workDos, "QVPGM.SAV"), lines));
    // The same settings object still holds true from the first read, so this passes only if the
    // reader also clears the flag.
    ASSERT_TRUE(ReadPgmSettings(*files.files, read, settings));
    EXPECT_FALSE(settings.variant);
}

TEST(StartGraphics, FailuresGiveTheirLines) {
    FilesFixture files;
    {
        StartRun run;
        CommonBlock block = files.PgmBlock();
        // Esc at the mode question ends the start with a single empty line instead of an error
        // text, and the question can still be read on the text screen afterwards.
        run.toolkit.Keys({key::kEscape});
        auto failure = run.Start(files, block);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->lines, std::vector<std::string>{""});
        EXPECT_NE(run.text.Text().find("1  -  VGA Med (640 x 350)   <= Recommended by KRB"),
                  std::string::npos);
    }
    {
        StartRun run;
        // The adapter is changed after the fixture is built, so it is Start that meets the
        // unsupported one.
        run.toolkit.session->Lock()->adapter = static_cast<std::uint8_t>(platform::Adapter::Cga);
        CommonBlock block = files.PgmBlock();
        auto failure = run.Start(files, block);
        ASSERT_TRUE(failure.has_value());
        // The message is the second line. Reading it with at() makes a shorter list fail the test
        // by an exception instead of reading past the end.
        EXPECT_EQ(failure->lines.at(1),
                  "Error! Currently, ORVEX only supports EGA, VGA and Hercules Graphic Driver.");
    }
    {
        StartRun run;
        run.toolkit.session->Lock()->displayKind = static_cast<std::uint8_t>(platform::DisplayKind::Terminal);
        CommonBlock block = files.PgmBlock();
        auto failure = run.Start(files, block);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->lines.size(), 1u);
        EXPECT_NE(failure->lines[0].find("needs a window"), std::string::npos);
    }
    {
        // A chained start tests the launcher's driver and mode.
        StartRun run;
        CommonBlock block = files.PgmBlock();
        // A chained start takes driver and mode from the block, so they are set here instead of
        // being answered with keys.
        block.Set(field::kGraphicsDriver, 9);
        block.Set(field::kGraphicsMode, 6);
        auto failure = run.Start(files, block, true);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->lines.at(1),
                  "Initialize Graphics error. Please re-initialize ORVEX by typing \"INIT\".");
        // The same run and block are used again with only the mode changed from 6 to 2, so a
        // failed start must leave nothing behind that stops the next one.
        block.Set(field::kGraphicsMode, 2);
        EXPECT_FALSE(run.Start(files, block, true).has_value());
        EXPECT_EQ(run.KeysLeft(), 0);
    }
    {
        StartRun run;
        run.toolkit.session->Lock()->mouse.present = 0;
        CommonBlock block = files.PgmBlock();
        // Driver 7 with mode 0 is a usable pair, which leaves the missing mouse as the reason for
        // the failure.
        block.Set(field::kGraphicsDriver, 7);
        block.Set(field::kGraphicsMode, 0);
        auto failure = run.Start(files, block, true);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->lines.at(1), "Mouse device driver has not been loaded!");
    }
}

}  // namespace
}  // namespace orvex::common
