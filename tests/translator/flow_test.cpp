// A counter written for old parts goes through the translator and on down the road: the .JEX passes
// its own vectors in the simulator, and the programmer reads it with a matching checksum, programs
// the card model's chip and verifies it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/programmer_jedec/programmer_jedec.h"
#include "counter_parts.h"
#include "hardware/hvn1_card.h"
#include "programmer/engine/operation.h"
#include "simulator/engine/driver.h"
#include "xlt_kit.h"

namespace orvex::translator {
namespace {

using test::CounterMap;
using test::CounterPart;
using test::CounterVectors;
using test::Route;
using test::Routes;

// Drives each route from Routes() along one chain. Translate builds a source JEDEC file in memory
// and returns the text of S.JEX; one test hands that text to the simulator, the other to the
// programmer's reader, whose fuses and vectors then feed the engine's commands. Hosts, buffers,
// card and engine are locals, built again for each route. If no S.JEX appears, the EXPECT only
// records it, and operator[] then returns a new empty entry to the caller.
std::string Translate(const CounterPart& part, const std::string& target, const std::string& vectors) {
    test::MemoryHost host;
    host.files["S.JED"] = test::SourceJedec(CounterMap(part), part.qf, vectors);
    host.screen.keys = "NN";  // no zero power, no signature
    const std::vector<std::string> args{"S.JED", part.code, target};
    RunTranslator(args, host);
    EXPECT_TRUE(host.files.count("S.JEX")) << host.screen.text;
    return host.files["S.JEX"];
}

simulator::RunResult Simulate(const std::string& jex, const std::string& device) {
    simulator::SimBuffers buffers;
    // The buffers have to be filled from the file before the run uses them. EXPECT does not stop
    // here on a bad read, so the run goes ahead and the caller's checks add their own failures.
    EXPECT_EQ(simulator::ReadSimJedec(jex, device, buffers).outcome, simulator::JedecOutcome::Read);
    simulator::RunRequest request;
    request.deviceName = device;
    request.fromJedec = true;
    return simulator::RunSimulation(request, buffers, simulator::Waves{}, nullptr);
}

TEST(TranslatedCounter, PassesItsOwnVectorsInTheSimulator) {
    for (const Route& route : Routes()) {
        SCOPED_TRACE(route.part.code + " to " + route.target);
        const std::string jex = Translate(route.part, route.target, CounterVectors(route.part));
        const simulator::RunResult run = Simulate(jex, route.deviceName);
        EXPECT_EQ(run.outcome, simulator::RunOutcome::Ran);
        EXPECT_EQ(run.records.size(), 21u);
        EXPECT_EQ(run.failCount, 0);

        // The same check fails when one count is wrong.
        std::string spoiled = jex;
        const auto at = spoiled.find("V0005 ");
        // Without this stop, npos + 6 would wrap round to 5 and the change below would hit the
        // file's heading.
        ASSERT_NE(at, std::string::npos);
        // The tag "V0005 " is 6 characters long, so at + 6 is pin 1 and pin p sits at at + 6 + p -
        // 1. For an output on pin 19 that is at + 24.
        const std::size_t pin = at + 6 + static_cast<std::size_t>(route.part.outputs[0] - 1);
        spoiled[pin] = spoiled[pin] == 'H' ? 'L' : 'H';
        EXPECT_EQ(Simulate(spoiled, route.deviceName).failCount, 1);
    }
}

TEST(TranslatedCounter, TheProgrammerReadsProgramsAndVerifiesIt) {
    for (const Route& route : Routes()) {
        // Routes with an empty code have no programmer side here; only the simulator test covers
        // them.
        if (route.code.empty()) continue;
        SCOPED_TRACE(route.part.code + " to " + route.target);
        // B, F and K travel into the .JEX; the programmer keeps every character in its column.
        std::vector<std::string> expected;
        std::string vectors = CounterVectors(route.part, &expected);
        std::string marked = expected.back();
        marked[2] = 'B';
        marked[3] = 'F';
        marked[4] = 'K';
        expected.push_back(marked);
        // The number 22 is written out, so it relies on CounterVectors giving 21 vectors, the
        // count the simulator test expects as well.
        vectors += "V0022 " + marked + "*\r\n";
        const std::string jex = Translate(route.part, route.target, vectors);

        programmer::engine::ProgrammerData data;
        const programmer_jedec::JedecFileRead read =
            programmer_jedec::ReadProgrammerJedec(jex, 24, data.fuses, data.vectors);
        ASSERT_EQ(read.outcome, programmer_jedec::JedecReadOutcome::Read);
        EXPECT_EQ(read.readChecksum, read.computedChecksum);
        ASSERT_TRUE(read.qp);
        const auto width = static_cast<std::size_t>(*read.qp);
        // The width is the stride of the flat vector store: with 24 pins, vector 2 pin 3 lies at 1
        // * 24 + 2 = 26. A wrong width would shift every vector after the first.
        ASSERT_EQ(width, static_cast<std::size_t>(route.part.pins));
        for (std::size_t n = 0; n < expected.size(); ++n)
            for (std::size_t k = 0; k < width; ++k)
                ASSERT_EQ(data.vectors.At(n * width + k), expected[n][k])
                    << "vector " << n + 1 << " pin " << k + 1;

        // One card serves both commands, so V checks the chip that P has just programmed.
        hardware::Hvn1Card card(hardware::MakeHvn1Chip(route.deviceName));
        programmer::engine::SkippedTime time;
        programmer::engine::Hvn1Driver driver(card, time);
        programmer::engine::DeviceParameters parameters =
            programmer::engine::MakeDeviceParameters(route.code, false);
        programmer::engine::ContinuityContext continuity;
        programmer::engine::OperationLog log;
        programmer::engine::Hvn1Engine engine(driver, parameters, continuity, log);
        driver.Reset();
        engine.Command('P', data);
        EXPECT_EQ(log.Text().find("Fail"), std::string::npos) << log.Text();
        // Cleared so that the checks below see only what V writes.
        log.Clear();
        engine.Command('V', data);
        // An empty log would also contain no "Fail", so verification needs this positive text too.
        EXPECT_NE(log.Text().find("Checksum OK"), std::string::npos) << log.Text();
        EXPECT_EQ(log.Text().find("Fail"), std::string::npos) << log.Text();
    }
}

}  // namespace
}  // namespace orvex::translator
