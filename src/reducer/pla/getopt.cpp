/*
 * Returns one option letter per call and keeps its place between calls: `position` is the index
 * within the current argument, 0 meaning that a new one must be fetched, and `optind` is the next
 * argument to read. Clustered letters are thus returned one by one, and -1 ends the options.
 */
#include "reducer/pla/getopt.h"

namespace orvex::reducer::pla {

int getopt(OptionScan& scan, std::span<const std::string> argv, std::string_view letters, std::ostream& err) {
    const int argc = static_cast<int>(argv.size());
    const std::string program = argv.empty() ? std::string() : argv[0];
    if (scan.position == 0) {
        if (scan.optind == 0) scan.optind = 1;
        if (scan.optind >= argc) return -1;
        const std::string& arg = argv[static_cast<std::size_t>(scan.optind)];
        // A lone - stays unread, while -- is consumed before the scan ends.
        if (arg.empty() || arg[0] != '-' || arg == "-") return -1;
        ++scan.optind;
        if (arg == "--") return -1;
        scan.position = 1;
    }
    const std::string& arg = argv[static_cast<std::size_t>(scan.optind - 1)];
    char letter = arg[scan.position++];
    bool atEnd = scan.position >= arg.size();
    std::size_t at = letters.find(letter);
    if (letter == ':' || at == std::string_view::npos) {
        err << program << ": unknown option " << letter << '\n';
        if (atEnd) scan.position = 0;
        return kUnknownOption;
    }
    // With the letters vo: the argument -vofile gives v, then o with optarg file. When o ends its
    // argument, the next argument is taken whole.
    if (at + 1 < letters.size() && letters[at + 1] == ':') {
        if (!atEnd) {
            scan.optarg = arg.substr(scan.position);
        } else if (scan.optind < argc) {
            scan.optarg = argv[static_cast<std::size_t>(scan.optind++)];
        } else {
            err << program << ": option requires an argument " << letter << '\n';
            scan.position = 0;
            return kUnknownOption;
        }
        scan.position = 0;
        return letter;
    }
    if (atEnd) scan.position = 0;
    return letter;
}

}  // namespace orvex::reducer::pla
