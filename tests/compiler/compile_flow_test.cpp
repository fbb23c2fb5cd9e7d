// Whole compiles on disk: source, reducer program, fit, and the files they leave.
#include <gtest/gtest.h>

#include "compile_support.h"

namespace orvex::compiler::test {
namespace {

TEST(CompileFlow, HandWorkedChecksums) {
    struct Case {
        const char* device;
        int pin;
        std::uint16_t checksum;
    };
    for (const Case& c : {Case{"TERV14MX6", 19, 0x2A14}, Case{"TERV26MX12", 23, 0x9466}}) {
        SCOPED_TRACE(c.device);
        Workspace space;
        const std::string source = std::string(c.device) + "\nA PIN 2;\nB PIN 3;\nIOC (" +
                                   std::to_string(c.pin) +
                                   " 'Y' POS COM FEED_PIN)\nEQUATIONS\nY.COM = A & !B;\n";
        Compiled compiled = space.Compile(source);
        ASSERT_TRUE(compiled.result.ok)
            << (compiled.result.diagnostics.Error() ? compiled.result.diagnostics.Error()->number : 0) << "\n"
            << compiled.map;
        EXPECT_EQ(compiled.result.checksum, c.checksum);
        EXPECT_EQ(compiled.fileSum, c.checksum);
        EXPECT_TRUE(compiled.window.Shows("Checksum = " + pld::HexWord(c.checksum)));
        EXPECT_TRUE(compiled.window.Shows("Compilation...OK"));
    }
}

}  // namespace
}  // namespace orvex::compiler::test
