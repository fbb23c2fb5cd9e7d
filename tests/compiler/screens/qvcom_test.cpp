// QVCOM: error texts and settings tables, and scripted runs of the program: first-run questions and the
// settings file, editing a template and saving it under a new name, and a save that fails.
#include "compiler/screens/qvcom.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/support.h"

namespace orvex::qvcom {
namespace {

namespace fs = std::filesystem;

CompileError Error(int number, int line, std::string token = {}, std::string reducerText = {}) {
    CompileError error;
    error.set = true;
    error.number = number;
    error.line = line;
    error.token = std::move(token);
    error.reducerText = std::move(reducerText);
    return error;
}

// The token is cut to 20 characters, so A to T remain of the 26 letters, and the line number
// follows on a line of its own.
TEST(QvcomTables, ErrorLinesCutTokensAndWrapTheReducerText) {
    auto error = Error(23, 7, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    EXPECT_EQ(ErrorLines(error),
              (std::vector<std::string>{"Unknown signal => ABCDEFGHIJKLMNOPQRST", "Error on line 7"}));
    // A number with an empty text still gives two lines, so the place of the error stays in the
    // second.
    error = Error(39, 3);
    EXPECT_EQ(ErrorLines(error), (std::vector<std::string>{"", "Error on line 3"}));
    error = Error(41, 0, "X.JED");
    EXPECT_EQ(ErrorLines(error)[0], "Could not find \"X.JED\".");

    // Twelve short words that can break at spaces, then a run of 50 letters longer than a whole
    // line, which has to be cut in the middle.
    std::string text;
    for (int i = 0; i < 12; ++i)
        text += "word" + std::to_string(i) + " ";
    text += std::string(50, 'z');
    auto lines = WrapReducerText(text);
    std::string joined;
    for (const auto& line : lines) {
        EXPECT_LE(line.size(), 36u) << line;
        joined += line;
    }
    // Joining the lines gives the text back, so wrapping neither drops nor adds a character. The
    // spaces stay at the ends of lines, which is why the first line must end in one.
    EXPECT_EQ(joined, text);
    EXPECT_EQ(lines[0].back(), ' ');
    error = Error(36, 0, "", text);
    auto shown = ErrorLines(error);
    EXPECT_EQ(shown[0], "Optomization error!");
    // The heading, the wrapped lines and one line more.
    EXPECT_EQ(shown.size(), 2 + lines.size());
}

TEST(QvcomTables, ReductionItemsAndOptions) {
    // Each item from 3 to 11 must survive the way to its option and back, so no two of them may
    // share an option. Item 0 stands for an empty or unknown option.
    for (int item = 3; item <= 11; ++item)
        EXPECT_EQ(ItemForOption(OptionForItem(item)), item) << item;
    EXPECT_EQ(OptionForItem(6), "-r3");  // "Group    - Level 4"
    EXPECT_EQ(OptionForItem(10), "-a3");
    EXPECT_EQ(ItemForOption(""), 0);
    EXPECT_EQ(ItemForOption("-x9"), 0);
    // The case of the letters does not matter, and an ordinary design name is refused.
    EXPECT_TRUE(IsTemplateDesign("anew5312.dsn"));
    EXPECT_TRUE(IsTemplateDesign("ANEWX12P.DSN"));
    EXPECT_FALSE(IsTemplateDesign("COUNTER.DSN"));
}

TEST(QvcomTables, ErrorLinesBecomeTheMarkedBlock) {
    const std::string text = "l1\r\nline2\r\nl3";
    struct Case {
        int line;
        std::size_t begin, end;
    };
    for (auto c : {Case{1, 0, 4}, Case{2, 4, 11}, Case{3, 11, 13}, Case{9, 11, 13}, Case{0, 0, 4}}) {
        auto span = ErrorLineSpan(text, c.line);
        EXPECT_EQ(span.begin, c.begin) << c.line;
        EXPECT_EQ(span.end, c.end) << c.line;
    }
    EXPECT_EQ(ErrorLineSpan("a\r\nb\r\n", 7).begin, 3u);  // the last line, not the empty end
    EXPECT_EQ(HelpText(25)[0], "Displays the compiler error messages.");
    EXPECT_EQ(HelpText(17)[0], "Exit the ORVEX software and out to DOS.");
    // Two numbers share a text: 26 shows that of 21, and the unknown 99 that of 41.
    EXPECT_EQ(HelpText(26), HelpText(21));
    EXPECT_EQ(HelpText(99), HelpText(41));
}

// Ends with Ctrl-Z, the DOS end-of-text mark. The tests compare whole files, so the mark counts as
// part of the content.
const std::string kTemplate = "TITLE Counter\r\nDEVICE 5312\r\n\x1A";

// Gives each test its own system and working directory with one template in the system directory,
// and runs the programs under a script. The member dir must stay first, since system and work are
// built from it.
struct Run : ::testing::Test {
    test::ScratchDir dir;
    fs::path system = dir / "sys";
    fs::path work = dir / "work";
    Run() {
        fs::create_directories(system);
        fs::create_directories(work);
        test::WriteFile(system / "anew5312.dsn", kTemplate);
    }
    // Runs `program` in the working directory under `script`, with `more` settings of its environment.
    test::RunResult Launch(const fs::path& program, const std::vector<std::string>& arguments,
                           const std::string& script, const std::vector<std::string>& more = {}) {
        // Written anew for every launch, so a test can start the program several times with
        // different scripts.
        test::WriteFile(dir / "script", script);
        std::vector<std::string> environment{"ORVEX_DISPLAY=none",
                                             "ORVEX_SESSION",
                                             "ORVEX_DRIVES",
                                             "XDG_STATE_HOME=" + (dir / "state").string(),
                                             "KRBORVEX=" + system.string(),
                                             "ORVEX_SCRIPT=" + (dir / "script").string()};
        // A test's own settings are added after the common ones.
        environment.insert(environment.end(), more.begin(), more.end());
        return test::RunProgram(program, arguments, environment, work);
    }
    test::RunResult Start(const std::string& script, const std::vector<std::string>& more = {}) {
        return Launch(test::BinDir() / "qvcom", {}, script, more);
    }
    // Compile's Status window once it shows `shown`, as the screen held it; then QVCOM quits.
    void ShowStatus(const std::string& shown, std::string& screen) {
        // The expect comes before the dump, so the window is known to be there when the screen is
        // written. The dump's relative name puts the file in the working directory.
        const auto result = Start("move \"Compile\"\nclick \"Status..\"\nexpect \"" + shown +
                                  "\"\ndump status.txt\nclick 70 45\nkey Esc\nkey Y\n");
        // This ends just the helper and leaves screen as it was, so callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(result.exitCode, 0) << result.err;
        screen = test::ReadFile(work / "status.txt");
    }
    // The settings that a first run leaves, so that the start asks nothing.
    void Settled() const {
        // Eight lines, the fourth of them empty, as many as a first run writes. The seventh is the
        // number of mouse buttons.
        test::WriteFile(system / "qvcom.sav", "1\r\n*.DS*\r\n0\r\n\r\n0\r\n0\r\n2\r\nOFF\r\n");
    }
};

TEST_F(Run, FirstRunAsksAndWritesTheSettingsSecondDoesNot) {
    // No settings file exists yet, so both questions must come before the template is shown. The
    // answer Y to the second one is the 3 looked for in the saved file.
    auto first = Start(
        "expect \"Do you want color? [Y] >\"\nkey N\nexpect \"3-button mouse? [N] >\"\nkey Y\n"
        "expect \"ANEW5312.DSN\"\ndump first.txt\nkey Esc\nexpect \"Quit to DOS?\"\nkey Y\n");
    ASSERT_EQ(first.exitCode, 0) << first.err;
    auto saved = test::ReadFile(system / "qvcom.sav");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n")), "1");
    int lines = 0;
    // Each pass steps over the two characters of the line end it found, so the same one is not
    // counted twice.
    for (std::size_t at = 0; (at = saved.find("\r\n", at)) != std::string::npos; at += 2)
        ++lines;
    EXPECT_EQ(lines, 8);
    EXPECT_NE(saved.find("\r\n3\r\nOFF\r\n"), std::string::npos);
    auto screen = test::ReadFile(dir / "work" / "first.txt");
    EXPECT_NE(screen.find("TITLE Counter"), std::string::npos);
    EXPECT_NE(screen.find(" Editor "), std::string::npos);

    // Help by the item under the mouse, and a help window too tall for the screen moved up into it.
    auto second = Start(
        "reject \"Do you want color?\"\nmove \"File\"\nmove \"Quit to DOS\"\nkey F1\n"
        "expect \"Exit the ORVEX software and out to DOS.\"\nclick 70 40\nmove \"Compile\"\n"
        "move \"Settings..\"\nkey F1\nexpect \"will fit the device.\"\ndump help.txt\nclick 70 40\n"
        "click 70 40\nkey Esc\nkey Y\n");
    ASSERT_EQ(second.exitCode, 0) << second.err;
    auto help = test::ReadFile(work / "help.txt");
    EXPECT_NE(help.find(" Help Message "), std::string::npos);
}

TEST_F(Run, TemplateSavedUnderANewNameLeavesTheSystemDirectory) {
    Settled();
    // The X goes in at the start of the text. The name is typed without an extension, yet the file
    // checked below is mine.dsn.
    auto result = Start(
        "click \"Editor\"\ntype \"X\"\nkey Esc\nexpect \"Do you want to save edited file?\"\nkey Y\n"
        "expect \"Enter new file name:\"\ntype \"MINE\"\nkey Enter\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The copy goes to the working directory, and the template keeps its old content with no .ds
    // backup beside it.
    EXPECT_EQ(test::ReadFile(work / "mine.dsn"), "X" + kTemplate);
    EXPECT_EQ(test::ReadFile(system / "anew5312.dsn"), kTemplate);
    EXPECT_FALSE(fs::exists(system / "anew5312.ds"));
    // The design is now the new file: a second edit saves it with its backup.
    auto saved = test::ReadFile(system / "qvcom.sav");
    EXPECT_NE(saved.find("WORK"), std::string::npos) << saved;
}

TEST_F(Run, StatusReadsTheJedecFileThatWasFound) {
    Settled();
    // With no JEDEC file in either directory, the message must name the file that was looked for.
    auto missing = Start(
        "move \"Compile\"\nclick \"Status..\"\nexpect \"Could not find \\\"ANEW5312.JED\\\".\"\nkey Esc\nkey "
        "Y\n");
    ASSERT_EQ(missing.exitCode, 0) << missing.err;
    // The template's JEDEC file is found in the system directory and read from there.
    test::WriteFile(system / "anew5312.jed", "*QP24*QF14088*L00000 1*\r\n");
    std::string screen;
    ASSERT_NO_FATAL_FAILURE(ShowStatus("Product Terms used       : 1 of 80", screen));
    EXPECT_NE(screen.find("Global PClkA used        : No"), std::string::npos) << screen;
}

// The status of hand-made fuse maps: a VX5416 that uses only PCLKA, and a TERV part with two live rows.
TEST_F(Run, StatusMatchesHandCounts) {
    Settled();
    // As long as the QF count below. All zeros is the empty map here, and each 1 set below is one
    // fact that the window has to show.
    std::string vx(8488, '0');
    vx[0] = '1';     // one product-term row in use
    vx[8216] = '1';  // global row 66: PCLKA
    // The design keeps its file name while its text names another device, so the expected device
    // type must come from the text.
    test::WriteFile(system / "anew5312.dsn", "VX5416\r\n");
    test::WriteFile(system / "anew5312.jed", "*QP28*QF8488*L00000 " + vx + "*\r\n");
    std::string screen;
    ASSERT_NO_FATAL_FAILURE(ShowStatus("Product Terms", screen));
    for (const char* line :
         {"Device Type              : VX5416", "Product Terms used       : 1 of 64",
          "Global PClkA used        : Yes", "Global PClkB used        : No", "Global RegType used      : No"})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;

    // Here the blank map is all ones, the reverse of the VX map above.
    std::string terv(5828, '1');
    std::string live;
    // Twenty-two pairs make 44 fuses, the width of one row.
    for (int i = 0; i < 22; ++i)
        live += "01";
    // Rows of 44 fuses, so the offsets 44, 220 and 5764 are rows 1, 5 and 131. With the preset row
    // that makes the three product terms expected below.
    terv.replace(44, 44, live);
    terv.replace(44 * 5, 44, live);
    terv.replace(5764, 44, live);  // the preset row
    test::WriteFile(system / "anew5312.dsn", "TERV26MX12B+\r\n");
    test::WriteFile(system / "anew5312.jed", "*QP24*QF5828*L00000 " + terv + "*\r\n");
    ASSERT_NO_FATAL_FAILURE(ShowStatus("Product Terms", screen));
    for (const char* line : {"Product Terms used       : 3 of 130", "Synchronous Preset used  : Yes",
                             "Asynchronous Reset used  : No"})
        EXPECT_NE(screen.find(line), std::string::npos) << line << "\n" << screen;
}

// The shell's window keeps the compile screen: after the shell the screen is empty, and the next click
// brings back every cell as it was.
TEST_F(Run, DosShellWindowBringsTheCompileScreenBack) {
    Settled();
    // Stands in for the shell through COMSPEC. The file it writes shows that it was really
    // started.
    test::WriteFile(dir / "shell.sh", "#!/bin/sh\npwd > \"$ORVEX_TEST_MARK\"\n");
    // The script must be executable, or it could not be run as the shell.
    fs::permissions(dir / "shell.sh", fs::perms::owner_all);
    // The two rejects come before the click, while the shell's window has taken the compile screen
    // away. The screen is dumped once before the shell and once after the return.
    auto result = Start(
        "expect \"TITLE Counter\"\ndump before.txt\nmove \"Utilities\"\nclick \"DOS Shell..\"\n"
        "reject \"TITLE Counter\"\nreject \"Utilities\"\nclick 70 40\nexpect \"TITLE Counter\"\n"
        "dump after.txt\nkey Esc\nkey Y\n",
        {"COMSPEC=" + (dir / "shell.sh").string(), "ORVEX_TEST_MARK=" + (dir / "mark").string()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(dir / "mark"));
    // Compares the whole dumps, so a single cell that was not restored fails.
    EXPECT_EQ(test::ReadFile(work / "after.txt"), test::ReadFile(work / "before.txt"));
}

TEST_F(Run, F1InTheSettingsDialogHelpsWithTheItemUnderTheMouse) {
    Settled();
    // The first click after F1 closes the help, and the dialog must still be open behind it before
    // the right click leaves it.
    auto result = Start(
        "move \"Compile\"\nclick \"Settings..\"\nexpect \"Logic Reduction\"\nmove \"Group    - Level 4\"\n"
        "key F1\nexpect \"Flatten and simplify and per-group reduction\"\nclick 70 40\n"
        "reject \"per-group reduction\"\nexpect \"Logic Reduction\"\nright-click\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

TEST_F(Run, MouseModeMovesTheCursorAndF10DiscardsTheEdit) {
    Settled();
    // Without the right button held, the click on "Counter" does not move the cursor, so the A
    // lands at the start. With it held, the click puts the cursor in the middle of the word and
    // the X follows "Cou". F10 then drops both letters.
    auto result = Start(
        "click \"Editor\"\nclick \"Counter\"\ntype \"A\"\nexpect \"ATITLE Counter\"\n"  // no mouse mode
        "right-press \"Counter\"\nexpect \" PgUp \"\nclick \"Counter\"\nright-release \"Counter\"\n"
        "type \"X\"\nexpect \"ATITLE CouXnter\"\nexpect \"Press and hold right button\"\n"
        "key F10\nexpect \"TITLE Counter\"\nreject \"ATITLE\"\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The discarded edit must not have reached the file.
    EXPECT_EQ(test::ReadFile(system / "anew5312.dsn"), kTemplate);
}

TEST_F(Run, ACompileErrorOpensTheEditorAtItsLineAndTheMendIsSavedWithABackup) {
    const std::string design =
        "TERV26MX12B+\r\nA PIN 2;\r\nB PIN 3;\r\nIOC (23 'Y' POS COM FEED_PIN)\r\nEQUATIONS\r\n"
        "Y = A & !B;\r\nY = Q;\r\n";
    test::WriteFile(work / "bad.dsn", design);
    // The bad equation is the seventh line of the design, so the message and the editor's line
    // display must agree on 7. Ctrl-Y removes that line, and the second compile proves the mend by
    // showing no error.
    auto result =
        Launch(test::BinDir() / "orvex", {"bad.dsn"},
               "click \"Compile\" 2\nexpect \"Unknown signal => Q\"\nexpect \"Error on line 7\"\n"
               "expect \"Line 7 \"\nkey Ctrl-Y\nkey Esc\nexpect \"File modified. Save it?\"\nkey Y\n"
               "click \"Compile\" 2\nexpect \"Optimizing...\"\nreject \"Error on line\"\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The backup holds the text from before the edit, byte for byte.
    EXPECT_EQ(test::ReadFile(work / "bad.ds"), design);
    // The saved text ends where the removed line began, with Ctrl-Z added, although the design was
    // written without one.
    EXPECT_EQ(test::ReadFile(work / "bad.dsn"), design.substr(0, design.find("Y = Q;")) + "\x1A");
}

// Chained through the launcher, with a stand-in for QVSIM that records the block it is given.
TEST_F(Run, ChainedRunHandsTheBlockOnAndAMissingDesignEndsTheRun) {
    fs::path bin = dir / "bin";
    fs::create_directories(bin);
    for (const char* name : {"orvex", "qvcom", "qvreduce"})
        fs::copy_file(test::BinDir() / name, bin / name);
    fs::copy_file(test::BinDir() / "launcher_test_child", bin / "qvsim");
    test::WriteFile(work / "qvsim.do", "byte 256 0\n");
    test::WriteFile(work / "d.dsn", "TERV26MX12B+\r\nA PIN 2;\r\n");
    auto run = [&](const std::vector<std::string>& arguments, const std::string& script) {
        return Launch(bin / "orvex", arguments, script);
    };
    auto result = run({"d.dsn"}, "expect \"D.DSN\"\nmove \"Operation\"\npress \"Simulate..\"\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    std::string block = test::ReadFile(work / "qvsim.in");
    ASSERT_EQ(block.size(), 1529u);
    EXPECT_EQ(block[256], 3);  // the next operation, Simulate
    EXPECT_EQ(block[257], 2);  // handed back by Compile
    // Two bytes, low one first. The casts keep a byte above 127 from turning negative: 0x28 and
    // 0x01 give 296, which is cell 37 at eight units to a cell.
    int x = static_cast<unsigned char>(block[24]) | static_cast<unsigned char>(block[25]) << 8;
    int y = static_cast<unsigned char>(block[26]) | static_cast<unsigned char>(block[27]) << 8;
    // Any y from 32 to 39 lies in row 4.
    EXPECT_EQ(y / 8, 4) << "the row of \"Simulate..\"";
    EXPECT_GE(x / 8, 31);

    // With the template gone and no design named, there is nothing to open. The launcher must pass
    // on the exit code 1 and name the program that ended with it.
    fs::remove(system / "anew5312.dsn");
    result = run({}, "");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("QVCOM ended with exit code 1"), std::string::npos) << result.err;
}

TEST_F(Run, ShowingADesignNeverWaits) {
    Settled();
    // The first line is far longer than the screen is wide. The script presses no key before it
    // expects the second line, so a display that stopped for a key would fail.
    test::WriteFile(system / "anew5312.dsn", std::string(300, 'w') + "\r\nsecond\r\n");
    auto result = Start("expect \"second\"\nkey Esc\nexpect \"Quit to DOS?\"\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    // Showing the design and quitting must not write it back, not even to add a Ctrl-Z.
    EXPECT_EQ(test::ReadFile(system / "anew5312.dsn"), std::string(300, 'w') + "\r\nsecond\r\n");
}

TEST_F(Run, TheFullScreenEditorHasItsFrameAndHelp) {
    Settled();
    // The lower-case x stands for any key: it closes the help, and the Esc after it must leave the
    // editor for the compile screen.
    auto result = Start(
        "move \"Utilities\"\nclick \"File Editor..\"\nexpect \" ORVEX Editor \"\n"
        "expect \"F2=Save  Esc=Exit  F1=Help\"\nkey F1\nexpect \"Editor Help\"\n"
        "expect \"Press any key to continue\"\ndump help.txt\nkey x\nreject \"Editor Help\"\nkey Esc\n"
        "expect \" Compile \"\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto screen = test::ReadFile(work / "help.txt");
    EXPECT_NE(screen.find("should not do the following:"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Esc  - Quit editor"), std::string::npos) << screen;
}

TEST_F(Run, TheReadSelectorPagesEditsItsMaskAndChoosesADesign) {
    Settled();
    // Makes F100 to F132, more than one page holds, so F131 appears on the second.
    for (int i = 0; i < 33; ++i)
        test::WriteFile(work / ("f" + std::to_string(100 + i) + ".dsn"), "TERV26MX12B+\r\n");
    // Five Backspaces clear the five characters of "*.DS*". The new mask fits F120 to F129 alone,
    // which leaves one page without F100, and two Downs and Enter then choose F120.DSN.
    auto result = Start(
        "move \"File\"\nclick \"Read..\"\nexpect \"Page 1 of 2\"\nclick \"[PgDn]\"\nexpect \"Page 2 of 2\"\n"
        "expect \"F131.DSN\"\nclick \"[Home]\"\nexpect \"Page 1 of 2\"\n"
        "click \"*.DS*\"\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Backspace\n"
        "type \"F12*.*\"\nkey Enter\nexpect \"Page 1 of 1\"\nreject \"F100.DSN\"\nkey Down\nkey Down\n"
        "key Enter\nexpect \"F120.DSN\"\nkey Esc\nkey Y\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    auto saved = test::ReadFile(system / "qvcom.sav");
    // The edited mask must outlast the run in the settings file.
    EXPECT_NE(saved.find("F12*.*"), std::string::npos) << saved;
}

// A design that went away while QVCOM ran opens as a new text, or, when no file of its name could ever
// be made, with the warning that it cannot be saved.
TEST_F(Run, ADesignThatWentAwayOpensAsNewOrIsNamedIllegal) {
    struct Case {
        std::string shell;
        std::string expected, rejected;
        std::string dismiss;  // the key that takes the message away, when it waits
    };
    // The first shell just removes the file, so the name is free for a new text. The second puts a
    // directory in its place, so no file of that name can be made and the warning waits for a key.
    for (const Case& c :
         {Case{"rm mine.dsn\n", "New File", "Illegal file name", ""},
          Case{"rm mine.dsn && mkdir mine.dsn\n", "Illegal file name", "New File", "key Esc\n"}}) {
        // Written again for each case, because the run before may have left other settings. The
        // name is cleared with remove_all since a case can leave a directory there.
        Settled();
        fs::remove_all(work / "mine.dsn");
        test::WriteFile(work / "mine.dsn", "TERV26MX12B+\r\nMINE\r\n");
        test::WriteFile(dir / "shell.sh", "#!/bin/sh\n" + c.shell);
        fs::permissions(dir / "shell.sh", fs::perms::owner_all);
        // The design is opened first and taken away by the shell while the program runs, so it is
        // the press on the editor that finds it missing.
        auto result = Start(
            "move \"File\"\nclick \"Read..\"\nclick \"MINE.DSN\"\nkey Enter\nexpect \"MINE\"\n"
            "move \"Utilities\"\nclick \"DOS Shell..\"\nclick 70 40\nexpect \" Editor \"\n"
            "press \"Editor\"\n"
            "expect \"" +
                c.expected + "\"\nreject \"" + c.rejected + "\"\n" + c.dismiss + "key Esc\nkey Esc\nkey Y\n",
            {"COMSPEC=" + (dir / "shell.sh").string()});
        ASSERT_EQ(result.exitCode, 0) << c.shell << result.err;
        // Opening the missing design and leaving again must not create it.
        EXPECT_FALSE(fs::is_regular_file(work / "mine.dsn")) << c.shell;
    }
}

TEST_F(Run, AFailingSaveKeepsTheEditorAndTheOldFile) {
    Settled();
    test::WriteFile(work / "mine.dsn", "kept");
    fs::permissions(work / "mine.dsn", fs::perms::owner_read);  // a file that may not be replaced
    fs::create_directories(work / "taken.dsn");                 // a name no file can have
    // Three saves fail in turn: onto a directory, into a directory that does not exist, and over
    // the read-only file. After each one the editor must still hold the X and ask again on Esc.
    // The N at the end gives the edit up.
    auto result = Start(
        "click \"Editor\"\ntype \"X\"\nkey Esc\nkey Y\ntype \"TAKEN\"\nkey Enter\n"
        "expect \"Invalid file name\"\nkey Esc\nexpect \"Do you want to save edited file?\"\nkey Y\n"
        "type \"NODIR\\MINE\"\nkey Enter\nexpect \"Invalid file name\"\nkey Esc\nkey Y\n"
        "type \"MINE\"\nkey Enter\nexpect \"File exists. Overwrite file?\"\nkey Y\n"
        "expect \"Unable to create output file\"\nkey Esc\n"
        "expect \"XTITLE\"\nkey Esc\nexpect \"Do you want to save edited file?\"\nkey N\nkey Esc\nkey Y\n");
    // Put back before the first ASSERT, so that a failed run does not leave a read-only file
    // behind.
    fs::permissions(work / "mine.dsn", fs::perms::owner_all);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(test::ReadFile(work / "mine.dsn"), "kept");
    EXPECT_TRUE(fs::is_directory(work / "taken.dsn"));
    // The failed save must not have made the directory named in the path.
    EXPECT_FALSE(fs::exists(work / "nodir"));
    EXPECT_EQ(test::ReadFile(system / "anew5312.dsn"), kTemplate);
}

}  // namespace
}  // namespace orvex::qvcom
