// QVCOM in terminals of 25 and 50 rows: its screen takes the rows the terminal can show, whole.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/host/run_kit.h"
#include "support/support.h"

namespace orvex::qvcom {
namespace {

using namespace std::chrono_literals;

// Gets the height from the newlines in a screen dump that the program writes on its script's
// order, in a terminal 80 columns wide. A last row without a newline would not be counted.
int DumpRows(int terminalRows) {
    test::ScratchDir dir;
    test::WriteFile(dir / "qvcom.sav", "1\r\n*.DS*\r\n0\r\n\r\n0\r\n0\r\n2\r\nOFF\r\n");
    // The dump stands after the wait for a file name on the screen and before the closing keys,
    // since those keys change what is shown.
    test::WriteFile(dir / "script",
                    "expect \"ANEW5312.DSN\"\ndump " + (dir / "screen.txt").string() + "\nkey Esc\nkey Y\n");
    test::PseudoTerminal terminal(80, terminalRows);
    test::Program qvcom(test::BinDir() / "qvcom", {},
                        {{"ORVEX_DISPLAY", "terminal"},
                         {"TERM", "xterm-256color"},
                         {"LANG", "C.UTF-8"},
                         {"ORVEX_ADAPTER", ""},
                         {"ORVEX_SESSION", ""},
                         {"KRBORVEX", dir.Path().string()},
                         {"XDG_STATE_HOME", (dir / "state").string()},
                         {"ORVEX_SCRIPT", (dir / "script").string()}},
                        terminal.Slave());
    // The dump is read after the program has ended, so it is complete. A bad exit prints the
    // terminal's output.
    const test::Exit end = qvcom.Wait(30s);
    EXPECT_TRUE(end.exited && end.code == 0) << terminal.Output();
    const std::string screen = test::ReadFile(dir / "screen.txt");
    return static_cast<int>(std::count(screen.begin(), screen.end(), '\n'));
}

TEST(QvcomTerminal, TheScreenFitsTheTerminal) {
    EXPECT_EQ(DumpRows(25), 25);
    EXPECT_EQ(DumpRows(50), 50);
}

}  // namespace
}  // namespace orvex::qvcom
