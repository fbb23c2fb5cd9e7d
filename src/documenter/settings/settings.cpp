// The documenter's settings and print-selection files; see settings.h.
#include "documenter/settings/settings.h"

#include <sstream>
#include <vector>

namespace orvex::documenter {
namespace {

// The order carries meaning: DerivePrintState returns the position plus one and then tests for 4
// and 5 by number. A new name may only go at the end unless those tests change too.
constexpr std::array<std::string_view, 5> kPrinters{"IBM", "Epson", "HPLaser Lpt", "HPLaser Ser",
                                                    "PostScript"};
constexpr std::array<std::string_view, 8> kBauds{"110", "150", "300", "600", "1200", "2400", "4800", "9600"};

// Accepts both CR LF and bare LF. A final line break adds no empty line, but empty lines in
// between are kept, because the parsers find values by line position: "a\r\n\r\nb" gives "a", ""
// and "b".
std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(at, end - at));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// Never fails: a missing line, text without a leading number and a number too large for int all
// give 0. Text after the number is ignored, so "12abc" gives 12.
int Number(const std::vector<std::string>& lines, std::size_t index) {
    if (index >= lines.size()) return 0;
    std::istringstream in(lines[index]);
    int value = 0;
    return (in >> value) ? value : 0;
}

// A value outside the list becomes 0, the "none" that each caller's list contains. The cast loses
// nothing as long as the listed values fit in a byte.
std::uint8_t Choice(int value, std::initializer_list<int> allowed) {
    for (const int a : allowed) {
        if (a == value) return static_cast<std::uint8_t>(value);
    }
    return 0;
}

// Only 1 sets a flag, so "1 0 2" gives on, off, off. A short line leaves the remaining flags at
// their previous values, and surplus numbers are not read.
template <std::size_t N>
void ReadFlags(const std::vector<std::string>& lines, std::size_t index, std::array<bool, N>& flags) {
    if (index >= lines.size()) return;
    std::istringstream in(lines[index]);
    int value = 0;
    for (std::size_t i = 0; i < N && (in >> value); ++i)
        flags[i] = value == 1;
}

// Each flag is followed by a space, the last one included; ReadFlags skips it when it reads the
// line back.
template <std::size_t N>
std::string FlagLine(const std::array<bool, N>& flags) {
    std::string line;
    for (const bool flag : flags)
        line += flag ? "1 " : "0 ";
    return line;
}

std::string Cut(std::string_view text, std::size_t room) {
    return std::string(text.substr(0, room));
}

}  // namespace

