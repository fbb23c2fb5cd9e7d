/*
 * Supplies the steps that the section translators share: reading and checking what stands between
 * two words, turning a word into reducer text, and joining table fragments into equations.
 * ReadSeparators leaves its result in `separator`, `operators` and `parens`; CheckOperatorMix and
 * the directive reader inspect that state, so `separator` must be used before the next reading
 * replaces it. Failures are recorded through Error, and callers find them by testing Failed.
 * Fragments collect until EndTableSection accepts the end of the table, then pass through
 * OutputName into `equ`.
 */
#include "compiler/translate/translation.h"

#include <algorithm>
#include <initializer_list>

namespace orvex::compiler {
namespace {

// The characters that may stand between two words of a section.
bool IsLegalSeparator(char c) {
    // Word characters pass as well, through the default case; any other character makes
    // ReadSeparators report error 38.
    switch (c) {
        case '\t':
        case '\n':
        case '\r':
        case 26:
        case ' ':
        case '#':
        case '$':
        case '&':
        case '(':
        case ')':
        case '*':
        case '+':
        case ',':
        case '-':
        case ':':
        case ';':
        case '=':
        case '>':
        case '[':
        case ']':
            return true;
        default:
            return IsWordChar(c);
    }
}

bool IsBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

}  // namespace

bool IsSectionKeyword(std::string_view word) {
    for (std::string_view keyword : {"TEST_VECTORS", "TRUTH_TABLE", "DEFINE", "STATE_DIAGRAM", "EQUATIONS"})
        if (word == keyword) return true;
    return false;
}

// With head " = (" and the elements A "&" and B ")" the result is " (A&B)". A head without "="
// contributes nothing.
std::string Define::Expression() const {
    std::string text;
    auto equals = head.find('=');
    if (equals != std::string::npos) text = head.substr(equals + 1);
    for (const Element& element : elements)
        text += element.name + element.text;
    return text;
}

// `operators` and `separator` start afresh for each gap, while `parens` runs on, because a bracket
// may close many words after it opened.
void Translation::ReadSeparators() {
    operators = 0;
    separator.clear();
    auto check = [&](char c) {
        switch (c) {
            case '&':
            case '#':
            case '$':
            case '+':
            case '*':
                ++operators;
                break;
            case '(':
                ++parens;
                break;
            case ')':
                --parens;
                break;
            default:
                break;
        }
        if (!IsLegalSeparator(c)) {
            Error(38, std::string(1, c));
        }
    };
    if (lexer.AtEnd()) return;
    // The character that ended the word is already current, so it is handled before the loop reads
    // further. A space or tab here is kept in `separator`, whereas later blanks are dropped: "A &
    // B" gives " &" and "A& B" gives "&".
    if (!IsWordChar(lexer.Current())) {
        if (lexer.Current() != '\r' && lexer.Current() != '\n') separator += lexer.Current();
        check(lexer.Current());
    }
    while (!lexer.AtEnd() && !Failed() && !lexer.CurrentIsWordChar()) {
        lexer.ReadChar();
        if (lexer.AtEnd()) break;
        char c = lexer.Current();
        if (IsWordChar(c)) break;
        if (!IsBlank(c)) separator += c;
        check(c);
    }
}

// Judges the text of the latest ReadSeparators call. The search string is a set of single
// characters, so "->" is not matched as an arrow: "&=" is an error, "&(" is not.
void Translation::CheckOperatorMix() {
    if (operators == 1 && separator.find_first_of(";:[]->=") != std::string::npos) Error(28, separator);
}

// Takes several directives in a row and ends on the first word that does not start with "@",
// normally the left side of the equation. After an error the word stays where it is and the loop
// ends.
void Translation::ReadReduceDirective() {
    while (!Failed() && !lexer.Word().empty() && lexer.Word()[0] == '@') {
        const std::string word = lexer.Word();
        if (word == "@R") {
            ReadSeparators();
            // The sign is a separator, not a word, and must follow "@R" directly: "@R +" yields "
            // +", whose first character is a space, and ends in error 45.
            if (!separator.empty() && separator[0] == '+') {
                eqn.SetReduce(true);
            } else if (!separator.empty() && separator[0] == '-') {
                eqn.SetReduce(false);
            } else {
                Error(45, word);
            }
        } else if (word == "@REDUCE") {
            ReadSeparators();
            lexer.NextToken();
            if (lexer.Word() == "ON") {
                eqn.SetReduce(true);
            } else if (lexer.Word() == "OFF") {
                eqn.SetReduce(false);
            } else {
                Error(45, word);
            }
        } else {
            Error(45, word);
        }
        if (!Failed()) lexer.NextWord();
    }
}

// With duplicate names the first definition wins. The pointer refers into `defines` and is invalid
// once that vector grows.
const Define* Translation::FindDefine(std::string_view name) const {
    for (const Define& define : defines)
        if (define.name == name) return &define;
    return nullptr;
}

std::vector<std::string> Translation::SetMembers(std::string_view name) {
    const Define* define = FindDefine(name);
    if (define == nullptr) {
        Error(23, name);
        return {};
    }
    if (!define->IsSet()) {
        Error(26, lexer.Word());
        return {};
    }
    // Walking backwards puts the least significant member at index 0: [Q2,Q1,Q0] becomes Q0, Q1,
    // Q2. An error returns an empty list, so test Failed rather than relying on the size.
    std::vector<std::string> members;
    for (auto it = define->elements.rbegin(); it != define->elements.rend(); ++it) {
        if (!design().Lookup(it->name)) {
            Error(23, it->name);
            return {};
        }
        members.push_back(it->name);
    }
    return members;
}

bool Translation::CheckNameLength(std::string_view name) {
    // The negation sign is not counted, so "!" followed by 31 characters still passes.
    if (!name.empty() && name[0] == '!') name.remove_prefix(1);
    // The reducer tells names apart by their first 31 characters.
    if (name.size() <= 31) return true;
    Error(28, name);
    return false;
}

// Signals are looked up before DEFINE names, so a signal wins when both share a name.
std::optional<std::string> Translation::Operand(const std::string& word) {
    if (auto ref = design().Lookup(word)) {
        if (ref->slot > design().Layout().pinCount) {
            // Nodes (a TERV part's clear, preset and clock) are left sides only.
            Error(47, word);
            return std::nullopt;
        }
        if (!CheckNameLength(word)) return std::nullopt;
        std::string name = word;
        if (name[0] == '/') name[0] = '!';
        return name;
    }
    std::string name = word;
    std::string text = "(";
    // A negation sign on its own would leave an empty name to look up once the sign is stripped
    // below.
    if (name == "/" || name == "!") {
        Error(23, word);
        return std::nullopt;
    }
    if (name[0] == '!' || name[0] == '/') {
        name.erase(0, 1);
        text = "!(";
    }
    const Define* define = FindDefine(name);
    if (define == nullptr) {
        Error(23, word);
        return std::nullopt;
    }
    if (define->IsSet()) {
        // A set is no operand: its members would reach the reducer without operators.
        Error(28, word);
        return std::nullopt;
    }
    // The parentheses keep the definition together inside a larger equation. With SEL defined as
    // A&B, "!SEL" becomes "!(A&B)"; without them the negation would cover A alone.
    return text + define->Expression() + ")";
}

std::string Translation::OutputName(const std::string& left) {
    const auto dot = left.find('.');
    const std::string_view extension =
        dot == std::string::npos ? std::string_view() : std::string_view(left).substr(dot);
    // Other extensions, and all names of a VX design, are returned unchanged because they are not
    // merged into one data output.
    if (design().IsVx() || (!extension.empty() && extension != ".D" && extension != ".COM")) return left;
    auto ref = design().Lookup(left.substr(0, dot));
    if (!ref || ref->slot > design().Layout().pinCount) return left;
    // try_emplace keeps an existing entry, so the first spelling stays: if Q.D comes first, later
    // Q and Q.COM also return "Q.D". The map outlives a section, which keeps the name the same
    // across tables and equations.
    return tervDataNames.try_emplace(ref->slot, left).first->second;
}

void Translation::EndTableSection() {
    if (Failed()) return;
    if (lexer.Word() != "END") {
        Error(32, lexer.Word());
        return;
    }
    Advance();
    if (!lexer.Done() && !IsSectionKeyword(lexer.Word())) {
        Error(31, lexer.Word());
        return;
    }
    // Reached when both checks have passed, so a table with a faulty end adds no equations to
    // `equ`.
    WriteMergedEquations();
}

void Translation::WriteMergedEquations() {
    // Renaming must precede the comparison below, or Q and Q.D of one pin would look like two
    // different outputs.
    for (Fragment& fragment : fragments)
        fragment.left = OutputName(fragment.left);
    // Marks fragments already joined to an earlier equation. The fragments Q=A, R=B, Q=C give
    // "Q=A", then "   #C;" on its own line, then "R=B;".
    std::vector<bool> written(fragments.size(), false);
    for (std::size_t i = 0; i < fragments.size(); ++i) {
        if (written[i]) continue;
        const Fragment& first = fragments[i];
        Write(first.left + "=" + first.right);
        eqn.DeclareOutput(first.left);
        for (std::size_t j = i + 1; j < fragments.size(); ++j) {
            if (written[j] || fragments[j].left != first.left) continue;
            written[j] = true;
            EndLine();
            Write("   #" + fragments[j].right);
        }
        Write(";");
        EndLine();
    }
    // The next table must start empty, or these equations would be written a second time.
    fragments.clear();
}

}  // namespace orvex::compiler
