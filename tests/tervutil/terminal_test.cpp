// TERV with the card model on a terminal: the line that says the card is a model comes once, when the
// run ends and the terminal shows the shell again, since a line written over the screen would vanish.
#include <gtest/gtest.h>

#include <string>

#include "platform/host/run_kit.h"
#include "support/support.h"

namespace orvex::tervutil {
namespace {

using namespace std::chrono_literals;

TEST(TervTerminal, TheModelIsNamedOnceAtTheEnd) {
    test::ScratchDir dir;
    test::WriteFile(
        dir / "script",
        "expect \"Calibration Constant (max 65535)\"\ntype \"1234\"\nkey Enter\n"
        "expect \"Is this value correct?\"\nkey Y\nexpect \"Please select system type\"\nkey A\n"
        "expect \"sound ON?\"\nkey N\nexpect \"Enter Selection\"\nkey Q\nexpect \"quit?\"\nkey Y\n"
        "expect \"remove device from socket NOW!\"\nkey Enter\n");
    test::PseudoTerminal terminal(80, 25);
    test::Program terv(test::BinDir() / "terv", {},
                       {{"ORVEX_DISPLAY", "terminal"},
                        {"TERM", "xterm-256color"},
                        {"LANG", "C.UTF-8"},
                        {"ORVEX_SESSION", ""},
                        {"ORVEX_SOCKET", ""},
                        {"ORVEX_HVN1", "model"},
                        {"KRBORVEX", dir.Path().string()},
                        {"XDG_STATE_HOME", (dir / "state").string()},
                        {"ORVEX_SCRIPT", (dir / "script").string()}},
                       terminal.Slave(), dir / "errors", dir.Path());
    const test::Exit end = terv.Wait(30s);
    const std::string errors = test::ReadFile(dir / "errors");
    ASSERT_TRUE(end.exited && end.code == 0) << errors << terminal.Output();
    EXPECT_EQ(errors, "Modelled hardware, no real device: HVN-1 card with an empty socket\n");
}

}  // namespace
}  // namespace orvex::tervutil
