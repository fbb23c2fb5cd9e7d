// Whole-process figures for the benchmarks: the wall time of a program from its start to its end, and
// the peak memory of the largest process it was or started (a child's, a grandchild's).
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace orvex::bench {

struct MeasuredRun {
    int exitCode = -1;   // -1 when it did not start or was killed
    double seconds = 0;  // from the start to the end of the program, its children included
    // The resident set of the largest process of the run; never less than the benchmark's own, which
    // a child shares until it starts the program.
    double peakMegabytes = 0;
};

// Runs the program in `directory` with the arguments and with extra environment variables (an empty
// value removes the variable), its input and output on /dev/null. Each run is measured apart from every other
// run of the benchmark.
std::optional<MeasuredRun> Measure(const std::filesystem::path& program,
                                   const std::vector<std::string>& arguments,
                                   const std::map<std::string, std::string>& environment = {},
                                   const std::filesystem::path& directory = {});

}  // namespace orvex::bench
