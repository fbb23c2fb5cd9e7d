// Whole compiles through the reducer program: the examples at every reduction level and on the
// devices that share their pins, then again from their rewritten .RED, must pass their own test
// vectors on the chip model; and every prefix of an example ends in a compile that either succeeds
// with a readable file or fails with its reason and leaves no JEDEC file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compile_support.h"
#include "pld/logic/chip.h"
#include "support/support.h"

namespace orvex::compiler::test {
namespace {

constexpr const char* kExamples[] = {"counter.dsn", "decoder.dsn", "sevenseg.dsn", "traffic.dsn",
                                     "vx5312.dsn",  "vx5416.dsn",  "vx5420.dsn"};

std::string Example(const char* name) {
    return orvex::test::ReadFile(orvex::test::SourceDir() / "examples" / name);
}

// The vectors that fail on the chip programmed with the compiled fuses, as "number: vector".
std::vector<std::string> FailingVectors(const Compiled& compiled) {
    std::vector<std::string> failing;
    auto chip = pld::logic::MakeChip(compiled.result.deviceName, *compiled.fuses);
    if (!chip) return {"no chip model"};
    chip->Reset();
    for (std::size_t k = 0; k < compiled.vectors.size(); ++k) {
        std::string vector = compiled.vectors[k];
        if (chip->Step(vector, pld::logic::StepMode::Compare).failed)
            failing.push_back(std::to_string(k + 1) + ": " + compiled.vectors[k]);
    }
    return failing;
}

// Compiles the source, and then its rewritten .RED, and runs the vectors of both.
void ExpectPasses(Workspace& space, const std::string& source, const std::string& option) {
    const Compiled compiled = space.Compile(source, option);
    ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
    ASSERT_TRUE(compiled.fuses);
    EXPECT_EQ(compiled.fileSum, compiled.result.checksum);
    ASSERT_GE(compiled.vectors.size(), 4u);
    EXPECT_EQ(FailingVectors(compiled), std::vector<std::string>{}) << compiled.red;
    const Compiled again = space.Compile(compiled.red, option, "AGAIN.DSN");
    ASSERT_TRUE(again.result.ok) << ErrorText(again) << compiled.red;
    ASSERT_TRUE(again.fuses);
    EXPECT_EQ(again.result.deviceName, compiled.result.deviceName) << compiled.red;
    // The .RED names no vectors of its own: run the source's vectors on its fuses.
    Compiled rerun = compiled;
    rerun.fuses = again.fuses;
    EXPECT_EQ(FailingVectors(rerun), std::vector<std::string>{}) << "from the .RED\n" << compiled.red;
}

TEST(WholeCompile, ExamplesPassTheirVectorsAtEveryLevel) {
    Workspace space;
    for (const char* name : kExamples) {
        for (const char* option : {"-r0", "-r1", "-r2", "-r3", "-r4", "-a1", "-a4"}) {
            // Unreduced, the seven-segment decoder's sums need more terms than a group holds.
            if (std::string_view(name) == "sevenseg.dsn" && std::string_view(option) == "-r0") continue;
            SCOPED_TRACE(std::string(name) + " " + option);
            ExpectPasses(space, Example(name), option);
        }
    }
}

TEST(WholeCompile, ExamplesPassOnEveryDeviceOfTheirPins) {
    // The 24-pin TERV parts share the output pins 14..23 and their inputs.
    constexpr const char* kFamily[] = {"TERV24NK12",  "TERV24NK12B",  "TERV26MX12",  "TERV26MX12B",
                                       "TERV26MX12L", "TERV26MX12B+", "TERV26W12BL", "TERV26W12BL+"};
    Workspace space;
    for (const char* name : {"counter.dsn", "sevenseg.dsn"}) {
        std::string source = Example(name);
        const std::size_t at = source.find("\nTERV26MX12");
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = source.find('\n', at + 1);
        for (const char* device : kFamily) {
            SCOPED_TRACE(std::string(name) + " on " + device);
            ExpectPasses(space, source.substr(0, at + 1) + device + source.substr(end), "-a3");
        }
    }
}

TEST(WholeCompile, TheRewrittenSourceKeepsTheVariantAndTheOptions) {
    const std::string body = "A PIN 2;\nB PIN 3;\nIOC (23 'Y' NEG REG FEED_REG)\nEQUATIONS\nY.D = A & !B;\n";
    for (const std::string head :
         {"TERV26MX12B+\nZERO_POWER\nSIGNATURE AB\nAUTO_SECURE\n", "TERV26W12BL+\nP_TERM_CLK\nINVERTED_CLK\n",
          "TERV26MX6\nPULL_UP\n", "TERV24NK12B\nAUTO_SECURE\n"}) {
        SCOPED_TRACE(head);
        Workspace space;
        std::string source = head + body;
        if (head.rfind("TERV26MX6", 0) == 0) source.replace(source.find("(23"), 3, "(22");
        const Compiled compiled = space.Compile(source, "-a3");
        ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
        const Compiled again = space.Compile(compiled.red, "-a3", "AGAIN.DSN");
        ASSERT_TRUE(again.result.ok) << ErrorText(again) << compiled.red;
        EXPECT_EQ(again.result.deviceName, compiled.result.deviceName);
        EXPECT_EQ(again.fuses, compiled.fuses) << compiled.red;
        const bool secured = head.find("AUTO_SECURE") != std::string::npos;
        EXPECT_EQ(compiled.jed.find("*G1") != std::string::npos, secured);
        EXPECT_EQ(again.jed.find("*G1") != std::string::npos, secured) << "the security fuse";
    }
}

// Where a prefix is cut: at every line end, and in the middle of every line's text.
std::vector<std::size_t> Cuts(const std::string& text) {
    std::vector<std::size_t> cuts{0};
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        cuts.push_back(start + (end - start) / 2);
        cuts.push_back(end);
        start = end + 1;
    }
    cuts.push_back(text.size());
    return cuts;
}

TEST(WholeCompile, EveryPrefixOfAnExampleEndsCleanly) {
    Workspace space;
    for (const char* name : kExamples) {
        const std::string text = Example(name);
        for (std::size_t cut : Cuts(text)) {
            const std::string prefix = text.substr(0, cut);
            SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut) + "\n" + prefix);
            const Compiled compiled = space.Compile(prefix, "-a3");
            if (compiled.result.ok) {
                // A success is a complete file that reads back with its checksum.
                ASSERT_TRUE(compiled.fuses);
                EXPECT_EQ(compiled.fileSum, compiled.result.checksum);
            } else {
                // A failure says why, by an error number or "Abort", and writes no fuse map.
                EXPECT_TRUE(compiled.result.diagnostics.Error() || compiled.window.Shows("Abort"));
                EXPECT_EQ(compiled.jed, "");
                EXPECT_FALSE(compiled.result.checksum);
            }
        }
    }
}

}  // namespace
}  // namespace orvex::compiler::test
