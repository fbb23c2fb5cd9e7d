// Test vectors on a programmed chip in the card model: vectors captured on the chip pass, a
// spoiled one fails with its mark, and a secured chip still passes.
#include "programmer/engine/test_vectors.h"

#include <gtest/gtest.h>

#include <random>

#include "card_bench.h"

namespace orvex::programmer::engine {
namespace {

// Random inputs on the dedicated input pins, every other pin to be captured.
pld::VectorBuffer RandomInputs(const char* device, int count, unsigned seed) {
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice(device));
    std::mt19937 random(seed);
    pld::VectorBuffer buffer(layout.pinCount, 30001);
    for (int n = 0; n < count; ++n) {
        std::string vector = pld::VectorTemplate(layout);
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            if (pld::RoleOf(layout, pin) == pld::PinRole::Input) vector[pin - 1] = (random() & 1) ? '1' : '0';
        }
        EXPECT_TRUE(buffer.Append(vector));
    }
    return buffer;
}

TEST(TestVectors, CapturedVectorsPassOnTheChipAndASpoiledOneFails) {
    for (auto [device, code] : {std::pair{"TERV561", "561"}, std::pair{"TERV26MX12L", "26MX12L"}}) {
        CardBench bench(device, code);
        std::mt19937 random(21);
        int qf = bench.parameters.qf;
        // Few connections, so that the product terms are often true.
        for (int f = 0; f < qf; ++f)
            bench.data.fuses.Set(f, random() % 32 != 0);
        (void)bench.Run('P');
        bench.data.vectors = RandomInputs(device, 40, 5);
        VectorOutcome captured = RunTestVectors(bench.driver, bench.parameters, bench.data.vectors,
                                                {.mode = VectorMode::Capture}, 5.0);
        ASSERT_TRUE(captured.run);
        ASSERT_EQ(captured.lines.size(), 40u);
        // With undriven pins pulled to 0 V, a high output is the chip's logic at work.
        int highs = 0;
        for (std::size_t i = 0; i < 40u * bench.parameters.qp; ++i)
            highs += bench.data.vectors.At(i) == 'H';
        EXPECT_GT(highs, 0) << device;
        std::string text = bench.Run('V');
        EXPECT_NE(text.find("Test vectors...Passed \nChecksum OK"), std::string::npos) << device << "\n"
                                                                                       << text;

        // Spoil the first expected level of vector 7.
        int qp = bench.parameters.qp;
        int spoiled = -1;
        for (int i = 0; i < qp && spoiled < 0; ++i) {
            char c = bench.data.vectors.At(6 * qp + i);
            if (c == 'H' || c == 'L') spoiled = i;
        }
        ASSERT_GE(spoiled, 0) << device;
        char was = bench.data.vectors.At(6 * qp + spoiled);
        ASSERT_TRUE(bench.data.vectors.Store(6 * qp + spoiled, was == 'H' ? 'L' : 'H'));
        text = bench.Run('V');
        EXPECT_NE(text.find("Test vectors...Vector 7 Failed"), std::string::npos) << device << "\n" << text;
        const VectorLine& line = bench.data.lastVectors.lines.at(6);
        EXPECT_TRUE(line.failed);
        EXPECT_EQ(line.result[spoiled], was == 'H' ? '?' : '!');
        EXPECT_EQ(VecFileLine(line).substr(0, 6), "V0007 ");

        // A secured chip hides its cells but its logic runs.
        ASSERT_TRUE(bench.data.vectors.Store(6 * qp + spoiled, was));
        (void)bench.Run('S');
        ASSERT_TRUE(bench.card.Chip()->Secured());
        VectorOutcome outcome = RunTestVectors(bench.driver, bench.parameters, bench.data.vectors, {}, 5.0);
        EXPECT_TRUE(outcome.run && !outcome.failed) << device << " " << outcome.Summary();
    }
}

TEST(TestVectors, SingleStepAndLoopFollowThePacer) {
    struct Pacer : VectorPacer {
        int steps = 0, passes = 0;
        char WaitStep() override { return ++steps == 3 ? 'Q' : ' '; }
        bool StopLoop() override { return ++passes > 2; }
    } pacer;
    CardBench bench("VX5312", "5312");
    bench.data.vectors = RandomInputs("VX5312", 10, 3);
    bench.data.vectorRun.pacer = &pacer;
    std::string text = bench.Run('I');
    EXPECT_EQ(bench.data.lastVectors.lines.size(), 3u) << text;  // 'Q' after the third
    pacer.steps = -1000;
    text = bench.Run('O');
    EXPECT_EQ(pacer.passes, 3);  // two passes more after the first, then stopped
    EXPECT_EQ(bench.data.lastVectors.lines.size(), 10u);
    EXPECT_EQ(text, "Passed ");
    text = bench.Run('C');
    EXPECT_EQ(text, "Test Vectors ... Passed");
    CardBench wide("VX5420", "5420");
    wide.data.vectors = RandomInputs("VX5312", 10, 3);
    EXPECT_EQ(wide.Run('T'), "Feature not available");
}

TEST(TestVectors, ResultFileName) {
    EXPECT_EQ(VecFileName("DEMO.JED"), "DEMO.VEC");
    EXPECT_EQ(VecFileName("DEMO"), "DEMO.VEC");
}

TEST(TestVectors, NothingToRun) {
    CardBench bench("TERV561", "561");
    pld::VectorBuffer empty(20, 30001);
    VectorOutcome none = RunTestVectors(bench.driver, bench.parameters, empty, {}, 5.0);
    EXPECT_EQ(none.Summary(), "Not found");
    pld::VectorBuffer one(20, 30001);
    ASSERT_TRUE(one.Append("0000000000XXXXXXXXXN"));
    VectorOutcome backwards =
        RunTestVectors(bench.driver, bench.parameters, one, {.begin = 2, .end = 1}, 5.0);
    EXPECT_EQ(backwards.Summary(), "Not found");
    DeviceParameters wide = MakeDeviceParameters("5420", false);
    EXPECT_FALSE(RunTestVectors(bench.driver, wide, one, {}, 5.0).available);
}

}  // namespace
}  // namespace orvex::programmer::engine
