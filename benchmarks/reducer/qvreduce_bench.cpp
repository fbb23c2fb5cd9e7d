// The whole qvreduce process at level 3 on two functions given as minterms: the 9-input function
// that is 1 when 3 to 6 inputs are 1, and a 4 x 4 multiplier. Reports the distinct terms written and
// the process's peak memory. The program keeps its remembered directory names in a scratch state
// directory, as a user's first run does.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "measured_run.h"

namespace {

namespace fs = std::filesystem;

void Append(std::string& text, std::initializer_list<std::string_view> parts) {
    for (std::string_view part : parts)
        text.append(part);
}

// At most 100 ORed minterms an equation, well inside the reader's stack of 299 covers.
std::string MintermEqn(int inputs, int outputs, const std::function<unsigned(unsigned)>& f) {
    std::string text = "Groupings\r\nDeclarations\r\n";
    for (int i = 0; i < inputs; ++i)
        Append(text, {"X", std::to_string(i), ",dir:input;\r\n"});
    for (int j = 0; j < outputs; ++j)
        Append(text, {"F", std::to_string(j), ",dir:output;\r\n"});
    text += "Equations\r\n";
    for (int j = 0; j < outputs; ++j) {
        int count = 0;
        std::string terms;
        auto flush = [&] {
            if (!terms.empty()) Append(text, {"F", std::to_string(j), " = ", terms, ";\r\n"});
            terms.clear();
            count = 0;
        };
        for (unsigned m = 0; m < (1U << inputs); ++m) {
            if (!((f(m) >> j) & 1U)) continue;
            if (count++ > 0) terms += " # ";
            for (int i = 0; i < inputs; ++i) {
                if (i > 0) terms += " & ";
                if (!((m >> i) & 1U)) terms += '!';
                terms += 'X';
                terms += std::to_string(i);
            }
            if (count == 100) flush();
        }
        flush();
    }
    return text;
}

// Distinct product terms of a RedFile: a term shared by several outputs counts once.
long DistinctTerms(const fs::path& red) {
    std::ifstream in(red, std::ios::binary);
    std::stringstream all;
    all << in.rdbuf();
    std::set<std::set<std::string>> terms;
    std::set<std::string> term;
    bool right = false;
    for (std::string word; all >> word;) {
        if (word == "=") {
            right = true;
        } else if (word == "#" || word == ";") {
            terms.insert(term);
            term.clear();
            right = word == "#";
        } else if (right && word != "&") {
            term.insert(word);
        }
    }
    return static_cast<long>(terms.size());
}

void Reduce(benchmark::State& state, const std::string& eqn) {
    fs::path dir = fs::temp_directory_path() / "qvreduce-bench";
    fs::create_directories(dir);
    { std::ofstream(dir / "d.eqn", std::ios::binary) << eqn; }
    double peak = 0;
    for (auto _ : state) {
        const auto run = orvex::bench::Measure(ORVEX_QVREDUCE, {(dir / "d").string(), "-r3"},
                                               {{"XDG_STATE_HOME", (dir / "state").string()}});
        if (!run || run->exitCode != 0) {
            state.SkipWithError("qvreduce failed");
            break;
        }
        state.SetIterationTime(run->seconds);
        peak = std::max(peak, run->peakMegabytes);
    }
    state.counters["terms"] = static_cast<double>(DistinctTerms(dir / "d.red"));
    state.counters["peak_MB"] = peak;
    fs::remove_all(dir);
}

void BM_Threshold3To6Of9(benchmark::State& state) {
    Reduce(state, MintermEqn(9, 1, [](unsigned m) {
               int ones = std::popcount(m);
               return ones >= 3 && ones <= 6 ? 1U : 0U;
           }));
}
BENCHMARK(BM_Threshold3To6Of9)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Multiplier4x4(benchmark::State& state) {
    Reduce(state, MintermEqn(8, 8, [](unsigned m) { return (m & 15U) * (m >> 4); }));
}
BENCHMARK(BM_Multiplier4x4)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
