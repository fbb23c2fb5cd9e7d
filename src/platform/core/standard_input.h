// Keys and lines from standard input, for a command-line program run from a shell: on a terminal a key
// is taken as it is typed, without waiting for Enter; from a file or pipe, byte by byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvex::platform {

// nullopt at the end of input.
std::optional<char> ReadStandardInputKey();
// The next line without its line end; nullopt at the end of input. Longer lines are cut to `capacity`.
std::optional<std::string> ReadStandardInputLine(std::size_t capacity);

}  // namespace orvex::platform
