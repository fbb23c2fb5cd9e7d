// random_keys PROGRAM [--seconds N] [--steps N] [--timeout N] [--seed S [--keep DIR]]: runs a
// full-screen program under fresh random seeds for a while and prints each seed that found a fault,
// or replays one seed and keeps what it left for a look.
#include <chrono>
#include <cstdio>
#include <exception>
#include <random>
#include <string>
#include <string_view>

#include "flow/keys/key_run.h"

namespace {

using namespace orvex::keys;

// The result 2 becomes the exit status for a command line that cannot be used, apart from the 1
// that reports a failed run.
int Usage() {
    std::fprintf(
        stderr,
        "usage: random_keys PROGRAM [--seconds N] [--steps N] [--timeout N] [--seed S [--keep DIR]]\n"
        "programs:");
    for (const Target& target : Targets())
        std::fprintf(stderr, " %.*s", static_cast<int>(target.program.size()), target.program.data());
    std::fprintf(stderr, "\n");
    return 2;
}

}  // namespace

// Exits with 0 when no run failed, 1 when at least one did, and 2 for wrong usage or an exception.
int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const Target* target = FindTarget(argv[1]);
    if (target == nullptr) return Usage();
    long seconds = 300;
    RunSettings settings;
    bool oneSeed = false;
    try {
        // Options are read in pairs of name and value, so a name at the end without its value
        // gives the usage text. A repeated option keeps its last value.
        for (int i = 2; i < argc; i += 2) {
            const std::string_view option = argv[i];
            if (i + 1 >= argc) return Usage();
            const std::string value = argv[i + 1];
            if (option == "--seconds") {
                seconds = std::stol(value);
            } else if (option == "--steps") {
                settings.steps = std::stoi(value);
            } else if (option == "--timeout") {
                settings.timeout = std::chrono::seconds(std::stol(value));
            } else if (option == "--seed") {
                settings.seed = std::stoull(value);
                oneSeed = true;
            } else if (option == "--keep") {
                settings.keep = value;
            } else {
                return Usage();
            }
        }
        // Built once, after the options are read, and shared by the runs below, so a mistyped
        // option ends the program before this work starts.
        Fixture fixture;
        if (oneSeed) {
            const Verdict verdict = RunOnce(fixture, *target, settings);
            std::printf("%s seed %llu steps %d: %s\n", argv[1],
                        static_cast<unsigned long long>(settings.seed), settings.steps,
                        verdict.passed ? "passed" : verdict.reason.c_str());
            return verdict.passed ? 0 : 1;
        }
        // One directory cannot hold what many runs leave, so --keep has effect only together with
        // --seed.
        settings.keep.clear();
        std::random_device device;
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::seconds(seconds);
        int runs = 0, finds = 0;
        // The time is looked at between runs only, so the last run may finish after the end.
        while (std::chrono::steady_clock::now() < end) {
            // The cast comes before the shift, since shifting a 32-bit value by 32 is undefined.
            settings.seed = (static_cast<std::uint64_t>(device()) << 32) | device();
            const Verdict verdict = RunOnce(fixture, *target, settings);
            ++runs;
            if (!verdict.passed) {
                ++finds;
                // After FIND come program, seed and steps in the order of a seed list line, with
                // the reason as its # note.
                std::printf("FIND %s %llu %d  # %s\n", argv[1],
                            static_cast<unsigned long long>(settings.seed), settings.steps,
                            verdict.reason.c_str());
                // Flushed at once, so a find is not lost in the buffer if a long session is
                // killed.
                std::fflush(stdout);
            }
        }
        const double minutes =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
        std::printf("%s: %d runs in %.1f minutes, %d finds\n", argv[1], runs, minutes, finds);
        return finds == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "random_keys: %s\n", error.what());
        return 2;
    }
}
