// QVPGM started for the HVN-1 card on a machine without one: the work area says so, and the program
// screen works on with the COM port.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/support.h"

namespace orvex::programmer {
namespace {

// QVPGM under `script` with no card, no chip and no COM port.
test::RunResult RunQvpgm(const test::ScratchDir& dir, const std::string& script,
                         const std::vector<std::string>& arguments = {}) {
    test::WriteFile(dir / "script.txt", script);
    return test::RunProgram(
        test::BinDir() / "qvpgm", arguments,
        {"KRBORVEX=" + dir.Path().string(), "ORVEX_SCRIPT=" + (dir / "script.txt").string(), "ORVEX_SOCKET",
         "ORVEX_HVN1", "ORVEX_COM1", "ORVEX_ADAPTER", "XDG_STATE_HOME=" + (dir / "state").string()},
        dir.Path());
}

// A first run (VGA mode 1, colour, no 3-button mouse, `hvn1` to the HVN-1 question), then `steps`.
test::RunResult RunWithoutCard(const test::ScratchDir& dir, const std::string& hvn1, const std::string& steps,
                               const std::vector<std::string>& arguments = {}) {
    return RunQvpgm(dir,
                    "key 1\nexpect \"Do you want color?\"\nkey Enter\nexpect \"3-button mouse?\"\nkey Enter\n"
                    "expect \"Are you using HVN-1 programmer?\"\nkey " +
                        hvn1 + "\n" + steps,
                    arguments);
}

constexpr const char* kQuit = "key Esc\nexpect \"Quit to DOS?\"\nkey Y\n";

TEST(QvpgmMissingCard, TheAskedForCardIsReportedAndTheComPortServes) {
    test::ScratchDir dir;
    auto result =
        RunWithoutCard(dir, "Y",
                       "expect \"Programmer not present\"\nexpect \"Programmer Type: PC Com\"\n"
                       "expect \"Transmit\"\nreject \"Calibration Constant\"\n"
                       // The note stays until a command uses the work area.
                       "key R\nexpect \"Unable to open COM port\"\nreject \"Programmer not present\"\n"
                       "key Enter\n" +
                           std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The run ends as PC COM: the next start asks for no card and says nothing of one.
    result = RunQvpgm(
        dir, "expect \"Programmer Type: PC Com\"\nreject \"Programmer not present\"\n" + std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

TEST(QvpgmMissingCard, APcComStartSaysNothingOfTheCard) {
    test::ScratchDir dir;
    auto result = RunWithoutCard(
        dir, "N",
        "expect \"Programmer Type: PC Com\"\nreject \"Programmer not present\"\n" + std::string(kQuit));
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

// The first read of a named file shows its checksum error; the note comes below it, and both stay.
TEST(QvpgmMissingCard, TheNoteStandsBelowAChecksumErrorOfTheFirstRead) {
    test::ScratchDir dir;
    test::WriteFile(dir / "D.JED", "\x02\r\n*QP24*QF5873*L0000 1*C0002*\r\n\x03");
    auto result =
        RunWithoutCard(dir, "Y",
                       "expect \"Error! Computed checksum = 0001\"\nexpect \"Read checksum = 0002\"\n"
                       "expect \"Programmer not present\"\n" +
                           std::string(kQuit),
                       {"D.JED"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
}

}  // namespace
}  // namespace orvex::programmer
