// Test vectors through TAKTO on the modelled HVN-2, a run a command as HVN2 makes them: a compiled
// counter is programmed and passes its own vectors in normal and in step mode, where the model's
// power and the counter's registers carry over from one run to the next; a spoiled vector is named.
#include <gtest/gtest.h>

#include "bench.h"
#include "compile_support.h"
#include "hardware/hvn2_model.h"
#include "support/support.h"

namespace orvex::takto::test {
namespace {

// The programmer of one run of TAKTO: its state and the chip's cells live in files.
class Runs {
  public:
    explicit Runs(const std::filesystem::path& directory, std::string device)
        : directory_(directory), device_(std::move(device)) {}

    ResultBytes Run(CommandLine command, std::vector<std::uint8_t>& buffer) {
        auto attached = hardware::AttachHvn2(hardware::ChipSocket{device_, directory_ / "chip.txt"},
                                             directory_, directory_);
        EXPECT_TRUE(attached.model) << attached.error;
        RunCommand(command, {attached.model.get(), true}, console, {kFirmware, true}, buffer);
        EXPECT_EQ(attached.model->Save(), "");
        ResultBytes result{};
        std::copy_n(buffer.begin() + kResultOffset, kResultSize, result.begin());
        return result;
    }

    CommandLine Line(Command command) const {
        CommandLine line;
        line.command = command;
        line.device = device_;
        const DeviceDefaults* d = FindDevice(device_);
        line.voltages = {d->vccHigh, kDefaultVccLow, d->vhh1, kDefaultVhh2};
        return line;
    }

    ResultBytes Vectors(TestMode mode, int first, int last, std::vector<std::uint8_t>& vectors) {
        CommandLine line = Line(Command::Vector);
        line.mode = mode;
        line.firstVector = first;
        line.lastVector = last;
        return Run(line, vectors);
    }

    // The step runs HVN2 makes: power up, one run a vector, power down. The verdict is that of the
    // last vector run, and the steps end at the first failure.
    DecodedVectorResult Step(int count, std::vector<std::uint8_t>& vectors) {
        (void)Vectors(TestMode::Step, 0, count, vectors);
        DecodedVectorResult verdict;
        for (int n = 1; n <= count; ++n) {
            verdict = DecodeVectorResult(Vectors(TestMode::Step, n, count, vectors));
            if (!verdict.passed) break;
        }
        (void)Vectors(TestMode::Step, count + 1, count, vectors);
        return verdict;
    }

    RecordingConsole console;

