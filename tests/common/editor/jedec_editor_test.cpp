// The JEDEC editor driven by scripts as a person drives it: leaving with and without the edits, saving,
// the save question, a failing save, the help screen and the mouse.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <sstream>

#include "support/support.h"

namespace orvex::editor {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

struct Probe {
    test::ScriptedRun run;
    std::string fuses, vectors;
    bool secured = true;

    Probe() {
        std::mt19937 random(77);
        for (int f = 0; f < 5873; ++f)
            fuses += random() % 3 == 0 ? '1' : '0';
        for (int i = 0; i < 24 * 30; ++i)
            vectors += "01HLXC"[random() % 6];
    }
    fs::path Work() const { return run.Work(); }
    // A file of the work directory by its DOS name, in whatever case the host gave it.
    fs::path Find(const std::string& dosName) const {
        for (const auto& entry : fs::directory_iterator(Work())) {
            std::string name = entry.path().filename().string();
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            if (name == dosName) return entry.path();
        }
        return Work() / dosName;
    }

    struct Outcome {
        int exitCode;
        std::string out, err;
        std::string fuses, vectors, secured, checksums;
    };
    Outcome Run(const std::string& script, int rows = 25, int buttons = 2, bool changed = true,
                const std::string& name = "DESIGN") {
        WriteFile(Work() / "data.txt", fuses + "\n" + vectors + "\n" + (secured ? "1" : "0") + "\n");
        auto result = run.Run(
            test::BinDir() / "jedec_editor_probe", script,
            {"TERV26MX12L", name, std::to_string(rows), std::to_string(buttons), changed ? "1" : "0"});
        Outcome outcome{result.exitCode, result.out, result.err, {}, {}, {}, {}};
        std::istringstream after(fs::exists(Work() / "after.txt") ? ReadFile(Work() / "after.txt") : "");
        std::getline(after, outcome.fuses);
        std::getline(after, outcome.vectors);
        std::getline(after, outcome.secured);
        std::getline(after, outcome.checksums);
        return outcome;
    }
};

// The screen of a fresh editor: frame, title, hint, key line.
constexpr const char* kOpen = R"(
expect " ORVEX Editor "
expect "Press and hold right button for mouse support"
expect " F2=Save  Esc=Exit  F1=Help   Block: F7=Begin  F8=End  F9=Copy"
expect "Device: TERV26MX12L*"
)";

TEST(JedecEditor, EscWithoutEditsKeepsTheDataAndTheChangedFlag) {
    Probe probe;
    auto result = probe.Run(std::string(kOpen) + "key Esc\n");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 0 saved 0 changed 1\n");
    EXPECT_EQ(result.fuses, probe.fuses);
    EXPECT_EQ(result.vectors, probe.vectors);
    EXPECT_EQ(result.secured, "1");
}

// Deleting "G1*" and leaving takes the text over: the chip is no longer to be secured.
TEST(JedecEditor, EscAfterAnEditTakesTheTextOver) {
    Probe probe;
    auto result =
        probe.Run(std::string(kOpen) + "key Down\nkey Down\nkey Down\nkey Ctrl-Y\nkey Esc\n", 25, 2, false);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 1 saved 0 changed 1\n");
    EXPECT_EQ(result.secured, "0");
    EXPECT_EQ(result.fuses, probe.fuses);
    EXPECT_EQ(result.vectors, probe.vectors);
}

// F2 writes the file, the old one becoming its backup; Esc then takes the saved text over and leaves
// the changed flag cleared.
TEST(JedecEditor, SaveThenEscRebuildsTheDataFromTheSavedText) {
    Probe probe;
    WriteFile(probe.Work() / "DESIGN.JED", "old");
    auto result = probe.Run(
        std::string(kOpen) + "key Down\nkey Down\nkey Down\nkey Ctrl-Y\nkey F2\nkey Esc\n", 25, 2, true);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 1 saved 1 changed 0\n");
    EXPECT_EQ(result.secured, "0");
    EXPECT_EQ(ReadFile(probe.Find("DESIGN.JE")), "old");
    const std::string saved = ReadFile(probe.Work() / "DESIGN.JED");
    EXPECT_TRUE(
        saved.starts_with("\x02"
                          "Device: TERV26MX12L*\r\nQP24*\r\nQF5873*\r\nL0000\r\n"));
    EXPECT_TRUE(
        saved.ends_with("*\r\n\x03"
                        "0000\r\n\x1A"));
    EXPECT_EQ(saved.find("G1*"), std::string::npos);
}

