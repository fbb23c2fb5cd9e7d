// The qvsim program driven by scripts as a person drives it: the first start asks for the display,
// a design compiled with its vectors is simulated from its JEDEC file with no failures, one flipped
// expectation fails, and the settings and vector files are written at the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>

#include "simulator/engine/session.h"
#include "support/support.h"
#include "xor_design.h"

namespace orvex::simulator {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::WriteFile;

// The first start: the VGA mode list and the colour question.
constexpr const char* kFirstRun = R"(
expect "Enter Selection >"
key 1
expect "Do you want color? (Y, N, or [Enter] for Y) >"
key Enter
)";

// Leaves the program at its quit question, and quits.
const std::string kQuit = R"(
key Esc
expect "Quit to DOS?"
key Y
)";

// Erases a file name of five characters, such as D.CFG, from the end of a field.
const std::string kEraseName = R"(key Backspace
key Backspace
key Backspace
key Backspace
key Backspace
)";

class QvsimScript : public ::testing::Test {
  protected:
    fs::path Work() const { return run_.Work(); }
    fs::path State() const { return run_.Dir() / "state"; }

    // The xor design with the given test vectors of A, B and Y, and its vector file naming the device, as
    // a compile and a first save leave them.
    void Design(std::initializer_list<std::string_view> rows = {}) {
        std::string vectors = rows.size() == 0 ? "" : "TEST_VECTORS\r\n( A B Y )\r\n";
        for (std::string_view row : rows)
            vectors += std::string(row) + " \r\n";
        ASSERT_NO_FATAL_FAILURE(WriteXorJedec(Work() / "D.JED", vectors));
        SaveWaves("TERV26MX12", "D.DSN");
    }

    // Saves the vector file of `base` as the program would: its waves read for `device` (none: the one
    // that the file names), then changed by `edit`.
    void SaveWaves(std::string_view device, std::string_view base,
                   const std::function<void(SimSession&)>& edit = {}) const {
        auto files = platform::FileSystem::Open({State(), "", Work()});
        ASSERT_TRUE(files);
        SimSession session;
        if (!device.empty()) session.block.Set(common::field::kDeviceName, device);
        SetDesignBase(session, base);
        (void)SetUpWaves(*files, session);
        if (edit) edit(session);
        MessageLines message;
        ASSERT_TRUE(SaveCfgAndClear(*files, session, message));
    }

    // The waves of D.CFG as a new start of the program reads them.
    void ReadBack(SimSession& session) const {
        auto files = platform::FileSystem::Open({State(), "", Work()});
        ASSERT_TRUE(files);
        session.block.Set(common::field::kDeviceName, "TERV26MX12");
        SetDesignBase(session, "D.DSN");
        ASSERT_TRUE(SetUpWaves(*files, session).message.empty());
    }

    // A first start on D.DSN that takes `steps` and quits.
    test::RunResult Session(const std::string& steps) const { return Run(kFirstRun + steps + kQuit); }
    // The same, which must end well.
    void ExpectSession(const std::string& steps) const {
        const auto result = Session(steps);
        EXPECT_EQ(result.exitCode, 0) << result.err;
    }
    test::RunResult Run(const std::string& script,
                        const std::vector<std::string>& arguments = {"D.DSN"}) const {
        return run_.Run(test::BinDir() / "qvsim", script, arguments);
    }

    test::ScriptedRun run_;
};

