// The compiler's JEDEC files as the other programs read them: the programmer's, the simulator's and
// TERV's readings, and the compiler's own status reading, must each give back the fuse map and the
// test vectors that the compile wrote, and agree on the checksum.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/programmer_jedec/programmer_jedec.h"
#include "compile_support.h"
#include "compiler/fit/design_status.h"
#include "simulator/engine/sim_jedec.h"
#include "support/support.h"
#include "tervutil/jedec_listing.h"

namespace orvex::compiler::test {
namespace {

// The designs: every example, and smaller ones with the features that change the file: a "!"
// vector column, AUTO_SECURE, a title with field marks, a signature.
struct Source {
    const char* name;
    std::string text;
};

std::vector<Source> Sources() {
    std::vector<Source> sources;
    for (const char* name : {"counter.dsn", "decoder.dsn", "sevenseg.dsn", "traffic.dsn", "vx5312.dsn",
                             "vx5416.dsn", "vx5420.dsn"})
        sources.push_back({name, orvex::test::ReadFile(orvex::test::SourceDir() / "examples" / name)});
    const std::string body =
        "A PIN 2;\nB PIN 3;\nIOC (19 'Y' NEG COM FEED_PIN)\nEQUATIONS\nY = A & !B;\n"
        "TEST_VECTORS (A, !B -> Y, !Y)\n0 0 L H\n1 0 H L\n1 1 L H\n0 1 L H\nEND\n";
    // The title's "*", STX and ETX would open a field or end the file.
    sources.push_back({"secured TERV14MX6", "TITLE 'T*x\x02y\x03z'\nTERV14MX6\nAUTO_SECURE\n" + body});
    sources.push_back({"signed VX5312",
                       "VX5312\nSIGNATURE ABCDEFGH\nA PIN 1;\nB PIN 13;\n"
                       "IOC (2 'Y' NEG OUTCOM) -> 1A\nLCC (1A 'C' D POS SUMA SUMA)\n"
                       "GLOBAL = 2\nGBC (A CLK1 PCLKA)\nDEFINE\nS = [A, B];\nEQUATIONS\nY.COM = A # B;\n"
                       "TEST_VECTORS (S -> Y)\n0 H\n1 L\n2 L\n3 L\nEND\n"});
    return sources;
}

// The first `count` vectors of a buffer.
std::vector<std::string> Vectors(const pld::VectorBuffer& buffer, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= count; ++k)
        out.emplace_back(buffer.Vector(k));
    return out;
}

// The fuses below `count` must be the written ones, and the rest of a larger map clear.
void ExpectFuses(const pld::FuseMap& read, const pld::FuseMap& written, const char* reader) {
    ASSERT_GE(read.Size(), written.Size()) << reader;
    std::size_t differing = 0, first = 0;
    for (std::size_t f = 0; f < read.Size(); ++f) {
        const bool expected = f < written.Size() && written.Get(f);
        if (read.Get(f) != expected && differing++ == 0) first = f;
    }
    EXPECT_EQ(differing, 0u) << reader << ": first at fuse " << first;
}

TEST(JedecReaders, EveryProgramReadsWhatTheCompilerWrote) {
    for (const Source& source : Sources()) {
        SCOPED_TRACE(source.name);
        Workspace space;
        const Compiled compiled = space.Compile(source.text, "-a3");
        ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
        ASSERT_TRUE(compiled.writtenFuses && compiled.result.checksum);
        const pld::FuseMap& written = *compiled.writtenFuses;
        const std::string sum = pld::HexWord(*compiled.result.checksum);
        const pld::Layout& layout = compiled.result.design.Layout();
        const std::size_t count = compiled.writtenVectors.Count();
        ASSERT_GE(count, 4u) << compiled.jed;
        const std::vector<std::string> vectors = Vectors(compiled.writtenVectors, count);
        const std::string device(compiled.result.design.device->name);

        pld::FuseMap pgmFuses(programmer_jedec::kProgrammerBufferSize);
        pld::VectorBuffer pgmVectors(layout.pinCount, programmer_jedec::kProgrammerBufferSize);
        const programmer_jedec::JedecFileRead pgm =
            programmer_jedec::ReadProgrammerJedec(compiled.jed, layout.pinCount, pgmFuses, pgmVectors);
        EXPECT_EQ(pgm.outcome, programmer_jedec::JedecReadOutcome::Read);
        ExpectFuses(pgmFuses, written, "programmer");
        EXPECT_EQ(pgm.readChecksum, sum);
        EXPECT_EQ(pgm.computedChecksum, sum);
        EXPECT_EQ(pgm.qf, static_cast<int>(layout.fuseCount));
        ASSERT_EQ(pgm.endVector, static_cast<int>(count));
        EXPECT_EQ(Vectors(pgmVectors, count), vectors) << "programmer";

        simulator::SimBuffers sim;
        const simulator::SimJedecRead simRead = simulator::ReadSimJedec(compiled.jed, device, sim);
        EXPECT_EQ(simRead.outcome, simulator::JedecOutcome::Read);
        EXPECT_TRUE(simRead.errors.empty());
        ExpectFuses(sim.fuses, written, "simulator");
        EXPECT_EQ(sim.checksumText, sum);
        ASSERT_EQ(sim.vectors.Count(), count);
        EXPECT_EQ(Vectors(sim.vectors, count), vectors) << "simulator";

        pld::FuseMap tervFuses;
        pld::VectorBuffer tervVectors;
        const tervutil::TervJedecFile terv =
            tervutil::ReadTervJedec(compiled.jed, false, layout.pinCount, tervFuses, tervVectors);
        EXPECT_TRUE(terv.errors.empty());
        ExpectFuses(tervFuses, written, "TERV");
        EXPECT_EQ(terv.read.checksumText, sum);
        EXPECT_EQ(terv.loadChecksum, sum);
        EXPECT_EQ(terv.fuseCount, layout.fuseCount);
        ASSERT_EQ(tervVectors.Count(), count);
        EXPECT_EQ(Vectors(tervVectors, count), vectors) << "TERV";

        const fit::DesignStatus status = fit::ReadDesignStatus(compiled.jed, layout.terv != nullptr);
        EXPECT_EQ(status.qf, layout.fuseCount);
        EXPECT_EQ(status.checksumText, sum);
        EXPECT_TRUE(status.messages.empty());
    }
}

}  // namespace
}  // namespace orvex::compiler::test