TEST(JedecEditor, DoneAsksAndEscStaysThenF10DropsTheEdits) {
    Probe probe;
    auto result = probe.Run(std::string(kOpen) + R"(
key Down
key Down
key Down
key Ctrl-Y
key Ctrl-K
key Ctrl-D
expect "File modified. Save it?"
key Esc
expect " F2=Save  Esc=Exit"
key F10
)",
                            25, 2, false);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 0 saved 0 changed 0\n");
    EXPECT_EQ(result.secured, "1");

    result = probe.Run(
        std::string(kOpen) + "key Down\nkey Down\nkey Down\nkey Ctrl-Y\nkey Ctrl-K\nkey Ctrl-D\nkey y\n", 25,
        2, false);
    EXPECT_EQ(result.out, "taken 1 saved 0 changed 1\n");
    EXPECT_EQ(result.secured, "0");
}

// A save that cannot write says so and keeps the editor open with the text still modified; the
// message waits for the next key, which the mouse can give too.
TEST(JedecEditor, AFailingSaveStaysAndLosesNothing) {
    Probe probe;
    auto result = probe.Run(std::string("expect \"Device: TERV26MX12L*\"\n") + R"(
key Down
key Down
key Down
key Ctrl-Y
key F2
expect "Unable to create output file"
right-click
)",
                            25, 3, false, "NOWHERE\\DESIGN");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 1 saved 0 changed 1\n");
    EXPECT_EQ(result.secured, "0");
    EXPECT_FALSE(fs::exists(probe.Work() / "NOWHERE"));
}

TEST(JedecEditor, HelpByKeyAndByTheMouseButton) {
    Probe probe;
    auto result = probe.Run(std::string(kOpen) + R"(
key F1
expect "Editor Help"
expect "E.g. Options: uwn20 => Ignore case, whole words, repeat 20 times"
reject "Press any key to continue ..."
key Enter
reject "Editor Help"
expect "Device: TERV26MX12L*"
move 10 5
expect " 9  2"
right-press
expect " PgUp "
click " Help "
expect "Editor Help"
key Enter
right-release
expect "Press and hold right button for mouse support"
key Esc
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 0 saved 0 changed 1\n");
}

// In mouse mode a click on the frame's bottom edge of a 43-row screen scrolls by six lines; on 50 rows
// the same row holds text, and the click brings the cursor there.
TEST(JedecEditor, AClickBelowTheTextScrollsAndOneInItMovesTheCursor) {
    Probe probe;
    auto result = probe.Run(R"(
expect "Device: TERV26MX12L*"
move 30 42
right-press
click 30 42
right-release
reject "Device: TERV26MX12L*"
expect "Line 7 "
key Esc
)",
                            43);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    result = probe.Run(R"(
expect "Device: TERV26MX12L*"
move 30 42
right-press
click 30 42
right-release
expect "Device: TERV26MX12L*"
expect "Line 39 "
expect "Col 29 "
key Esc
)",
                       50);
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

// On 50 rows the help window stands lower and asks for a key; a right click leaves with three buttons.
TEST(JedecEditor, FiftyRowsAndAThreeButtonMouse) {
    Probe probe;
    auto result = probe.Run(R"(
expect "Press and hold middle button for mouse support"
expect " F2=Save  Esc,Click-R=Exit  F1=Help"
key F1
expect "Press any key to continue ..."
key Enter
right-click
)",
                            50, 3);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "taken 0 saved 0 changed 1\n");
}

}  // namespace
}  // namespace orvex::editor
