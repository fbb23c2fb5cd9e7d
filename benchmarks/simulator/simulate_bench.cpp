// Runs of full fuse maps: every fuse of the array drawn at random, 1000 random vectors a run, through
// the same run as the Simulate command, records included. Reports vectors a second.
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
    for (auto _ : state) {
        simulator::SimBuffers run = buffers;
        benchmark::DoNotOptimize(simulator::RunSimulation(request, run, waves, nullptr));
    }
    state.counters["vectors/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kVectors, benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Run, VX5420, "VX5420")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Run, TERV26MX12, "TERV26MX12")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
