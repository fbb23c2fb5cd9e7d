// A graphical program started by hand where only a terminal can show it: one clear line that it
// needs a window, still on the terminal after the program has put it back, and exit code 1.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/run_kit.h"
#include "support/support.h"

namespace orvex::common {
namespace {

using namespace std::chrono_literals;

TEST(GraphicalPrograms, SayInTheTerminalThatTheyNeedAWindow) {
    for (const char* name : {"qvsim", "qvdoc", "qvpgm"}) {
        SCOPED_TRACE(name);
        test::ScratchDir dir;
        test::PseudoTerminal terminal(80, 25);
        test::Program program(test::BinDir() / name, {},
                              {{"ORVEX_DISPLAY", "terminal"},
                               {"TERM", "xterm-256color"},
                               {"LANG", "C.UTF-8"},
                               {"ORVEX_SESSION", ""},
                               {"ORVEX_SCRIPT", ""},
                               {"KRBORVEX", (test::SourceDir() / "system").string()},
                               {"XDG_STATE_HOME", (dir / "state").string()}},
                              terminal.Slave());
        const test::Exit end = program.Wait(30s);
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.code, 1);
        ASSERT_TRUE(terminal.WaitFor("needs a window", 5s)) << terminal.Output();
        // The line comes after the terminal has left its alternate screen, so that it stays.
        const std::string output = terminal.Output();
        const auto left = output.rfind("\x1b[?1049l");
        const auto line = output.rfind("needs a window");
        ASSERT_NE(left, std::string::npos) << output;
        EXPECT_GT(line, left);
    }
}

}  // namespace
}  // namespace orvex::common
