// WRITE of a VX5420 through TAKTO on the HVN-2 model: erase, write all, erase, every byte of a
// random map with its programming pulses, then the verify, with the delays skipped. It should take
// well under a second.
#include <benchmark/benchmark.h>

#include <random>

#include "hardware/hvn2_chip.h"
#include "hardware/hvn2_programmer.h"
#include "takto/engine/operation.h"

namespace orvex::takto {
namespace {

// Times a whole write by joining the command engine directly to a programmer model, with no port
// between them. What the engine sends goes into the model within the same call, and each receive
// asks the model for its next answer. One device command runs before the timed loop; the same
// line, console and fuse buffer then serve every iteration.
class QuietConsole final : public Console {
  public:
    void Print(std::string_view, std::optional<std::uint8_t>) override {}
    void Clear() override {}
    CursorPosition Cursor() override { return {}; }
    void MoveTo(CursorPosition) override {}
    void Sound(int) override {}
    void NoSound() override {}
    void Delay(int) override {}
    std::optional<std::string> ReadLine() override { return std::nullopt; }
    bool KeyPressed() override { return true; }
    bool WaitKey() override { return false; }
};

class ModelLine final : public platform::SerialLine {
  public:
    explicit ModelLine(hardware::Hvn2Programmer& programmer) : programmer_(programmer) {}
    bool Configure(const platform::LineSettings&) override { return true; }
    bool ClearToSend() override { return true; }
    bool Send(std::uint8_t byte) override {
        programmer_.Take(byte);
        return true;
    }
    // Does not wait out the timeout: with no answer ready it returns nullopt at once, so waiting
    // adds nothing to the measured time.
    std::optional<std::uint8_t> Receive(std::chrono::milliseconds) override {
        if (!programmer_.HasAnswer()) return std::nullopt;
        return programmer_.NextAnswer();
    }

  private:
    hardware::Hvn2Programmer& programmer_;
};

void WriteVx5420(benchmark::State& state) {
    hardware::Hvn2Programmer programmer(hardware::MakeHvn2Chip("VX5420"));
    ModelLine line(programmer);
    QuietConsole console;
    // A lone Intel HEX end record: zero data bytes, type 01, checksum FF.
    const std::string firmware = ":00000001FF\r\n";
    std::vector<std::uint8_t> serial(kBufferSize, ' ');
    CommandLine device;
    device.command = Command::Device;
    RunCommand(device, {&line, true}, console, {firmware, true}, serial);

    std::vector<std::uint8_t> fuses(kBufferSize, 0);
    // The fixed seed gives the same map in every run, which keeps timings comparable.
    std::mt19937 random(1);
    // Fuses 0 to 22102 get a random bit; the rest of the buffer stays zero.
    for (int f = 0; f < 22103; ++f)
        fuses[static_cast<std::size_t>(f)] = static_cast<std::uint8_t>(random() & 1);
    CommandLine write;
    write.command = Command::Write;
    write.device = "VX5420";
    write.voltages = {5000, 5000, 14750, 15000};
    for (auto _ : state) {
        RunCommand(write, {&line, true}, console, {}, fuses);
        // The result comes back inside the fuse buffer itself, and any value but 1 marks the
        // benchmark as failed.
        if (fuses[kResultOffset] != 1) state.SkipWithError("the WRITE did not verify");
    }
}
BENCHMARK(WriteVx5420)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace orvex::takto
