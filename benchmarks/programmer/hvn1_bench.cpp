// Program and verify of a VX5420 on the HVN-1 model with a random map, delays skipped: the real
// time of the driver, the card and the chip together.
#include <benchmark/benchmark.h>

#include <random>

#include "hardware/hvn1_card.h"
#include "programmer/engine/operation.h"

namespace {

using namespace orvex;
using namespace orvex::programmer::engine;

void ProgramVx5420(benchmark::State& state) {
    std::mt19937 random(1);
    ProgrammerData data;
    for (int f = 0; f < 22103; ++f)
        data.fuses.Set(f, (random() & 1) != 0);
    for (auto _ : state) {
        hardware::Hvn1Card card(hardware::MakeHvn1Chip("VX5420"));
        SkippedTime time;
        Hvn1Driver driver(card, time);
        driver.Reset();
        DeviceParameters parameters = MakeDeviceParameters("5420", false);
        ContinuityContext continuity;
        OperationLog log;
        Hvn1Engine engine(driver, parameters, continuity, log);
        engine.Command('P', data);
        if (!log.Contains("Checksum OK")) state.SkipWithError("the program did not verify");
    }
}
BENCHMARK(ProgramVx5420)->Unit(benchmark::kMillisecond);

}  // namespace
