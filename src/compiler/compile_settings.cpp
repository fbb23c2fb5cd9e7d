// QVCOM.SAV: reading and writing the settings text.
#include "compiler/compile_settings.h"

#include <charconv>
#include <optional>
#include <vector>

#include "platform/files/text.h"

namespace orvex::qvcom {

namespace {

// A decimal number with blanks around it, within [low, high].
std::optional<int> Number(std::string_view line, int low, int high) {
    // A line of blanks only is no number, and so ends the reading in ParseCompileSettings.
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return std::nullopt;
    line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    // from_chars accepts a minus sign but no plus sign.
    if (line.front() == '+') line.remove_prefix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    // The end test refuses trailing text such as "12x"; a value too large for int comes back as an
    // error.
    if (error != std::errc() || end != line.data() + line.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

}  // namespace

// The steps are joined by &&, so the first false one stops the rest: with "5" as the mouse button
// line, the fields before it are taken, while mouseButtons and createMapFile keep their `start`
// values.
CompileSettings ParseCompileSettings(std::string_view text, CompileSettings start) {
    const std::vector<std::string> lines = platform::SplitTextLines(platform::TextBeforeEnd(text));
    CompileSettings s = std::move(start);
    std::size_t next = 0;
    // Each step takes the next line; false ends the reading.
    auto number = [&](int& field, int low, int high) {
        if (next >= lines.size()) return false;
        // The field is assigned only after the range test, so a refused line leaves it untouched.
        const std::optional<int> value = Number(lines[next++], low, high);
        if (value) field = *value;
        return value.has_value();
    };
    auto line = [&](std::string& field, std::size_t room, bool keepOnEmpty) {
        if (next >= lines.size()) return false;
        const std::string& value = lines[next++];
        // An overlong text is cut to `room` and does not end the reading.
        if (!(keepOnEmpty && value.empty())) field = value.substr(0, room);
        return true;
    };
    (void)(number(s.colourCount, -32768, 32767) && line(s.fileMask, 12, false) &&
           number(s.selectorPosition, 0, 32767) && line(s.workingDir, 80, true) &&
           number(s.keptBytes[0], -128, 127) && number(s.keptBytes[1], -128, 127) &&
           number(s.mouseButtons, 2, 3) && next < lines.size() &&
           (lines[next] == "ON" || lines[next] == "OFF") && line(s.createMapFile, 3, false));
    return s;
}

std::string FormatCompileSettings(const CompileSettings& s) {
    // The order must match the chain in ParseCompileSettings, which tells the fields apart by
    // position alone.
    return platform::JoinTextLines({std::to_string(s.colourCount), s.fileMask,
                                    std::to_string(s.selectorPosition), s.workingDir,
                                    std::to_string(s.keptBytes[0]), std::to_string(s.keptBytes[1]),
                                    std::to_string(s.mouseButtons), s.createMapFile});
}

}  // namespace orvex::qvcom
