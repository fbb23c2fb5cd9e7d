// One run of a full-screen program under random keys and clicks, and its verdict: the program must
// end by the script's end or by its own quit, within a time bound, with no signal and no sanitizer
// report, and every file it leaves must be unchanged or whole.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "flow/keys/script_maker.h"
#include "support/support.h"

namespace orvex::keys {

// A program under test: how it is started and what it understands.
struct Target {
    std::string_view program;
    std::vector<std::string> arguments;
    std::vector<std::pair<std::string, std::string>> environment;  // beyond what every run sets
    Vocabulary vocabulary;
    std::string_view opening;  // steps before the random ones: the answers of a first start
};

std::span<const Target> Targets();
const Target* FindTarget(std::string_view program);

// The directory every run starts from, made once by the real programs: the example counter
// compiled and its vectors saved (COUNTER.DSN, .JED, .CFG and what the compile leaves), a PAL's
// JEDEC file for the translation utility, and a copy of the system files.
class Fixture {
  public:
    Fixture();
    const std::filesystem::path& Root() const { return root_.Path(); }

  private:
    test::ScratchDir root_;
};

struct Verdict {
    bool passed = false;
    std::string reason;  // why it failed, with the end of the program's error output
};

struct RunSettings {
    std::uint64_t seed = 1;
    int steps = 300;
    std::chrono::seconds timeout{60};
    std::filesystem::path keep;  // when set, the run's directory and script are kept there
};

Verdict RunOnce(const Fixture& fixture, const Target& target, const RunSettings& settings);

// The files a run left that are neither unchanged nor whole, each with the reason.
std::vector<std::string> DamagedFiles(const std::filesystem::path& before,
                                      const std::filesystem::path& after);

}  // namespace orvex::keys
