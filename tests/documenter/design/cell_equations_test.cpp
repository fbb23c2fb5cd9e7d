// The equations of a cell page come from the names the cell carries, each to its own sum.
#include "documenter/design/cell_equations.h"

#include <gtest/gtest.h>

#include "documenter/design/design_reader.h"
#include "support/support.h"

namespace orvex::documenter {
namespace {

// Checks under which sum of a cell page each equation is listed, using VX5312 models whose
// equations the test supplies. Design cuts the stock template at EQUATIONS, appends the given
// lines and closes them with TEST_VECTORS, so the given text must carry its own line ends. The
// model then goes to LccEquations for one cell or to GlobalCellEquations for the global page, and
// FirstLine reduces an item to its first line or a dash.
DesignModel Design(std::string_view equations) {
    std::string text = test::ReadFile(test::SourceDir() / "system" / "ANEW5312.DSN");
    text = text.substr(0, text.find("EQUATIONS")) + "EQUATIONS\r\n" + std::string(equations) +
           "TEST_VECTORS\r\n";
    ReadResult read = ReadDesignSource(text, 1);
    EXPECT_FALSE(read.error) << read.error->message;
    return std::move(read.model);
}

std::string FirstLine(const EquationItem& item) {
    return item.lines ? item.lines->front() : std::string("-");
}

TEST(CellEquations, EachSuffixToItsSum) {
    const DesignModel m = Design(
        "C2.D = I1;\r\nO2.AR = I13;\r\nC2.OE = I1\r\n  & I13;\r\nO3.COM = I1;\r\nC4.SUMB = I13;\r\nO2X = "
        "I1;\r\n"
        "PCLKA = I1;\r\nRESETA = I13;\r\n");
    const std::vector<EquationItem> cell1 = LccEquations(m, 1);
    ASSERT_EQ(cell1.size(), 4u);
    EXPECT_EQ(cell1[0].label, "Sum A:");
    EXPECT_EQ(FirstLine(cell1[0]), "C2.D = I1;");
    // No equation was given for this sum, so its lines are unset and FirstLine yields the dash.
    EXPECT_EQ(FirstLine(cell1[1]), "-");
    EXPECT_EQ(FirstLine(cell1[2]), "O2.AR = I13;");
    EXPECT_EQ(cell1[3].lines, (std::vector<std::string>{"C2.OE = I1", "  & I13;"}));
    // Pin 3's .COM goes to the sum its second source names (SUMA).
    EXPECT_EQ(FirstLine(LccEquations(m, 2)[0]), "O3.COM = I1;");
    EXPECT_EQ(FirstLine(LccEquations(m, 3)[1]), "C4.SUMB = I13;");

    const std::vector<EquationItem> global = GlobalCellEquations(m);
    // Item 0 is a heading without a sum, so the sums start at index 1.
    ASSERT_EQ(global.size(), 5u);
    EXPECT_TRUE(global[0].heading);
    EXPECT_EQ(FirstLine(global[1]), "PCLKA = I1;");
    EXPECT_EQ(FirstLine(global[4]), "RESETA = I13;");
}

}  // namespace
}  // namespace orvex::documenter
