// The EqnFile's tokens: the longest match wins, and of two matches of one length the keyword.
// Keywords and attributes are read in either case; names are case-sensitive.
#include "reducer/scanner.h"

#include <cctype>
#include <utility>
#include <vector>

#include "platform/core/ascii.h"

namespace orvex::reducer {

namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '~' || c == '_';
}
// Digits and '.' may continue a name but not begin one. Neither ' ' nor ':' belongs here, so a
// name run stops where the colon part of an attribute begins: in DIR:INPUT the run is DIR.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '~';
}

// The length of an attribute written at the start of `rest`, or 0.
std::size_t MatchAttribute(std::string_view rest, Attribute& kind, int& value) {
    struct Form {
        const char* head;
        Attribute kind;
        std::vector<std::pair<const char*, int>> values;
    };
    static const std::vector<Form> kForms = {
        {"DIR", Attribute::Dir, {{"INPUT", 0}, {"OUTPUT", 1}}},
        {"POL", Attribute::Pol, {{"NEG", 0}, {"POS", 1}, {"AUTO", 2}}},
        {"RED", Attribute::Red, {{"ON", 1}, {"OFF", 0}}},
        {"GROUP", Attribute::Group, {}},
    };
    for (const Form& form : kForms) {
        std::size_t n = std::char_traits<char>::length(form.head);
        // The head is tested only as a prefix, with the size check first so that both sides have
        // equal length. DIRECT passes here for DIR and is turned away below, where only blanks may
        // come before the colon.
        if (rest.size() < n || !platform::SameIgnoringCase(rest.substr(0, n), form.head)) continue;
        std::size_t i = n;
        while (i < rest.size() && rest[i] == ' ')
            ++i;
        if (i >= rest.size() || rest[i] != ':') continue;
        ++i;
        while (i < rest.size() && rest[i] == ' ')
            ++i;
        // GROUP takes any run of digits, even none, so GROUP:12 gives length 8 and value 0. The
        // number is not converted here; the sink gets the matched text and can read it there.
        if (form.kind == Attribute::Group) {
            while (i < rest.size() && std::isdigit(static_cast<unsigned char>(rest[i])))
                ++i;
            kind = form.kind;
            value = 0;
            return i;
        }
        // The longest value word wins. kind and value are written only on a match, so they mean
        // nothing to the caller when the answer is 0.
        std::size_t best = 0;
        for (const auto& [word, v] : form.values) {
            std::size_t w = std::char_traits<char>::length(word);
            if (rest.size() - i >= w && platform::SameIgnoringCase(rest.substr(i, w), word) && i + w > best) {
                best = i + w;
                value = v;
            }
        }
        if (best > 0) {
            kind = form.kind;
            return best;
        }
    }
    return 0;
}

}  // namespace

std::optional<std::size_t> Scan(std::string_view text, TokenSink& reader) {
    static constexpr std::pair<const char*, Section> kKeywords[] = {{"GROUPINGS", kGroupings},
                                                                    {"DECLARATIONS", kDeclarations},
                                                                    {"EQUATIONS", kEquations},
                                                                    {"TEST_VECTORS", kTestVectors}};
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n') {
            ++reader.line;
            ++i;
            continue;
        }
        if (c == '"') {
            // A comment, at the start of a line or after other text, runs to the line end.
            std::size_t lf = text.find('\n', i);
            // Stopping on the newline, not after it, lets the next pass count the line. A comment
            // on a last line without one ends the scan.
            i = lf == std::string_view::npos ? text.size() : lf;
            continue;
        }
        if (IsNameStart(c)) {
            std::string_view rest = text.substr(i);
            Attribute kind{};
            int value = 0;
            std::size_t attribute = MatchAttribute(rest, kind, value);
            std::size_t name = 1;
            while (name < rest.size() && IsNameChar(rest[name]))
                ++name;
            // An attribute and a name can start alike, so both lengths are measured: POL:NEG gives
            // 7 against 3 and is an attribute, POLAR gives 0 against 5 and is a name.
            if (attribute > name) {
                reader.SetAttribute(kind, value, rest.substr(0, attribute));
                i += attribute;
                continue;
            }
            std::string_view word = rest.substr(0, name);
            i += name;
            bool keyword = false;
            for (const auto& [spelling, section] : kKeywords) {
                // The whole word is compared, so EQUATIONS2 is a name.
                if (!platform::SameIgnoringCase(word, spelling)) continue;
                keyword = true;
                reader.Keyword(section);
                // i already stands past the keyword, so it is the offset to answer. The text
                // behind it is not scanned and Finish is not called.
                if (section == kTestVectors) return i;
            }
            if (!keyword) reader.Name(word);
            continue;
        }
        // A word that begins with digits splits: 12AB is the number 12 and then the name AB.
        if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t n = 1;
            while (i + n < text.size() && std::isdigit(static_cast<unsigned char>(text[i + n])))
                ++n;
            reader.NumberToken(text.substr(i, n));
            i += n;
            continue;
        }
        ++i;
        switch (c) {
            case '!':
                // Only a '$' directly behind the '!' joins it; with a blank between, two operators
                // are sent.
                if (i < text.size() && text[i] == '$') {
                    ++i;
                    reader.Operator('%');
                } else {
                    reader.Operator('!');
                }
                break;
            case '/':
                reader.Operator('!');
                break;
            case '*':
                reader.Operator('&');
                break;
            case '+':
                reader.Operator('#');
                break;
            case '$':
            case '#':
            case '&':
            case '(':
            case ')':
                reader.Operator(c);
                break;
            case '=':
                reader.Equals();
                break;
            case ';':
                reader.Semicolon();
                break;
            case ':':
                reader.Colon();
                break;
            default:
                break;  // separators and characters no token takes
        }
    }
    reader.Finish();
    return std::nullopt;
}

}  // namespace orvex::reducer
