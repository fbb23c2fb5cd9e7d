// A whole compile of a design that fills a VX5420, at "Auto Level 1 -> 5": the translator, the
// reducer program, the fit and the files. The design uses every I/O cell as an output, three
// product terms each over the dedicated and input-cell pins.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "compiler/compile.h"
#include "compiler/fit_stage.h"
#include "platform/files/file_system.h"

namespace {

namespace fs = std::filesystem;
using namespace orvex;

std::string FullVx5420Design() {
    // PLCC pins: the two dedicated inputs, the twelve input cells, the twenty-four I/O cells.
    const int dedicated[] = {2, 24};
    const int inputCells[] = {3, 4, 5, 19, 20, 21, 25, 26, 27, 41, 42, 43};
    const int ioCells[] = {6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 18,
                           28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 40};
    const char* labels[] = {"1A", "2A", "3A", "4A", "5A", "6A", "1B", "2B", "3B", "4B", "5B", "6B",
                            "1C", "2C", "3C", "4C", "5C", "6C", "1D", "2D", "3D", "4D", "5D", "6D"};
    std::string text = "TITLE 'Full VX5420'\nVX5420\n";
    std::vector<std::string> inputs;
    for (int pin : dedicated) {
        inputs.push_back("I" + std::to_string(pin));
        text += inputs.back() + " PIN " + std::to_string(pin) + ";\n";
    }
    for (int pin : inputCells) {
        inputs.push_back("N" + std::to_string(pin));
        text += "INC (" + std::to_string(pin) + " '" + inputs.back() + "' COM)\n";
    }
    for (std::size_t k = 0; k < std::size(ioCells); ++k)
        text += "IOC (" + std::to_string(ioCells[k]) + " 'O" + std::to_string(ioCells[k]) +
                "' POS OUTCOM) -> " + labels[k] + "\n";
    for (std::size_t k = 0; k < std::size(ioCells); ++k)
        text +=
            "LCC (" + std::string(labels[k]) + " 'C" + std::to_string(ioCells[k]) + "' D POS SUMB SUMB)\n";
    text += "GLOBAL = 2\nGBC (A CLK1 PCLKA)\nEQUATIONS\n";
    std::mt19937 random(5420);
    for (int pin : ioCells) {
        std::string sum;
        for (int t = 0; t < 3; ++t) {
            std::string term;
            for (int l = 0; l < 4; ++l) {
                const std::string& name = inputs[random() % inputs.size()];
                term += (term.empty() ? "" : " & ") + std::string(random() % 2 ? "!" : "") + name;
            }
            sum += (sum.empty() ? "" : " # ") + term;
        }
        text += "O" + std::to_string(pin) + ".COM = " + sum + ";\n";
    }
    return text;
}

void BM_CompileFullVx5420(benchmark::State& state) {
    const fs::path home = fs::current_path();
    const fs::path dir =
        fs::temp_directory_path() / ("compile_bench_" + std::to_string(std::random_device{}()));
    fs::create_directories(dir / "work");
    // The reducer program keeps its remembered directory names beside the benchmark's, as in a
    // user's first run, not in the state of whoever runs the benchmark.
    setenv("XDG_STATE_HOME", (dir / "state").c_str(), 1);
    auto system = platform::FileSystem::Open({dir / "state", "", dir / "work"});
    if (!system) {
        state.SkipWithError("no file system");
        return;
    }
    compiler::DosFiles files(*system);
    if (!files.Write("FULL.DSN", FullVx5420Design())) {
        state.SkipWithError("cannot write the design");
        return;
    }
    compiler::ChildReducer reducer;
    compiler::DeviceFitStage fit(compiler::JedecStamp{"Tuesday, December 29, 2026", "04:00:00"});
    compiler::Progress progress;
    const compiler::CompileSettings settings{"FULL.DSN", "-a4", false, false, 100, false};
    for (auto _ : state) {
        compiler::CompileResult result = compiler::CompileDesign(settings, "", files, reducer, fit, progress);
        if (!result.ok) {
            state.SkipWithError("the design does not compile");
            break;
        }
        benchmark::DoNotOptimize(result.checksum);
    }
    fs::current_path(home);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(BM_CompileFullVx5420)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
