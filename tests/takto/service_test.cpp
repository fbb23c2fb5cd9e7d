// The bench menu: its items reach the programmer, a number outside the menu or out-of-range
// addresses return to it, and the end of the input leaves it.
#include <gtest/gtest.h>

#include "bench.h"
#include "takto/engine/link.h"
#include "takto/engine/service.h"

namespace orvex::takto::test {
namespace {

struct Menu {
    explicit Menu(std::string_view chip) : bench(chip), link(bench.line, bench.console) {
        bench.Boot();
        (void)link.Setup();
    }
    void Run(std::initializer_list<std::string> lines, std::vector<std::string> arguments = {}) {
        bench.console.lines.assign(lines.begin(), lines.end());
        bench.console.printed.clear();
        bench.line.sent.clear();
        RunServiceMenu(link, {kFirmware, true}, arguments, [&] { ++checkouts; });
    }
    int Menus() const {
        int count = 0;
        for (std::size_t at = 0;
             (at = bench.console.printed.find("      1 = quit ", at)) != std::string::npos; ++at)
            ++count;
        return count;
    }
    Bench bench;
    Link link;
    int checkouts = 0;
};

TEST(TaktoService, ItemsAndTheWayOut) {
    Menu menu("TERV14MX6");
    menu.Run({"15", "1"});
    EXPECT_EQ(menu.Menus(), 2);
    EXPECT_TRUE(menu.bench.line.sent.empty()) << "a number outside the menu does nothing";

    menu.Run({"14"});  // the end of the input ends the menu
    EXPECT_EQ(menu.Menus(), 2);
    EXPECT_EQ(menu.bench.line.sent.size(), 10u * 1220u * 2u);

    menu.Run({"12", "13", "0"}, {"ONE", "TWO"});
    EXPECT_NE(menu.bench.console.printed.find("The number of command line arguments==2\r\n"),
              std::string::npos);
    EXPECT_NE(menu.bench.console.printed.find(std::string(38, ' ') + "TWO\r\n"), std::string::npos);
    EXPECT_EQ(menu.checkouts, 1);

    menu.Run({"7", "10", "3", "11", "11", "300", "1"});
    EXPECT_EQ(menu.Menus(), 3) << "out-of-range addresses return to the menu";
    EXPECT_TRUE(menu.bench.line.sent.empty());
}

TEST(TaktoService, ContinuityAndTheTerv14Mx6Bench) {
    Menu seated("TERV14MX6");
    seated.Run({"3", "1"});
    EXPECT_EQ(seated.bench.console.printed.find("\a\a\a"), std::string::npos);
    Menu empty("");
    empty.Run({"3", "1"});
    EXPECT_NE(empty.bench.console.printed.find("\a\a\a"), std::string::npos);

    // Load into the bench's memory, then verify against it: equal.
    seated.bench.programmer.Chip()->Cells().Clear({8, 1}, 0x81);
    seated.Run({"6", "8", "1"});
    EXPECT_NE(seated.bench.console.printed.find("Verify number=0\r\n"), std::string::npos);
    EXPECT_TRUE(seated.bench.programmer.Unpowered());
    // Reading one address prints its byte until a key comes.
    seated.Run({"7", "0", "0", "1"});
    EXPECT_NE(seated.bench.console.printed.find(" 7E"), std::string::npos) << seated.bench.console.printed;
}

}  // namespace
}  // namespace orvex::takto::test
