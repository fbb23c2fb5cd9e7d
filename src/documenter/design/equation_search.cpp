// The equation search over the design text; see equation_search.h.
#include "documenter/design/equation_search.h"

#include "platform/core/ascii.h"

namespace orvex::documenter {
namespace {

// Finds signals and their equations in the design text by scanning forward from the EQUATIONS
// line. Each line first goes through Searchable, and FindWord then accepts a match only between
// delimiters or line ends. EquationOf builds on both: it looks for the name as an assignment
// target and lets CountEquationLines decide how far the equation runs. The searches keep no state,
// and a design without an EQUATIONS line yields nothing.
constexpr std::string_view kDelimiters = " \t\r\n',/?;:\"<>[]{}-=\\+|()*%@&$#!";
constexpr int kMaxEquationLines = 255;

// Cutting at the first quote and raising the case leave the positions of the remaining characters
// alone, so an index found here also holds in the model's own line.
std::string Searchable(const std::string& line) {
    return platform::UpperAscii(std::string_view(line).substr(0, line.find('"')));
}

bool IsDelimiter(char c) {
    return kDelimiters.find(c) != std::string_view::npos;
}

// The first whole-word match at or after `from`, else npos.
std::size_t FindWord(const std::string& text, const std::string& pattern, std::size_t from) {
    // A rejected match moves the search on by one character. For "Q1" in "Q10 = Q1" the hit at 0
    // fails on the "0" after it, and the one at 6 is returned.
    for (std::size_t at = text.find(pattern, from); at != std::string::npos;
         at = text.find(pattern, at + 1)) {
        const bool before = at == 0 || IsDelimiter(text[at - 1]);
        const std::size_t end = at + pattern.size();
        const bool after = end >= text.size() || IsDelimiter(text[end]);
        if (before && after) return at;
    }
    return std::string::npos;
}

}  // namespace

std::optional<TextPosition> FindEquation(const DesignModel& model, std::string_view pattern) {
    if (model.equationsStart < 0 || pattern.empty()) return std::nullopt;
    const std::string wanted = platform::UpperAscii(pattern);
    for (int line = model.equationsStart; line < static_cast<int>(model.text.size()); ++line) {
        const std::string text = Searchable(model.text[static_cast<std::size_t>(line)]);
        const std::size_t at = FindWord(text, wanted, 0);
        // The column is the zero-based index just past the match, not its start.
        if (at != std::string::npos) return TextPosition{line, static_cast<int>(at + wanted.size())};
    }
    return std::nullopt;
}

EquationExtent CountEquationLines(const DesignModel& model, int line) {
    EquationExtent extent;
    if (line < 0 || line >= static_cast<int>(model.text.size())) return extent;
    auto ends = [&](const std::string& text) {
        if (text.find(';') != std::string::npos) return EquationEnd::kSemicolon;
        if (text.find("TEST_VECTORS") != std::string::npos) return EquationEnd::kTestVectors;
        return EquationEnd::kNone;
    };
    // The first line is not tested for "=", because that sign belongs to the equation being
    // measured.
    extent.end = ends(Searchable(model.text[static_cast<std::size_t>(line)]));
    const int last = model.textEnd >= 0 ? model.textEnd : static_cast<int>(model.text.size()) - 1;
    for (int next = line + 1; extent.end == EquationEnd::kNone && next <= last; ++next) {
        if (extent.following >= kMaxEquationLines) break;
        const std::string text = Searchable(model.text[static_cast<std::size_t>(next)]);
        ++extent.following;
        // "=" is tested before the terminators, so a line such as "Q2 = C;" counts as a new
        // equation and not as the semicolon end of this one.
        if (text.find('=') != std::string::npos)
            extent.end = EquationEnd::kNewEquation;
        else
            extent.end = ends(text);
    }
    // The line that revealed the end was already counted but belongs to what follows. With "Q1 =
    // A", "# B", "Q2 = C;" the count reaches 2 and drops to 1. A line closed by a semicolon stays
    // counted.
    if (extent.end == EquationEnd::kNewEquation ||
        (extent.end == EquationEnd::kTestVectors && extent.following > 0)) {
        --extent.following;
    }
    return extent;
}

std::optional<std::vector<std::string>> EquationOf(const DesignModel& model, std::string_view name) {
    if (model.equationsStart < 0 || name.empty()) return std::nullopt;
    const std::string wanted = platform::UpperAscii(name);
    for (int line = model.equationsStart; line < static_cast<int>(model.text.size()); ++line) {
        const std::string text = Searchable(model.text[static_cast<std::size_t>(line)]);
        for (std::size_t at = FindWord(text, wanted, 0); at != std::string::npos;
             at = FindWord(text, wanted, at + 1)) {
            // Only an assignment counts: the name followed by "=".
            std::size_t after = at + wanted.size();
            while (after < text.size() && text[after] == ' ')
                ++after;
            // A use on the right-hand side, such as Q1 in "Q2 = Q1;", is passed over and the
            // search goes on in the same line.
            if (after >= text.size() || text[after] != '=') continue;
            const EquationExtent extent = CountEquationLines(model, line);
            std::vector<std::string> lines;
            for (int k = 0; k <= extent.following && line + k < static_cast<int>(model.text.size()); ++k) {
                // The lines come from the model, so they keep their case and comments.
                lines.push_back(model.text[static_cast<std::size_t>(line) + static_cast<std::size_t>(k)]);
            }
            return lines;
        }
    }
    return std::nullopt;
}

}  // namespace orvex::documenter
