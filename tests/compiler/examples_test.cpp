// The example designs and the templates: each compiles, and the example's test vectors, as the
// .JED file carries them, pass on the chip model programmed with its fuses.
#include <gtest/gtest.h>

#include <string>

#include "compile_support.h"
#include "pld/logic/chip.h"
#include "support/support.h"

namespace orvex::compiler::test {
namespace {

// An ASSERT ends the whole test at the first design that fails to compile, while a failed vector
// is recorded and the next one still runs.
TEST(Examples, EachCompilesAndPassesItsVectors) {
    for (const char* name : {"counter.dsn", "decoder.dsn", "encoder.dsn", "sevenseg.dsn", "shifter.dsn",
                             "traffic.dsn", "vx5312.dsn", "vx5416.dsn", "vx5420.dsn"}) {
        SCOPED_TRACE(name);
        Workspace space;
        const std::string source = orvex::test::ReadFile(orvex::test::SourceDir() / "examples" / name);
        Compiled compiled = space.Compile(source, "-a4");
        ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
        ASSERT_TRUE(compiled.fuses);
        EXPECT_EQ(compiled.fileSum, compiled.result.checksum);
        // Without a minimum, the loop below would pass having checked nothing if the file carried
        // no vectors.
        ASSERT_GE(compiled.vectors.size(), 4u) << compiled.jed;
        auto chip = pld::logic::MakeChip(compiled.result.design.device->name, *compiled.fuses);
        ASSERT_TRUE(chip);
        // Reset once for a design, not for each vector: the same chip object takes them all, so
        // they must run in file order.
        chip->Reset();
        for (std::size_t k = 0; k < compiled.vectors.size(); ++k) {
            std::string vector = compiled.vectors[k];
            const pld::logic::StepResult step = chip->Step(vector, pld::logic::StepMode::Compare);
            std::string marks;
            // One character a pin, starting at pin 1; a zero mark becomes a dot, as a zero
            // character would not show in the message.
            for (int pin = 1; pin <= chip->Pins(); ++pin)
                marks += chip->Mark(pin) != 0 ? chip->Mark(pin) : '.';
            EXPECT_FALSE(step.failed)
                << "vector " << k + 1 << " " << compiled.vectors[k] << "\nmarks  " << marks;
        }
    }
}

TEST(Examples, EveryTemplateButTheLogicArraysCompiles) {
    for (const char* name :
         {"ANEW5312.DSN", "ANEWX6.DSN", "ANEWX12.DSN", "ANEWX12B.DSN", "ANEWX12P.DSN", "ANEWX12L.DSN",
          "ANEWK12.DSN", "ANEW5416.DSN", "ANEW5420.DSN", "ANEW6MX6.DSN", "ANEWWBLP.DSN"}) {
        SCOPED_TRACE(name);
        Workspace space;
        Compiled compiled =
            space.Compile(orvex::test::ReadFile(orvex::test::SourceDir() / "system" / name), "-a3", name);
        // EXPECT rather than ASSERT, so a template that fails does not keep the later ones from
        // being compiled.
        EXPECT_TRUE(compiled.result.ok) << ErrorText(compiled);
        EXPECT_TRUE(compiled.fileSum) << compiled.jed;
    }
}

}  // namespace
}  // namespace orvex::compiler::test
