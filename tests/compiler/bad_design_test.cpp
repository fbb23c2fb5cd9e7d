// Whole compiles of bad designs: each stops with its error number, line and token, writes no
// JEDEC file and says no "OK".
#include <gtest/gtest.h>

#include <string>

#include "compile_support.h"

namespace orvex::compiler::test {
namespace {

TEST(BadDesigns, NumberLineAndToken) {
    struct Case {
        const char* source;
        int number;
        int line;
        const char* token;
    };
    const char* vx5416 =
        "VX5416\nI1 PIN 1;\nIOC (15 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C' D POS SUMB SUMB)\nGLOBAL = 2\n";
    const Case cases[] = {
        // A macrocell on a pin that has none.
        {"TERV26MX12\nA PIN 2;\nIOC (2 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = A;\n", 5, 3, "2"},
        {"TERV26MX12\nA PIN 2;\nIOC (23 'Y' POS XOR FEED_PIN)\nEQUATIONS\nY = A;\n", 2, 3, "XOR"},
        // An equation for an input pin.
        {"TERV26MX12\nA PIN 2;\nB PIN 3;\nEQUATIONS\nA = B;\n", 47, 5, "A"},
        {"TERV26MX12\nA PIN 2;\nB PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = A (B);\n", 28, 6,
         " ("},
        {"TERV26MX12\nA PIN 2;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY.AR = A;\n", 19, 5, "Y.AR"},
        {"TERV26MX12\nA PIN 2;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = C;\n", 23, 5, "C"},
        {"VX5416\nI1 PIN 1;\nINC (2 'N2' XYZ)\nIOC (15 'Y' POS OUTCOM) -> 1A\n", 2, 3, "XYZ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Workspace space;
        Compiled compiled = space.Compile(c.source);
        EXPECT_FALSE(compiled.result.ok);
        ASSERT_TRUE(compiled.result.diagnostics.Error()) << compiled.map;
        const CompileError& error = *compiled.result.diagnostics.Error();
        EXPECT_EQ(error.number, c.number);
        EXPECT_EQ(error.line, c.line);
        EXPECT_EQ(error.token, c.token);
        EXPECT_TRUE(compiled.jed.empty());
        EXPECT_FALSE(compiled.window.Shows("OK"));
    }
    // A fourth global clock statement.
    Workspace space;
    Compiled fourth =
        space.Compile(std::string(vx5416) +
                      "GBC (A CLK1 PCLKA)\nGBC (B CLK1 PCLKB)\nGBC (A CLK2 PCLKA)\nGBC (B CLK2 PCLKB)\n"
                      "EQUATIONS\nY.COM = I1;\n");
    ASSERT_TRUE(fourth.result.diagnostics.Error());
    EXPECT_EQ(fourth.result.diagnostics.Error()->number, 4);
}

}  // namespace
}  // namespace orvex::compiler::test