// Twelve lines without labels: the position alone tells what a value is. Adding or moving one here
// means changing the indexes in ParsePrtFile as well.
std::string FormatPrtFile(const PrintSelections& s) {
    const std::vector<std::string> lines{
        s.batchMode ? "1" : "0",    s.pinBlock ? "1" : "0",  s.package ? "1" : "0",
        s.source ? "1" : "0",       s.reduced ? "1" : "0",   s.jedec ? "1" : "0",
        std::to_string(s.waveform), std::to_string(s.cells), std::to_string(s.global),
        FlagLine(s.cellFlags),      FlagLine(s.pageFlags),   std::to_string(s.singleItem)};
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Accepts any text. Lines that are missing or unreadable turn the switches off and the choices to
// 0, so a truncated file still gives usable selections.
PrintSelections ParsePrtFile(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    PrintSelections s;
    s.batchMode = Number(lines, 0) == 1;
    s.pinBlock = Number(lines, 1) == 1;
    s.package = Number(lines, 2) == 1;
    s.source = Number(lines, 3) == 1;
    s.reduced = Number(lines, 4) == 1;
    s.jedec = Number(lines, 5) == 1;
    s.waveform = Choice(Number(lines, 6), {0, 4, 5});
    s.cells = Choice(Number(lines, 7), {0, 8, 9, 10, 11, 12, 13});
    s.global = Choice(Number(lines, 8), {0, 15, 16});
    ReadFlags(lines, 9, s.cellFlags);
    ReadFlags(lines, 10, s.pageFlags);
    const int item = Number(lines, 11);
    // The range test comes before the cast, which would otherwise wrap: 300 would turn into item
    // 44 and not 0.
    s.singleItem = item >= 0 && item <= 255 ? static_cast<std::uint8_t>(item) : 0;
    return s;
}

std::string PrBackupName(std::string_view name) {
    // Without a dot, find returns npos and substr takes the whole name, so both "JOB.PRT" and
    // "JOB" give "JOB.PR".
    const std::size_t dot = name.find('.');
    return std::string(name.substr(0, dot)) + ".PR";
}

// An empty result means success; a value is the message to show.
std::optional<std::string> SavePrtFile(platform::FileSystem& files, std::string_view name,
                                       const PrintSelections& s) {
    const std::string backup = PrBackupName(name);
    // A selection file named "JOB.PR" is its own backup name, so it is replaced without one;
    // otherwise the backup and the new file would claim the same name.
    const bool ownBackup = backup == name;
    const platform::FileStatus status =
        ownBackup ? files.Replace(name, FormatPrtFile(s)) : files.Replace(name, FormatPrtFile(s), backup);
    if (!status) return "Error! Could not open file " + std::string(name);
    return std::nullopt;
}

// With five port values this makes fourteen lines, the first and last being markers that
// ParseDocSettings checks. The cuts to 80, 16 and 9 bytes are repeated there, so both sides must
// change together.
std::string FormatDocSettings(const DocSettings& s) {
    std::string text;
    auto line = [&](std::string_view value) {
        text += value;
        text += "\r\n";
    };
    line("\x10");
    line(std::to_string(s.maxColour));
    line(Cut(s.workingDir, 80));
    line(s.ownMouseCursor ? "1" : "0");
    line(Cut(s.printer, 16));
    line(std::to_string(s.graphicsMode));
    for (const std::string& value : s.port)
        line(Cut(value, 9));
    line(s.printToFile ? "1" : "0");
    line(s.comReadyHandshake ? "1" : "0");
    line("\x11");
    return text;
}

std::optional<DocSettings> ParseDocSettings(std::string_view text) {
    const std::vector<std::string> lines = SplitLines(text);
    if (lines.size() < 14 || lines[0].empty() || lines[0][0] != '\x10' || lines[13].empty() ||
        lines[13].back() != '\x11') {
        return std::nullopt;
    }
    // Past the markers nothing is rejected: an unreadable number becomes 0 and an overlong text is
    // cut.
    DocSettings s;
    s.maxColour = Number(lines, 1);
    s.workingDir = Cut(lines[2], 80);
    s.ownMouseCursor = Number(lines, 3) == 1;
    s.printer = Cut(lines[4], 16);
    s.graphicsMode = Number(lines, 5);
    for (std::size_t i = 0; i < 5; ++i)
        s.port[i] = Cut(lines[6 + i], 9);
    s.printToFile = Number(lines, 11) == 1;
    s.comReadyHandshake = Number(lines, 12) == 1;
    return s;
}

// Names must match exactly. An unknown printer or baud text leaves the corresponding field at its
// PrintState default.
PrintState DerivePrintState(std::string_view printer, std::string_view baud) {
    PrintState state;
    for (std::size_t i = 0; i < kPrinters.size(); ++i) {
        if (kPrinters[i] == printer) state.printerType = static_cast<int>(i) + 1;
    }
    // Only these two types look at the baud text. "HPLaser Ser" with "9600" gives type 4, baud
    // choice 8 and format choice 3.
    if (state.printerType == 4 || state.printerType == 5) {
        for (std::size_t i = 0; i < kBauds.size(); ++i) {
            if (kBauds[i] == baud) state.baudChoice = static_cast<int>(i) + 1;
        }
    }
    // Types 3 and 4 share format 3, which moves type 5 down to 4; the remaining types keep their
    // own number.
    state.formatChoice = state.printerType == 4 ? 3 : state.printerType == 5 ? 4 : state.printerType;
    return state;
}

}  // namespace orvex::documenter
