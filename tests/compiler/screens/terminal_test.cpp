// QVCOM in terminals of 25 and 50 rows: its screen takes the rows the terminal can show, whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/host/run_kit.h"
#include "support/support.h"

namespace orvex::qvcom {
namespace {

using namespace std::chrono_literals;

// Runs qvcom on a pseudo-terminal 80 columns wide and returns the number of newline characters in
// the screen it dumps, so a last row without a newline would not be counted.
int DumpRows(int terminalRows) {
    test::ScratchDir dir;
    test::WriteFile(dir / "qvcom.sav", "1\r\n*.DS*\r\n0\r\n\r\n0\r\n0\r\n2\r\nOFF\r\n");
    // The expect line stands before the dump and the leaving keys come after it, so the screen is
    // saved while the program still runs.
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
    const test::Exit end = qvcom.Wait(30s);
    // EXPECT and not ASSERT, because a fatal gtest assertion returns without a value and this
    // function returns int.
    EXPECT_TRUE(end.exited && end.code == 0) << terminal.Output();
    const std::string screen = test::ReadFile(dir / "screen.txt");
    return static_cast<int>(std::count(screen.begin(), screen.end(), '\n'));
}

// Started by the launcher on a design, QVCOM also takes the terminal's rows; the bottom row is the
// status line.
std::vector<std::string> ChainedScreen(int terminalRows) {
    test::ScratchDir dir;
    // The design is opened from a copy in the scratch directory, so the run does not work on the
    // example in the source tree.
    std::filesystem::copy_file(test::SourceDir() / "examples/counter.dsn", dir / "counter.dsn");
    test::WriteFile(dir / "script", "expect \"Compile\"\ndump " + (dir / "screen.txt").string() +
                                        "\nkey Esc\nkey Y\nkey Esc\nkey Y\n");
    test::PseudoTerminal terminal(80, terminalRows);
    test::Program orvex(test::BinDir() / "orvex", {(dir / "counter.dsn").string()},
                        {{"ORVEX_DISPLAY", "terminal"},
                         {"TERM", "xterm-256color"},
                         {"LANG", "C.UTF-8"},
                         {"ORVEX_ADAPTER", ""},
                         {"ORVEX_SESSION", ""},
                         {"KRBORVEX", (test::SourceDir() / "system").string()},
                         {"XDG_STATE_HOME", (dir / "state").string()},
                         {"ORVEX_SCRIPT", (dir / "script").string()}},
                        terminal.Slave());
    (void)orvex.Wait(30s);
    std::vector<std::string> rows;
    std::string screen = test::ReadFile(dir / "screen.txt");
    // Cuts the dump at its newlines: "a\nb\n" gives the rows "a" and "b". Text after the last
    // newline is dropped, just as DumpRows does not count it.
    for (std::size_t at = 0, end; (end = screen.find('\n', at)) != std::string::npos; at = end + 1)
        rows.push_back(screen.substr(at, end - at));
    return rows;
}

TEST(QvcomTerminal, TheScreenFitsTheTerminal) {
    EXPECT_EQ(DumpRows(25), 25);
    EXPECT_EQ(DumpRows(50), 50);
    for (int terminalRows : {25, 50}) {
        auto rows = ChainedScreen(terminalRows);
        // Must be fatal: once the size is known to be 25 or 50, rows.back() below has an element
        // to return.
        ASSERT_EQ(static_cast<int>(rows.size()), terminalRows);
        // The file was passed as counter.dsn, but the status line shows it in capitals.
        EXPECT_NE(rows.back().find("COUNTER.DSN"), std::string::npos) << rows.back();
    }
}

}  // namespace
}  // namespace orvex::qvcom
