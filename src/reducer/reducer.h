// The reducer program: the command line, the message files, and the run from the EqnFile to the
// RedFile, level by level and group by group.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::reducer {

struct Options {
    std::string input;  // the EqnFile name, lower-cased, with its extension
    std::string base;   // before the first '.' of the last path component
    int level = 3;
    bool automatic = true;
    int verbose = 0;
};

// The options, or false for a command-line error (which reports nothing). The names are as given:
// a host path or a DOS name.
[[nodiscard]] bool ParseCommandLine(const std::vector<std::string>& arguments, Options& options);

struct RunHooks {
    // Called from the long loops; may throw Cancelled (Esc).
    std::function<void()> poll;
    // Standard output: the trace of high verbosity and messages without an ErrFile.
    std::function<void(const std::string&)> print;
};

// One whole run; answers the exit code.
[[nodiscard]] int Run(const std::vector<std::string>& arguments, const RunHooks& hooks);

}  // namespace orvex::reducer
