// A converted TAVIS source compiles on each of the six devices it can name, and the chip programmed
// with the result passes the source's own vectors: a counter with an enable, its carry behind an
// output enable, a NAND of the counter on a pin written /AQ beside a pin Q, and an empty title. The
// vectors give pin levels, and name each pin as it is declared.
#include <gtest/gtest.h>

#include "compiler/compile_support.h"
#include "pld/logic/chip.h"
#include "tvsconv/convert.h"

namespace orvex::tvsconv {
namespace {

struct Device {
    const char* code;  // as TAVIS names it
    const char* name;  // the device the design compiles for
    int first;         // the first of the four output pins used
    int step;          // +1 or -1 along the outputs
};

std::string Source(const Device& d) {
    auto pin = [&](int i) { return std::to_string(d.first + d.step * i); };
    return "TITLE ''\n" + std::string(d.code) +
           "\nCLK PIN 1\nEN PIN 2\nOE PIN 3\n"
           "Q0 PIN " +
           pin(0) + " = POS REG\nQ1 PIN " + pin(1) +
           " = POS REG\n"
           "/AQ PIN " +
           pin(2) + "\nQ PIN " + pin(3) +
           "\n"
           "EQUATIONS\n"
           "Q0 = !Q0 & EN # Q0 & !EN;\n"
           "Q1 = Q1 & !Q0 # !Q1 & Q0 & EN # Q1 & !EN;\n"
           "AQ = !(Q0 & Q1);\n"
           "ENABLE Q = OE;\n"
           "Q = Q0 & Q1;\n"
           "TEST_VECTORS\n"
           "(CLK EN OE -> Q0 Q1 /AQ Q)\n"
           "C 0 1 L L H L\nC 1 1 H L H L\nC 1 1 L H H L\nC 1 1 H H L H\nC 0 1 H H L H\nC 1 0 L L H Z\n";
}

TEST(TvsconvCompile, EveryDeviceCompilesAndPassesTheSourcesVectors) {
    const Device devices[] = {
        {"P14MX6", "TERV14MX6", 19, -1},    {"P24NK12", "TERV24NK12", 14, 1},
        {"P26W12", "TERV26MX12", 14, 1},    {"P24NK12B", "TERV24NK12B", 14, 1},
        {"P26MX12B", "TERV26MX12B", 14, 1}, {"P26MX12L", "TERV26MX12L", 14, 1},
    };
    for (const Device& d : devices) {
        SCOPED_TRACE(d.code);
        const std::string design = ConvertTavisSource(Source(d));
        compiler::test::Workspace workspace;
        auto compiled = workspace.Compile(design);
        ASSERT_TRUE(compiled.result.ok && compiled.fuses) << compiler::test::ErrorText(compiled) << "\n"
                                                          << design;
        EXPECT_EQ(compiled.result.deviceName, d.name);
        auto chip = pld::logic::MakeChip(d.name, *compiled.fuses);
        ASSERT_TRUE(chip);
        ASSERT_EQ(compiled.vectors.size(), 6u);
        for (std::size_t v = 0; v < compiled.vectors.size(); ++v) {
            std::string vector = compiled.vectors[v];
            const bool failed = chip->Step(vector, pld::logic::StepMode::Compare).failed;
            std::string marks;
            for (int p = 1; p <= chip->Pins(); ++p)
                marks += chip->Mark(p) ? chip->Mark(p) : '.';
            EXPECT_FALSE(failed) << "vector " << v + 1 << " " << vector << " marks " << marks;
        }
    }
}

}  // namespace
}  // namespace orvex::tvsconv
