// Runs of full fuse maps: every fuse drawn at random, up to 1000 random vectors a run, through the same
// run as the Simulate command, records included. Reports the vectors stepped a second.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "pld/device.h"
#include "simulator/engine/driver.h"

namespace {

using namespace orvex;

void BM_Run(benchmark::State& state, const char* deviceName) {
    std::mt19937 random(42);
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDevice(deviceName));
    simulator::SimBuffers buffers;
    for (std::size_t f = 0; f < layout.fuseCount; ++f)
        buffers.fuses.Set(f, random() % 2 != 0);
    buffers.vectors.SetWidth(layout.pinCount);
    constexpr int kVectors = 1000;
    for (int n = 0; n < kVectors; ++n) {
        std::string v = pld::VectorTemplate(layout);
        for (char& c : v)
            c = c == 'N' ? 'N' : "01CX"[random() % 4];
        if (!buffers.vectors.Append(v)) break;
    }
    simulator::RunRequest request;
    request.deviceName = deviceName;
    request.fromJedec = true;
    request.compare = false;
    const simulator::Waves waves;
    double stepped = 0;  // a run ends early at an unstable vector
    for (auto _ : state) {
        simulator::SimBuffers run = buffers;
        const simulator::RunResult result = simulator::RunSimulation(request, run, waves, nullptr);
        stepped += static_cast<double>(result.records.size());
        benchmark::DoNotOptimize(result.failCount);
    }
    state.counters["vectors/s"] = benchmark::Counter(stepped, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Run, VX5420, "VX5420")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, TERV26MX12, "TERV26MX12")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