  private:
    std::filesystem::path directory_;
    std::string device_;
};

std::vector<std::uint8_t> VectorBuffer(const std::vector<std::string>& vectors) {
    std::vector<std::uint8_t> buffer(kBufferSize, ' ');
    std::size_t at = 0;
    for (const std::string& v : vectors)
        for (char c : v)
            buffer[at++] = static_cast<std::uint8_t>(c);
    return buffer;
}

// Turns one expected output of a vector into its opposite.
std::string Spoiled(std::string vector) {
    for (char& c : vector) {
        if (c == 'H' || c == 'L') {
            c = c == 'H' ? 'L' : 'H';
            break;
        }
    }
    return vector;
}

TEST(TaktoVectors, ACompiledCounterPassesInBothModes) {
    compiler::test::Workspace space;
    const auto compiled =
        space.Compile(orvex::test::ReadFile(orvex::test::SourceDir() / "examples" / "counter.dsn"), "-a4");
    ASSERT_TRUE(compiled.result.ok) << compiler::test::ErrorText(compiled);
    ASSERT_TRUE(compiled.fuses);
    const std::string device(compiled.result.design.device->name);
    ASSERT_EQ(FamilyOf(device)->vectorPins, 24);
    std::vector<std::string> vectors = compiled.vectors;
    ASSERT_GE(vectors.size(), 8u);
    const int count = static_cast<int>(vectors.size());

    orvex::test::ScratchDir scratch;
    Runs runs(scratch.Path(), device);
    std::vector<std::uint8_t> serial(kBufferSize, ' ');
    (void)runs.Run(runs.Line(Command::Device), serial);
    std::vector<std::uint8_t> fuses(kBufferSize, 0);
    for (std::size_t f = 0; f < compiled.fuses->Size(); ++f)
        fuses[f] = compiled.fuses->Get(f) ? 1 : 0;
    ASSERT_EQ(runs.Run(runs.Line(Command::Write), fuses)[0], 1);

    std::vector<std::uint8_t> good = VectorBuffer(vectors);
    EXPECT_EQ(runs.Vectors(TestMode::Normal, 1, count, good)[0], kVectorsPassed);
    EXPECT_TRUE(runs.Step(count, good).passed);
    EXPECT_NE(runs.console.printed.find("Passed"), std::string::npos);

    vectors[6] = Spoiled(vectors[6]);
    std::vector<std::uint8_t> bad = VectorBuffer(vectors);
    const DecodedVectorResult normal = DecodeVectorResult(runs.Vectors(TestMode::Normal, 1, count, bad));
    EXPECT_FALSE(normal.passed);
    EXPECT_EQ(normal.failingVector, 7);
    EXPECT_EQ(std::string(bad.begin() + kResultOffset + 1, bad.begin() + kResultOffset + 6), "00007");
    runs.console.marked.clear();
    const DecodedVectorResult step = runs.Step(count, bad);
    EXPECT_FALSE(step.passed);
    EXPECT_EQ(step.failingVector, 7);
    EXPECT_EQ(runs.console.marked.size(), 1u) << "the failing pin is shown marked";
}

TEST(TaktoVectors, TwoHundredVectorsAllRun) {
    orvex::test::ScratchDir scratch;
    Runs runs(scratch.Path(), "TERV26MX12L");
    std::vector<std::uint8_t> serial(kBufferSize, ' ');
    (void)runs.Run(runs.Line(Command::Device), serial);
    // Inputs toggle and nothing is compared, until the last vector expects a level on an output:
    // of a high and a low, one is wrong whatever the erased chip does there.
    std::vector<std::string> vectors;
    for (int n = 1; n <= 200; ++n)
        vectors.push_back(std::string(n % 2 ? "1010101010N0" : "0101010101N0") + "XXXXXXXXXXXN");
    ASSERT_EQ(vectors[0].size(), 24u);
    std::vector<std::uint8_t> buffer = VectorBuffer(vectors);
    EXPECT_EQ(runs.Vectors(TestMode::Normal, 1, 200, buffer)[0], kVectorsPassed);
    int failures = 0;
    for (char level : {'H', 'L'}) {
        vectors[199][14] = level;
        buffer = VectorBuffer(vectors);
        const DecodedVectorResult result = DecodeVectorResult(runs.Vectors(TestMode::Normal, 1, 200, buffer));
        if (!result.passed) {
            ++failures;
            EXPECT_EQ(result.failingVector, 200);
        }
        // The same in step mode, a run of TAKTO a vector.
        const DecodedVectorResult stepped = runs.Step(200, buffer);
        EXPECT_EQ(stepped.passed, result.passed);
        EXPECT_EQ(stepped.failingVector, result.failingVector);
    }
    EXPECT_EQ(failures, 1);
}

TEST(TaktoVectors, ARangeOutsideTheBufferIsAFailedVector) {
    orvex::test::ScratchDir scratch;
    Runs runs(scratch.Path(), "TERV26MX12L");
    std::vector<std::uint8_t> buffer(kBufferSize, 'X');
    std::vector<std::uint8_t> serial(kBufferSize, ' ');
    (void)runs.Run(runs.Line(Command::Device), serial);
    // 1250 vectors of 24 characters fill the 30000; the 1251st lies outside.
    EXPECT_EQ(runs.Vectors(TestMode::Normal, 1, 1250, buffer)[0], kVectorsPassed);
    const DecodedVectorResult outside =
        DecodeVectorResult(runs.Vectors(TestMode::Normal, 1200, 1251, buffer));
    EXPECT_FALSE(outside.passed);
    EXPECT_EQ(outside.failingVector, 1251);
}

}  // namespace
}  // namespace orvex::takto::test
