// The list of runs that the tests replay, one a line: program, seed, steps; '#' starts a note.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::keys {

struct SeedRun {
    std::string program;
    std::uint64_t seed = 0;
    int steps = 0;
    int line = 0;
};

// The runs of the list; a line that is neither blank, a note nor a run is named in `error`.
std::vector<SeedRun> ReadSeedList(std::string_view text, std::string& error);

}  // namespace orvex::keys
