// Scripted runs of HVN2: the start-up with and without parameters, the menus and setup values, the
// File menu's Read and Save As through the selector and the New File dialog, and a device operation
// that can never report "Passed" when no programmer answers.
#include <gtest/gtest.h>

#include <filesystem>

#include "hvn2/jedec.h"
#include "support/support.h"

namespace orvex::hvn2 {
namespace {

namespace fs = std::filesystem;

const std::string kCounter =
    "\x02\r\nFile: COUNT.JED\r\n*QP20*QF2696*L0000 0101*L0012 1*V0001 01HL0101HLXXXXXXXXNX*"
    "V0002 11HH0101HLXXXXXXXXNX*C001A*\r\n\x03"
    "0000";

struct Run : ::testing::Test {
    test::ScratchDir dir;
    fs::path work = dir / "work";
    Run() { fs::create_directories(work); }
    test::RunResult Start(const std::string& script, const std::vector<std::string>& arguments = {}) {
        test::WriteFile(dir / "script", script);
        return test::RunProgram(
            test::BinDir() / "hvn2", arguments,
            {"ORVEX_DISPLAY=none", "ORVEX_SESSION", "ORVEX_DRIVES", "ORVEX_COM2", "ORVEX_SOCKET",
             "ORVEX_LPT1=" + (dir / "printer").string(), "XDG_STATE_HOME=" + (dir / "state").string(),
             "ORVEX_SCRIPT=" + (dir / "script").string()},
            work);
    }
    std::string Screen(const std::string& name) { return test::ReadFile(work / name); }
    // A start on the counter's JEDEC file with its device named, for COM1.
    test::RunResult StartOnCounter(const std::string& script) {
        test::WriteFile(work / "COUNT.JED", kCounter);
        return Start(script, {"TERV14MX6", ".", "COUNT.JED", "COM1"});
    }
};

TEST_F(Run, StartsOnItsDefaultsAndLeavesThroughTheQuitMenu) {
    auto run = Start(
        "expect \"KRB HVN2 PROGRAMMER\"\ndump start.txt\n"
        "key Esc\nkey Alt-Q\nexpect \"Yes\"\nkey N\nreject \"Yes\"\n"
        "key Alt-D\nkey Left\nexpect \"Yes\"\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string screen = Screen("start.txt");
    EXPECT_NE(screen.find("Device  : TERV26MX12L"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Checksum: 0000"), std::string::npos);
    EXPECT_NE(screen.find(" Work Area "), std::string::npos);
    // Nothing is connected, so nothing is modelled.
    EXPECT_EQ(run.err.find("Modelled"), std::string::npos) << run.err;
}

TEST_F(Run, SetupValuesStepAndTheVoltageMenuExplainsItself) {
    auto run = Start(
        "key Alt-T\nexpect \"Press [+] to increase or [-] to decrease\"\nkey Down\nkey Down\n"
        "type \"+++\"\nexpect \"Vhh1 = 15.03V\"\nkey Up\nkey Up\nkey Up\ntype \"---\"\nexpect \"Tpp  =  "
        "7mS\"\n"
        "key Esc\nexpect \"Press [+]\"\nkey Esc\nreject \"Press [+]\"\n"
        "key Alt-S\nkey Down\nkey Enter\nexpect \"Continuity Check =  OFF\"\nkey Down\nkey Enter\n"
        "expect \"Test Mode =  STEP\"\ndump setup.txt\nkey Esc\nkey Alt-D\nkey Up\nkey Up\nkey Enter\n"
        "expect \"Device  : VX5416\"\nkey Alt-Q\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

TEST_F(Run, ADesignParameterReadsItsJedecFileAndSaveAsKeepsABackup) {
    test::WriteFile(work / "COUNT.JED", kCounter);
    auto run = Start(
        "expect \"Checksum: 001A\"\nexpect \"Device  : TERV14MX6\"\ndump read.txt\n"
        // Save As through the New File dialog, twice: the second save keeps the first as .JE.
        "key Alt-F\nkey Down\nkey Down\nkey Enter\nexpect \" Read File \"\nkey N\nexpect \" New File \"\n"
        "type \"COPY\"\nkey Enter\nexpect \"Filename: COPY.JED\"\n"
        "key Alt-F\nkey Down\nkey Down\nkey Enter\nkey N\ntype \"COPY\"\nkey Enter\n"
        // Read the copy back: no checksum message.
        "key Alt-F\nkey Enter\nexpect \"COPY.JED\"\nkey End\nkey Home\nkey Right\nkey Enter\n"
        "reject \"Error!\"\ndump again.txt\nkey Esc\nkey Alt-Q\nkey Y\n",
        {"terv14mx6", ".", "count.dsn", "COM1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    ASSERT_TRUE(fs::exists(work / "copy.jed"));
    ASSERT_TRUE(fs::exists(work / "copy.je"));
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    EXPECT_EQ(ReadHvn2Jedec(test::ReadFile(work / "copy.jed"), setup, buffers, state), ReadOutcome::Read);
    EXPECT_EQ(state.readChecksum, "001A");
    EXPECT_EQ(setup.pins, 20);
    EXPECT_EQ(setup.endVector, 2);
}

TEST_F(Run, AChecksumThatDiffersIsReported) {
    std::string wrong = kCounter;
    wrong.replace(wrong.find("C001A"), 5, "C1234");
    test::WriteFile(work / "BAD.JED", wrong);
    auto run = Start(
        "expect \"Error! Computed checksum = 001A\"\nexpect \"Read checksum = 1234\"\nkey Alt-Q\nkey Y\n",
        {"TERV14MX6", ".", "BAD.JED", "COM1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
}

// The editor saves into the JEDEC file's own directory, also after a device operation has gone back
// to the start directory.
TEST_F(Run, TheEditorSavesBesideTheJedecFile) {
    fs::create_directories(work / "sub");
    test::WriteFile(work / "sub" / "COUNT.JED", kCounter);
    auto run = Start(
        "expect \"Checksum: 001A\"\nkey l\nkey Alt-F\nkey Down\nkey Enter\nexpect \"ORVEX Editor\"\n"
        "expect \"010100000000100000000000\"\nkey F2\nkey Esc\nexpect \"KRB HVN2 PROGRAMMER\"\nkey "
        "Alt-Q\nkey Y\n",
        {"TERV14MX6", "sub", "COUNT.JED", "COM1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(fs::exists(work / "sub" / "count.je"));
    fs::remove(work / "sub" / "count.je");
    // A JEDEC parameter with a path of its own: the file is read and saved there.
    fs::create_directories(work / "other");
    auto path = Start(
        "expect \"Filename: COUNT.JED\"\nexpect \"Checksum: 001A\"\nkey Alt-F\nkey Down\nkey Enter\n"
        "key F2\nkey Esc\nkey Alt-Q\nkey Y\n",
        {"TERV14MX6", "other", "..\\sub\\count.dsn", "COM1"});
    ASSERT_EQ(path.exitCode, 0) << path.err;
    EXPECT_TRUE(fs::exists(work / "sub" / "count.je"));
    EXPECT_FALSE(fs::exists(work / "count.jed"));
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    EXPECT_EQ(ReadHvn2Jedec(test::ReadFile(work / "sub" / "COUNT.JED"), setup, buffers, state),
              ReadOutcome::Read);
    EXPECT_EQ(state.computedChecksum, "001A");
    EXPECT_FALSE(state.ChecksumsDiffer());
}

// An edit taken over without saving is in the buffers: the file box shows its checksum, the file
// on disk is as it was.
TEST_F(Run, TheEditedTextComesBackIntoTheBuffers) {
    auto run = StartOnCounter(
        "expect \"Checksum: 001A\"\nkey Alt-F\nkey Down\nkey Enter\nexpect \"ORVEX Editor\"\n"
        "key Down\nkey Down\nkey Down\nkey Down\nkey Del\ntype \"1\"\nkey Esc\n"
        "expect \"Checksum: 001B\"\nkey Alt-Q\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(test::ReadFile(work / "COUNT.JED"), kCounter);
}

// Print sends the listing of the buffers to LPT1: the fuses and vectors read, the checksum of its fuses.
TEST_F(Run, PrintSendsTheListingToTheFirstPrinter) {
    auto run = StartOnCounter(
        "expect \"Checksum: 001A\"\nkey Alt-F\nkey Up\nkey Up\nkey Enter\nreject \"Aborted\"\n"
        "key Alt-Q\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string printed = test::ReadFile(dir / "printer");
    Hvn2Setup setup;
    Hvn2Buffers buffers;
    JedecState state;
    EXPECT_EQ(ReadHvn2Jedec(printed, setup, buffers, state), ReadOutcome::Read);
    EXPECT_EQ(state.readChecksum, "001A");
    EXPECT_FALSE(state.ChecksumsDiffer());
    EXPECT_EQ(setup.endVector, 2);
    EXPECT_NE(printed.find("File: COUNT.JED"), std::string::npos);
    EXPECT_EQ(printed.find("Date: "), std::string::npos);
}

// Nothing answers at the other end: whatever TAKTO does, or when it cannot start, no operation passes.
TEST_F(Run, NoProgrammerNeverPasses) {
    auto run = StartOnCounter(
        "click \"Program\"\ndump program.txt\nkey v\nkey l\nclick \"Test\"\ndump test.txt\n"
        "key Alt-A\nkey Enter\nreject \"Passed\"\nkey Alt-Q\nkey Y\n");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* name : {"program.txt", "test.txt"}) {
        const std::string screen = Screen(name);
        EXPECT_EQ(screen.find("Passed"), std::string::npos) << screen;
        const bool reported = screen.find("Dos exec error #") != std::string::npos ||
                              screen.find("Continuity failed.") != std::string::npos ||
                              screen.find("Failed on vector number") != std::string::npos;
        EXPECT_TRUE(reported) << screen;
    }
}

}  // namespace
}  // namespace orvex::hvn2
