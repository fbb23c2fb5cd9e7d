// Whole processes as a user starts them: an empty C++ program as the yardstick, a command-line program
// of the suite, the scripted compile of the counter example through the launcher (QVCOM and QVREDUCE
// included) and a translation by TERVXLT. Each reports its peak memory a process.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "measured_run.h"

namespace {

namespace fs = std::filesystem;
using orvex::bench::Measure;

const fs::path kBin = ORVEX_BIN;
const fs::path kSource = ORVEX_SOURCE;
// Where a file is flushed to no disk.
const fs::path kMemoryDisk = "/dev/shm";

// A directory of the benchmark's own, removed at its end: in the temporary directory, or in `under`.
class Scratch {
  public:
    explicit Scratch(const std::string& name, const fs::path& under = fs::temp_directory_path())
        : path_(under / (name + "-" + std::to_string(std::random_device{}()))) {
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Times the runs by their own clock and keeps the largest process seen.
void Run(benchmark::State& state, const fs::path& program, const std::vector<std::string>& arguments,
         const std::map<std::string, std::string>& environment = {}, const fs::path& directory = {},
         int expectedExit = 0) {
    double peak = 0;
    for (auto _ : state) {
        const auto run = Measure(program, arguments, environment, directory);
        if (!run || run->exitCode != expectedExit) {
            state.SkipWithError((program.filename().string() + " did not run as expected").c_str());
            break;
        }
        state.SetIterationTime(run->seconds);
        peak = std::max(peak, run->peakMegabytes);
    }
    state.counters["peak_MB"] = peak;
}

void BM_EmptyProgram(benchmark::State& state) {
    Run(state, kBin / "empty_program", {});
}
BENCHMARK(BM_EmptyProgram)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// QVREDUCE without arguments refuses to run and ends: the start and end of a program that opens no
// display.
void BM_CommandLineStart(benchmark::State& state) {
    Scratch scratch("orvex-start-bench");
    Run(state, kBin / "qvreduce", {}, {{"XDG_STATE_HOME", (scratch.path() / "state").string()}},
        scratch.path(), 1);
}
BENCHMARK(BM_CommandLineStart)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

// The programs replace their files safely, each flushed to the disk with its directory: in the
// temporary directory that flush is most of the time; on a memory disk the programs' own work remains.
void ScriptedCompile(benchmark::State& state, const fs::path& under) {
    Scratch scratch("orvex-compile-bench", under);
    fs::copy_file(kSource / "examples/counter.dsn", scratch.path() / "counter.dsn");
    const std::map<std::string, std::string> environment{
        {"ORVEX_SCRIPT", (kSource / "examples/scripts/compile.txt").string()},
        {"ORVEX_DISPLAY", "none"},
        {"KRBORVEX", ""},
        {"XDG_STATE_HOME", (scratch.path() / "state").string()}};
    Run(state, kBin / "orvex", {"counter.dsn"}, environment, scratch.path());
}

void BM_ScriptedCompile(benchmark::State& state) {
    ScriptedCompile(state, fs::temp_directory_path());
}
BENCHMARK(BM_ScriptedCompile)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

void BM_ScriptedCompileInMemory(benchmark::State& state) {
    if (!fs::is_directory(kMemoryDisk)) {
        state.SkipWithError("no memory disk");
        return;
    }
    ScriptedCompile(state, kMemoryDisk);
}
BENCHMARK(BM_ScriptedCompileInMemory)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

// A PAL20R8 JEDEC file with every fuse drawn at random and both checksums right, into the TERV26MX12L.
std::string RandomPal20R8() {
    std::mt19937 random(3);
    std::string fuses;
    unsigned fuseSum = 0;
    for (int f = 0; f < 2560; ++f) {
        const bool one = random() % 4 != 0;
        fuses += one ? '1' : '0';
        if (one) fuseSum += 1U << (f % 8);
    }
    char field[16];
    std::snprintf(field, sizeof field, "*C%04X*\x03", fuseSum & 0xFFFFU);
    const std::string text = "\x02*QF2560*L0 " + fuses + field;
    unsigned transmission = 0;
    for (unsigned char c : text)
        transmission += c;
    std::snprintf(field, sizeof field, "%04X", transmission & 0xFFFFU);
    return text + field;
}

void Translation(benchmark::State& state, const fs::path& under) {
    Scratch scratch("orvex-translate-bench", under);
    std::ofstream(scratch.path() / "pal.jed", std::ios::binary) << RandomPal20R8();
    Run(state, kBin / "tervxlt", {"pal.jed", "20R8", "26MX12L", "1"},
        {{"XDG_STATE_HOME", (scratch.path() / "state").string()}}, scratch.path());
}

void BM_Translation(benchmark::State& state) {
    Translation(state, fs::temp_directory_path());
}
BENCHMARK(BM_Translation)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

void BM_TranslationInMemory(benchmark::State& state) {
    if (!fs::is_directory(kMemoryDisk)) {
        state.SkipWithError("no memory disk");
        return;
    }
    Translation(state, kMemoryDisk);
}
BENCHMARK(BM_TranslationInMemory)
    ->UseManualTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