TEST_F(QvsimScript, SimulateFromJedecCountsTheFailuresAndQuitWritesTheSettings) {
    Design({"0 0 L", "1 0 H", "0 1 H", "1 1 L"});
    auto result = Run(std::string(kFirstRun) + R"(
expect "TERV26MX12"
expect "D.CFG"
click "Simulate"
click "Simulate from JEDEC.."
expect "JEDEC File:"
key Enter
click "Simulate"
click "Status.."
expect "Number of failures      : 0"
shot simulated.png
expect "P23"
key Enter
key Esc
expect "Save File?"
key N
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(fs::exists(Work() / "simulated.png"));
    const std::string settings = ReadFile(Work() / "qvsim.sav");
    EXPECT_EQ(std::count(settings.begin(), settings.end(), '\n'), 35);

    // A second start asks nothing; a flipped expectation is one failure.
    Design({"0 0 L", "1 0 L", "0 1 H", "1 1 L"});
    result = Run(R"(
expect "D.CFG"
click "Simulate"
click "Simulate from JEDEC.."
expect "JEDEC File:"
key Enter
click "Simulate"
click "Status.."
expect "Number of failures      : 1"
key Enter
key Esc
expect "Save File?"
key Y
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

// Read takes a vector file through the selector, and its device; SaveAs writes it under a new name.
TEST_F(QvsimScript, ReadAndSaveAsGoThroughTheSelector) {
    Design({"0 0 L"});
    const auto result = Run(std::string(kFirstRun) + R"(
expect "ANEW5312.CFG"
expect "VX5312"
click "File"
click "Read.."
expect " Read File"
click "D.CFG"
key Enter
expect "TERV26MX12"
expect "D.CFG"
click "File"
click "SaveAs.."
expect " SaveAs File"
click "New"
expect "New File:"
)" + kEraseName + R"(type "E"
key Enter
expect "E.CFG"
shot saved.png
)" + kQuit,
                            {});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(Work() / "e.cfg"), ReadFile(Work() / "d.cfg"));
}

// New asks for the device and the name; an existing file replaced by New starts empty.
TEST_F(QvsimScript, NewChoosesTheDeviceAndStartsEmpty) {
    Design({"0 0 L"});
    const auto result = Session(R"(
expect "TERV26MX12"
click "File"
click "New.."
expect "Device Type"
click "TERV14MX6"
expect "New file name:"
key Enter
expect "TERV14MX6"
expect "ANEW.CFG"
expect "P19"
reject "P23"
click "File"
click "New.."
click "TERV26MX6"
key Esc
expect "Aborting New file ..."
expect "TERV14MX6"
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
}

// New over the file in hand: "Overwrite" Y starts the waves empty, under the device chosen, instead
// of loading the old file.
TEST_F(QvsimScript, NewOverTheFileInHandStartsEmpty) {
    Design();
    ASSERT_NO_FATAL_FAILURE(SaveWaves("", "D.DSN", [](SimSession& session) {
        session.block.Set(common::field::kDeviceName, "TERV26MX6");
        ASSERT_EQ(SetCell(session.waves, 1, 1, '1'), CellEdit::Done);
    }));
    const auto result = Session(R"(
expect "TERV26MX6"
click "File"
click "New.."
click "TERV26MX6"
expect "New file name:"
key Enter
expect "Overwrite D.CFG? (Y/N) >"
key Y
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string saved = ReadFile(Work() / "d.cfg");
    EXPECT_EQ(saved.substr(0, saved.find("\r\n", saved.find("\r\n") + 2)), "TERV26MX6\r\n1")
        << "the device chosen and only the trailing vector";
}

// A run of the waves leaves the view where it was: ten rows down, P1 stays out of sight.
TEST_F(QvsimScript, ARunKeepsTheView) {
    Design({"0 0 L"});
    std::string keys;
    for (int k = 0; k < 10; ++k)
        keys += "key Down\n";
    const fs::path screen = run_.Dir().Path() / "screen.txt";
    const auto result = Run(std::string(kFirstRun) + keys + R"(
expect "I23"
click "Simulate"
click "Simulate.."
expect "KRB ORVEX"
dump )" + screen.string() + R"(
key Esc
expect "Save File?"
key N
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string text = ReadFile(screen);
    EXPECT_NE(text.find("\nP11"), std::string::npos) << text;
    EXPECT_EQ(text.find("\nP1\n"), std::string::npos) << text;
}

// Edit mode: typed levels and clicks on the cells of a pin row, saved with ^S and read back.
TEST_F(QvsimScript, EditModeDrawsCellsThatTheVectorFileKeeps) {
    Design({"0 0 L"});
    const auto result = Session(R"(
expect "D.CFG"
click "Edit"
move 118 45              # row P2, vector 1
key 1
move 134 45              # vector 2
key 0
click 150 45             # vector 3: the click gives the value last given, then steps on
click 150 59             # row P3, vector 3: refused, the row has no value before it
move 118 59
key X
key Esc
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SimSession session;
    ASSERT_NO_FATAL_FAILURE(ReadBack(session));
    const auto& vectors = session.waves.vectors;
    ASSERT_GE(vectors.size(), 3u);
    EXPECT_EQ(vectors[0].states[1], '1');
    EXPECT_EQ(vectors[1].states[1], '0');
    EXPECT_NE(vectors[2].states[1], ' ');
    EXPECT_EQ(vectors[0].states[2], 'X');
    EXPECT_EQ(vectors[1].states[2], ' ') << "a refused click changes nothing";
}

// Print Screen sends the 640 x 350 screen to LPT1: 43 bands of 640 columns from row 10.
TEST_F(QvsimScript, PrintScreenWritesTheBandsToTheFirstPrinter) {
    Design({"0 0 L"});
    const auto result = Session(R"(
expect "D.CFG"
click "File"
click "Print Screen.."
expect "Start Print?"
key Y
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string printed = ReadFile(Work() / "lpt1.prn");
    EXPECT_EQ(printed.size(), 3u + 43u * (4u + 640u + 2u) + 4u);
    EXPECT_EQ(printed.substr(0, 7), std::string("\x1B"
                                                "3\x18\x1BY\x80\x02",
                                                7));
}

// The example script takes a design along the road: compile, Simulate, the JEDEC file's vectors.
TEST_F(QvsimScript, ExampleScriptPassesTheCounterAndFailsAFlippedExpectation) {
    const std::string counter = ReadFile(test::SourceDir() / "examples" / "counter.dsn");
    std::string flipped = counter;
    const std::size_t at = flipped.find("C 0 1 0 15");
    ASSERT_NE(at, std::string::npos);
    flipped.replace(at, 10, "C 0 1 0 11");
    WriteFile(Work() / "COUNTER.DSN", counter);
    WriteFile(Work() / "FLIPPED.DSN", flipped);
    for (const auto& [design, exitCode] : {std::pair{"COUNTER.DSN", 0}, std::pair{"FLIPPED.DSN", 3}}) {
        const auto result = run_.RunFile(
            test::BinDir() / "orvex", test::SourceDir() / "examples" / "scripts" / "simulate.txt", {design});
        EXPECT_EQ(result.exitCode, exitCode) << design << result.err;
        if (exitCode != 0) {
            EXPECT_NE(result.err.find("Number of failures      : 1"), std::string::npos) << result.err;
        }
    }
}

// The vector file that a TERV design without a pin-name file is expected to leave after the edits
// of the test below, written out line by line.
std::string EditedCfgByHand() {
    std::string text = "TERV26MX12\r\n6\r\n32\r\n";
    std::vector<std::string> pins;
    for (int p : {1, 2, 3, 4})
        pins.push_back("P" + std::to_string(p));
    pins.push_back("");  // the note row
    for (int p : {5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
        pins.push_back("P" + std::to_string(p));
    for (int p = 14; p <= 23; ++p)
        pins.push_back("I" + std::to_string(p));
    for (std::size_t r = 0; r < 100; ++r) {
        if (r < pins.size() && !pins[r].empty())
            text += "\r\n" + pins[r] + "\r\n";
        else
            text += "Note    \r\n   \r\n";
    }
    const std::string p2 = "101", p3 = "01010";
    for (std::size_t v = 0; v < 6; ++v) {
        std::string states(100, ' ');
        if (v < p2.size()) states[1] = p2[v];
        if (v < p3.size()) states[2] = p3[v];
        text += states + std::string(100, '\0') + std::to_string(v + 1) + "\r\n";
    }
    return text + "HELLO\r\n4\r\n1\r\n3\r\n";
}

// Drawn cells, a block copied, a note row with its note: saved, the file is the hand-made one, and
// a second start reads it back. A TERV design needs no pin-name file for any of it.
TEST_F(QvsimScript, EditsOfATervDesignSaveTheExpectedVectorFile) {
    Design();
    ASSERT_FALSE(fs::exists(Work() / "d.int"));
    const auto result = Session(R"(
expect "D.CFG"
click "Edit"
move 118 45              # P2: 1 0 1
key 1
move 134 45
key 0
move 150 45
key 1
move 118 59              # P3: 0 0
key 0
move 134 59
key 0
move 118 45
key F7                   # the block: P2, vectors 1 to 3
move 150 45
key F8
expect "BCopy"
move 134 59              # into P3 at vector 2: the old 0 follows the block
key Ctrl-K
key Ctrl-C
key Esc
click "Note"
expect "Note : select Position.."
click 118 87             # a note row before P5
right-click 300 100
click "Edit"
click 118 87
type "HELLO"
key Enter
key Esc
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(Work() / "d.cfg"), EditedCfgByHand());

    const auto again = Run(R"(
expect "D.CFG"
expect "HELLO"
)" + kQuit);
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

// A save that fails says so, keeps the old file and keeps the waves unsaved: "Save File?" stays.
TEST_F(QvsimScript, AFailedSaveKeepsTheOldFileAndTheQuestion) {
    Design();
    const std::string before = ReadFile(Work() / "d.cfg");
    fs::permissions(Work() / "d.cfg", fs::perms::owner_read | fs::perms::group_read);
    const auto result = Run(std::string(kFirstRun) + R"(
expect "D.CFG"
click "Edit"
move 118 45
key 1
key Esc
key Ctrl-S
expect "Error writing file"
key Enter
key Esc
expect "Save File?"
key Y
expect "Error writing file"
key Enter
key Esc
expect "Save File?"
key N
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(Work() / "d.cfg"), before);
}

// The design source in its window, page by page; without one the button says so.
TEST_F(QvsimScript, TheDesignSourceWindowPagesThroughTheText) {
    Design();
    std::string source;
    for (int n = 1; n <= 25; ++n)
        source += "\" source line " + std::to_string(n) + "\r\n";
    WriteFile(Work() / "D.DSN", source);
    const auto result = Session(R"(
click "DSN"
expect "DSN Design File"
expect "source line 10"
reject "source line 11"
key PgDn
expect "source line 19"
reject "source line 9"
shot viewer.png
key Esc
reject "DSN Design File"
)");
    EXPECT_EQ(result.exitCode, 0) << result.err;

    fs::remove(Work() / "D.DSN");
    const auto missing = Run(R"(
key P                    # the DSN button by its letter
key Enter
expect "ERROR! The DSN file was not loaded"
)" + kQuit);
    EXPECT_EQ(missing.exitCode, 0) << missing.err;
}

// Simulate from JEDEC names its file: Esc and a missing file end the command.
TEST_F(QvsimScript, SimulateFromJedecAsksForTheFile) {
    Design({"0 0 L"});
    ExpectSession(R"(
click "Simulate"
click "Simulate from JEDEC.."
expect "JEDEC File: D.JED"
key Esc
expect "Function aborted ..."
click "Simulate"
click "Simulate from JEDEC.."
)" + kEraseName + R"(type "X"
key Enter
expect "Error! File not found"
)");
}

// Drag draws a level along a row up to the column where it is clicked again; ^X draws expected
// levels; on a row that is no pin it only beeps.
TEST_F(QvsimScript, DragSetsTheCellsUpToTheClickedColumn) {
    Design();
    const auto result = Session(R"(
click "Edit"
click "Drag"
click 118 45             # P2 from vector 1
move 166 41              # above the middle, short of column 4's middle: up to vector 3
click 166 41
click 118 59             # P3 from vector 1, expected levels below the middle
key Ctrl-X
move 154 63              # past column 3's middle: up to vector 3
click 154 63
move 300 100
key Esc                  # drops the tool
key Esc                  # leaves Edit
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SimSession session;
    ASSERT_NO_FATAL_FAILURE(ReadBack(session));
    std::string p2, p3;
    for (const auto& record : session.waves.vectors) {
        p2 += record.states[1];
        p3 += record.states[2];
    }
    EXPECT_EQ(p2, "111 ");
    EXPECT_EQ(p3, "LLL ");
}

// The row modes on the screen: a range dragged with the button held goes before the row clicked
// next; Swap exchanges two rows.
TEST_F(QvsimScript, RowModesTakeARangeAndADestination) {
    Design();
    const auto result = Session(R"(
click "Copy"
expect "Copy : select Source.."
press 118 45             # P2 ..
move 118 59              # .. P3
release 118 59
expect "Copy : select Destination.."
click 118 87             # before P5
right-click 300 100
click "Swap"
click 118 31             # P1 ..
click 118 73             # .. and P4
right-click 300 100
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    SimSession session;
    ASSERT_NO_FATAL_FAILURE(ReadBack(session));
    std::string pins;
    for (int r = 0; r < 7; ++r)
        pins += session.waves.table[static_cast<std::size_t>(r)].pin + " ";
    EXPECT_EQ(pins, "P4 P2 P3 P1 P2 P3 P5 ");
    EXPECT_EQ(session.waves.waveLast, 33);
}

// Under the ^J switch a run takes the JEDEC file's vectors: unsaved waves are offered for saving
// first, and Cancel keeps them.
TEST_F(QvsimScript, ARunOfTheJedecVectorsAsksForUnsavedWavesFirst) {
    // Three vectors in the JEDEC file, one drawn: Status tells which ones the waves hold.
    Design({"0 0 L", "1 0 H", "0 1 H"});
    const auto result = Run(std::string(kFirstRun) + R"(
click "Edit"
move 118 45
key 1
key Esc
key Ctrl-J
click "Simulate"
click "Simulate.."
expect "Save File?"
key C
click "Simulate"
click "Status.."
expect "Total vector used       : 1"
key Enter
click "Simulate"
click "Simulate.."
expect "Save File?"
key N
click "Simulate"
click "Status.."
expect "Total vector used       : 3"
key Enter
key Esc
expect "Save File?"
key N
)");
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// Append on the 40-pin part asks for the vector layout first; Esc ends the command there.
TEST_F(QvsimScript, AppendAsksTheVectorFormatOnlyForTheFortyPinPart) {
    ASSERT_NO_FATAL_FAILURE(SaveWaves("VX5420", "V.CFG"));
    const auto result = Run(std::string(kFirstRun) + R"(
expect "VX5420"
click "Simulate"
click "Append test-vectors.."
expect "Vector Format"
key Esc
reject "Error!"
click "Simulate"
click "Append test-vectors.."
click "PLCC"
expect "Error! Please re-compile the DSN design file."
key Enter
)" + kQuit,
                            {"V.CFG"});
    EXPECT_EQ(result.exitCode, 0) << result.err;

    Design({"0 0 L"});
    const auto terv = Run(R"(
click "Simulate"
click "Append test-vectors.."
reject "Vector Format"
reject "Error!"
)" + kQuit);
    EXPECT_EQ(terv.exitCode, 0) << terv.err;
}

// A cell edit redraws only the rows of its pin; what it leaves on the screen must be what a redraw
// of the whole window draws, under a block and with the grid, up to the newly appended vector.
TEST_F(QvsimScript, ACellEditLeavesTheScreenAWholeRedrawWouldDraw) {
    Design({"0 0 L", "1 0 H"});
    const auto result = Session(R"(
expect "D.CFG"
click "Edit"
move 118 45              # P2, vector 1
key 1
move 134 45
key 0
move 118 45
key F7
move 134 59              # P3, vector 2
key F8
move 300 200
shot before.png
move 134 45              # inside the block
key H
move 150 45              # the trailing vector: a new one is appended
key 1
move 300 200
shot edited.png
key Down
key Up
move 300 200
shot redrawn.png
key Esc
key Ctrl-S
)");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const std::string before = ReadFile(Work() / "before.png");
    const std::string edited = ReadFile(Work() / "edited.png");
    ASSERT_FALSE(edited.empty());
    EXPECT_NE(edited, before) << "the edits are on the screen";
    EXPECT_TRUE(edited == ReadFile(Work() / "redrawn.png"))
        << "the rows drawn after the edits differ from the whole window drawn again";
}

// In the zoomed view a left press moves a frame of the normal view's size; releasing the button
// goes back to the normal view there, pressing the right button as well leaves the zoomed view on.
TEST_F(QvsimScript, TheZoomFrameIsChosenOnReleaseAndDroppedByBothButtons) {
    Design({"0 0 L"});
    ExpectSession(R"(
expect "D.CFG"
click "Zoom"
expect "41"              # the third vector number of 60 columns
press 200 100
move 216 114
right-press 216 114
release 216 114
right-release 216 114
expect "41"
press 200 100
move 216 114
release 216 114
reject "41"
expect "21"
)");
}

// The system information names the files and the memory left to a program of the run: all of the
// 640 Kbytes, since a stand-alone start hands nothing on in the shared memory.
TEST_F(QvsimScript, SystemInformationShowsTheFilesAndTheFreeMemory) {
    Design();
    ExpectSession(R"(
click "File"
click "Sys Info.."
expect "ORVEX       : V2.71"
expect "Directory   : "
expect "Source File : D.DSN"
expect "Vector File : D.CFG"
expect "Free Memory : 655360 bytes"
expect "EMS Usage   : None"
key Enter
reject "Free Memory"
)");
}

}  // namespace
}  // namespace orvex::simulator
