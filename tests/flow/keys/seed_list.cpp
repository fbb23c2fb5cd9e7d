/*
 * Splits the list into lines and each line into words, and gathers the runs in file order. The
 * first malformed line ends the reading and drops the runs gathered before it.
 */
#include "flow/keys/seed_list.h"

#include <sstream>

namespace orvex::keys {

std::vector<SeedRun> ReadSeedList(std::string_view text, std::string& error) {
    std::vector<SeedRun> runs;
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (auto note = line.find('#'); note != std::string::npos) line.erase(note);
        std::istringstream words(line);
        SeedRun run;
        run.line = number;
        if (!(words >> run.program)) continue;
        std::string rest;
        // A fourth word fails the line too, as do zero steps.
        if (!(words >> run.seed >> run.steps) || (words >> rest) || run.steps <= 0) {
            error = "line " + std::to_string(number) + ": expected PROGRAM SEED STEPS";
            return {};
        }
        runs.push_back(run);
    }
    return runs;
}

}  // namespace orvex::keys
