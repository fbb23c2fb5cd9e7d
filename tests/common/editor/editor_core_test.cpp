// The editing core driven by keys: typing, lines, TABs, blocks, search, errors and the window.
#include <gtest/gtest.h>

#include <map>

#include "common/editor/editor_core.h"

namespace orvex::editor {
namespace {

namespace key = platform::key;

std::string Ctrl(char c) {
    return std::string(1, static_cast<char>(c - '@'));
}
const std::string kEsc = "\x1B";
const std::string kEnter = "\r";
std::string Ext(platform::KeyCode code) {
    return Keys({code});
}

struct Core : ::testing::Test {
    std::unique_ptr<platform::Session> session = platform::Session::Create();
    platform::TextScreen screen{*session};
    platform::Keyboard keyboard{*session};
    platform::Clock clock{*session};
    std::map<std::string, std::string> files;
    EditorCore core{
        screen,
        keyboard,
        clock,
        Host(),
        {Keys({key::Control('K'), key::Control('Q')}), Keys({key::Function(2)}), Keys({key::kEscape})}};

    EditorHost Host() {
        EditorHost host;
        // BROKEN.TXT opens but cannot be read.
        host.readFile = [this](const std::string& name) -> platform::FileResult<std::string> {
            if (name == "BROKEN.TXT")
                return platform::FileError{platform::DosError::kReadFault, "bad sector"};
            auto it = files.find(name);
            if (it == files.end()) return platform::FileError{platform::DosError::kFileNotFound, "none"};
            return it->second;
        };
        host.fileExists = [this](const std::string& name) { return files.count(name) != 0; };
        // FULL.TXT stands for a disk that fills up, BAD.TXT for a name no file can have.
        host.writeFile = [this](const std::string& name, std::string_view bytes) -> platform::FileStatus {
            if (name == "FULL.TXT") return platform::FileError{platform::DosError::kDiskFull, "disk full"};
            if (name == "BAD.TXT") return platform::FileError{platform::DosError::kPathNotFound, "no path"};
            files[name] = std::string(bytes);
            return {};
        };
        host.errorText = [](int number) { return "message " + std::to_string(number); };
        return host;
    }
    void SetUp() override { core.SetWindow(2, 3, 79, 23); }
    std::string Edit(const std::string& start, const std::string& keys, int expectExit = 2) {
        EXPECT_TRUE(core.Load(start));
        core.Begin();
        EXPECT_EQ(Run(keys), expectExit) << keys;
        return core.Text();
    }
    // A run that wants more keys than the test gives ends with ^K^D from the keyboard.
    int Run(const std::string& keys) {
        keyboard.Flush();
        for (int i = 0; i < 7; ++i) {
            EXPECT_TRUE(keyboard.Stuff(key::Control('K')));
            EXPECT_TRUE(keyboard.Stuff('D'));
        }
        int result = core.Run(keys);
        keyboard.Flush();
        return result;
    }
    std::string Row(int row) {
        std::string text;
        for (int x = 1; x <= 80; ++x)
            text += static_cast<char>(screen.Read(x, row).character);
        return text.substr(0, text.find_last_not_of(' ') + 1);
    }
};

TEST_F(Core, TypingLinesAndExits) {
    EXPECT_EQ(Edit("", "abc" + kEsc), "abc");
    EXPECT_EQ(core.FileBytes(), "abc\x1A");
    EXPECT_TRUE(core.Modified());
    EXPECT_EQ(Edit("", kEsc), "");
    EXPECT_EQ(core.FileBytes(), "\x1A");
    EXPECT_FALSE(core.Modified());
    EXPECT_EQ(Edit("", "ab" + kEnter + "cd" + Ctrl('K') + Ctrl('Q'), 0), "ab\r\ncd");
    EXPECT_EQ(Edit("x", Ctrl('K') + "d", -1), "x");                                 // ^K d ends with -1
    EXPECT_EQ(Edit("abc", Ctrl('K') + "b" + Ctrl('K') + Ctrl('K') + kEsc), "abc");  // no text change
    // Trailing blanks go when the cursor leaves the line; ^Q then a key that completes nothing is ignored.
    EXPECT_EQ(Edit("", "ab   " + kEnter + Ctrl('Q') + "z" + "c" + kEsc), "ab\r\nc");
    // Overwrite mode (Ins), End, Home, and the character 01h put in with ^P.
    EXPECT_EQ(Edit("abcd", Ext(key::kInsert) + "XY" + Ext(key::kEnd) + "!" + Ext(key::kHome) + Ctrl('P') +
                               Ctrl('A') + kEsc),
              "\x01Ycd!");
    core.options() |= option::kInsert;
    // Enter in the middle splits; Backspace at column 1 joins; ^Y deletes the line; ^T joins the next.
    EXPECT_EQ(Edit("abcd\r\nef", Ext(key::kRight) + Ext(key::kRight) + kEnter + Ext(key::kBackspace) + kEsc),
              "abcd\r\nef");
    EXPECT_EQ(Edit("l1\r\nl2\r\nl3", Ext(key::kDown) + Ctrl('Y') + kEsc), "l1\r\nl3");
    EXPECT_EQ(Edit("ab\r\ncd", Ext(key::kEnd) + Ctrl('T') + kEsc), "abcd");
    EXPECT_EQ(Edit("one two", Ctrl('T') + kEsc), " two");
}

TEST_F(Core, TabsFillToTheNextMultipleOfEight) {
    core.options() |= option::kTabMode;
    EXPECT_EQ(Edit("", "ab\tc" + kEsc), "ab\tc");
    // The screen shows c in column 9 of the text area.
    core.options() |= option::kResume;
    EXPECT_EQ(Run(kEsc), 2);
    EXPECT_EQ(screen.Read(2 + 8, 4).character, 'c');
    core.options() &= ~option::kResume;
    EXPECT_EQ(Edit("ab\tc", Ext(key::kEnd) + Ext(key::kLeft) + Ext(key::kBackspace) + kEsc), "abc");
    core.options() &= ~option::kTabMode;
    // Without tab mode, Tab goes to the next word of the line above.
    EXPECT_EQ(Edit("one    two\r\n", Ext(key::kDown) + "\t" + "x" + kEsc), "one    two\r\n       x");
}

TEST_F(Core, FullLinesRefuseAndLongLinesSplit) {
    std::string full(248, 'x');
    EXPECT_EQ(Edit(full, "y" + kEsc), full);  // the last cell would be pushed out
    EXPECT_EQ(Edit(full, Ext(key::kEnd) + "y" + kEsc), full);
    std::string longLine(300, 'z');
    auto text = Edit(longLine, kEsc + kEsc);  // the split's message waits for Esc
    EXPECT_EQ(text, std::string(242, 'z') + "\r\n" + std::string(58, 'z'));
    EXPECT_TRUE(core.Modified());
}

TEST_F(Core, BlocksCopyMoveDeleteAndFiles) {
    auto mark = Ctrl('K') + "b" + Ext(key::kRight) + Ext(key::kRight) + Ctrl('K') + "k";
    // Copy with the cursor inside the block: nothing; at its begin: in front of it.
    EXPECT_EQ(Edit("abcd", mark + Ext(key::kLeft) + Ctrl('K') + "c" + kEsc), "abcd");
    EXPECT_EQ(Edit("abcd", mark + Ext(key::kHome) + Ctrl('K') + "c" + kEsc), "ababcd");
    EXPECT_EQ(Edit("abcd", mark + Ext(key::kEnd) + Ctrl('K') + "v" + kEsc), "cdab");
    EXPECT_EQ(Edit("abcd", mark + Ctrl('K') + "y" + "X" + kEsc), "cdX");  // same column
    // A deletion leaves no block covering other text.
    EXPECT_EQ(core.text().kept().blockBegin, 0u);
    EXPECT_EQ(core.text().kept().blockEnd, 0u);
    // Write the block, read it back at the end; the read text becomes the block, lone LF become CR LF.
    EXPECT_EQ(Edit("abcd", mark + Ctrl('K') + "w" + "B.TXT" + kEnter + kEsc), "abcd");
    EXPECT_EQ(files["B.TXT"], std::string("ab\x1A"));
    files["C.TXT"] = "1\n2\x1Aignored";
    EXPECT_EQ(Edit("x", Ext(key::kEnd) + Ctrl('K') + "r" + "C.TXT" + kEnter + kEsc), "x1\r\n2");
    EXPECT_EQ(core.text().kept().blockBegin, 1u);
    EXPECT_EQ(core.text().kept().blockEnd, 5u);
    // A file that cannot be made: its message, then the prompt again; a full disk ends the write.
    EXPECT_EQ(Edit("abcd", mark + Ctrl('K') + "w" + "BAD.TXT" + kEnter + kEsc + "B2.TXT" + kEnter + kEsc),
              "abcd");
    EXPECT_EQ(files["B2.TXT"], std::string("ab\x1A"));
    EXPECT_EQ(Edit("abcd", mark + Ctrl('K') + "w" + "FULL.TXT" + kEnter + kEsc + "X" + kEsc), "abXcd");
    EXPECT_EQ(files.count("FULL.TXT"), 0u);
    // A file that fails to read leaves the text as it was and ends the command: X goes into the text.
    EXPECT_EQ(Edit("ab", Ext(key::kEnd) + Ctrl('K') + "r" + "BROKEN.TXT" + kEnter + kEsc + "X" + kEsc),
              "abX");
    // A missing file: its message, then the prompt again; an empty answer cancels.
    EXPECT_EQ(Edit("x", Ctrl('K') + "r" + "NONE" + kEnter + kEsc + Ctrl('A') + kEnter + kEsc), "x");
}

// A full disk fails while the file is written; a name that cannot be made fails before.
TEST(SaveErrors, TellAFullDiskFromAFileThatCannotBeMade) {
    using platform::DosError;
    struct Case {
        DosError code;
        std::string_view text;
    };
    for (const Case& c : {Case{DosError::kDiskFull, "Error while writing output to X.JED"},
                          Case{DosError::kWriteFault, "Error while writing output to X.JED"},
                          Case{DosError::kAccessDenied, "Unable to create output file X.JED"},
                          Case{DosError::kPathNotFound, "Unable to create output file X.JED"}}) {
        EXPECT_EQ(SaveErrorText({c.code, "why"}, "X.JED"), c.text) << static_cast<int>(c.code);
    }
}

TEST_F(Core, TheCursorLineShowsNoBlockBehindItsText) {
    ASSERT_TRUE(core.Load("ab\r\ncdef"));
    core.Begin();
    core.text().kept().blockBegin = 4;
    core.text().kept().blockEnd = 8;
    core.options() |= option::kBlockShown;
    EXPECT_EQ(Run(Ext(key::kRight) + kEsc), 2);
    const auto block = screen.Read(2, 5).attribute, normal = screen.Read(2, 4).attribute;
    ASSERT_NE(block, normal);
    // Text row 1 holds the cursor line "ab"; the block on row 2 must not show in its empty cells.
    for (int x = 2; x <= 12; ++x)
        EXPECT_EQ(screen.Read(x, 4).attribute, normal) << x;
    for (int x = 2; x <= 5; ++x)
        EXPECT_EQ(screen.Read(x, 5).attribute, block) << x;
}

TEST_F(Core, SearchAndSubstitute) {
    auto find = [&](const std::string&, const std::string& pattern, const std::string& options) {
        return Ctrl('Q') + "f" + pattern + kEnter + options + kEnter;
    };
    // Global: the cursor ends behind the last match, no message.
    EXPECT_EQ(Edit("ab ab ab", find("", "ab", "g") + "X" + kEsc), "ab ab abX");
    // A count beyond the matches: the message, and the cursor at the last search position.
    EXPECT_EQ(Edit("ab ab ab", find("", "ab", "4") + kEsc + "X" + kEsc), "ab ab abX");
    EXPECT_EQ(Edit("ab ab ab", find("", "ab", "2") + "X" + kEsc), "ab abX ab");
    // ^L repeats the last search.
    EXPECT_EQ(Edit("ab ab ab", find("", "ab", "1") + Ctrl('L') + "X" + kEsc), "ab abX ab");
    // An empty find string with G ends.
    EXPECT_EQ(Edit("abc", Ctrl('Q') + "f" + Ctrl('A') + kEnter + "g" + kEnter + kEsc + "X" + kEsc), "Xabc");
    // Substitution: the inserted text is not searched again; a question answered N leaves the match.
    EXPECT_EQ(Edit("aaa", Ctrl('Q') + "a" + "a" + kEnter + "aa" + kEnter + "gn" + kEnter + kEsc), "aaaaaa");
    EXPECT_EQ(Edit("a b a", Ctrl('Q') + "a" + "a" + kEnter + "c" + kEnter + "g" + kEnter + "ny" + kEsc),
              "a b c");
    EXPECT_TRUE(core.Modified());
}

TEST_F(Core, ErrorListAndMessages) {
    ASSERT_TRUE(core.Load("l1\r\nl2\r\nl3"));
    core.Begin();
    EXPECT_EQ(Run(Ext(key::Alt('x').value()) + "X" + kEsc + kEsc), 2);  // waits for an Esc
    EXPECT_EQ(core.Text(), "l1\r\nl2\r\nl3");
    core.text().errors() = {{4, 7}, {8, 9}};
    core.options() |= option::kFirstError;
    EXPECT_EQ(Run("X" + kEsc), 2);
    EXPECT_EQ(core.Text(), "l1\r\nXl2\r\nl3");
    EXPECT_EQ(core.text().errors()[1].position, 9u);  // moved by the X
    core.options() &= ~option::kFirstError;
    core.cursor() = 0;
    EXPECT_EQ(Run(Ext(key::Alt('x').value()) + Ext(key::Alt('x').value()) + "Y" + kEsc), 2);
    EXPECT_EQ(core.Text(), "l1\r\nXl2\r\nYl3");
    EXPECT_EQ(Run(Ext(key::Alt('e').value()) + "Z" + kEsc), 2);
    EXPECT_EQ(core.Text(), "l1\r\nXl2\r\nZYl3");
}

TEST_F(Core, TheWindowFollowsTheCursor) {
    std::string text;
    for (int i = 1; i <= 60; ++i)
        text += "line " + std::to_string(i) + "\r\n";
    text += std::string(100, 'w');
    ASSERT_TRUE(core.Load(text));
    core.Begin();
    // 20 text rows: the cursor stays off the last one.
    std::string keys;
    for (int i = 0; i < 25; ++i)
        keys += Ext(key::kDown);
    EXPECT_EQ(Run(keys + kEsc), 2);
    EXPECT_EQ(Row(22).substr(1), "line 26");
    EXPECT_EQ(Row(23).substr(1), "line 27");
    EXPECT_EQ(Row(3).substr(7, 7), "Line 26");
    EXPECT_EQ(Run(Ext(key::kCtrlPageDown) + Ext(key::kEnd) + kEsc), 2);
    // Column 101 of an area 78 wide: the view shifts so that the cursor is in the last column but one.
    EXPECT_EQ(screen.Read(77, 22).character, 'w');
    EXPECT_EQ(screen.Read(78, 22).character, ' ');
    EXPECT_EQ(core.CursorColumn(), 78);
}

}  // namespace
}  // namespace orvex::editor
