// A command-line option scanner: letters after '-', a letter followed by ':' in the list takes an
// argument, joined to it or the next word. Its state travels in the scan record.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace orvex::reducer::pla {

struct OptionScan {
    int optind = 0;  // the next argument; 0 counts as 1
    std::string optarg;
    std::size_t position = 0;  // within the current argument, 0 when none is being scanned
};

inline constexpr int kUnknownOption = 63;  // '?'

// The next option letter, kUnknownOption for an unknown one or a missing argument, -1 at the end.
int getopt(OptionScan& scan, std::span<const std::string> argv, std::string_view letters, std::ostream& err);

}  // namespace orvex::reducer::pla
