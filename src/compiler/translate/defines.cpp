// The DEFINE section: named expressions, sets and values, and the counter macro COUNTERF, which
// writes one next-state equation per counter bit.
#include <optional>
#include <string>
#include <vector>

#include "common/design/signal_range.h"
#include "compiler/translate/signal_rules.h"
#include "compiler/translate/translation.h"

namespace orvex::compiler {
namespace {

// Text without a semicolon comes back whole, because find then gives npos and substr runs to the
// end.
std::string CutBeforeSemicolon(const std::string& text) {
    return text.substr(0, text.find(';'));
}

// A word with "^B", "^H" or "^O" anywhere in it passes at once, with no look at its digits;
// otherwise each character must be a decimal digit.
bool IsNumberWord(const std::string& word) {
    if (word.find("^B") != std::string::npos || word.find("^H") != std::string::npos ||
        word.find("^O") != std::string::npos)
        return true;
    // The digit loop would accept an empty word, since it finds nothing in it to reject.
    if (word.empty()) return false;
    for (char c : word)
        if (c < '0' || c > '9') return false;
    return true;
}

// Q0..Q3 gives the members Q0, Q1, Q2, Q3; Q3..Q0 the same downwards. Both ends must be signals.
bool ExpandRange(Translation& t, Define& define) {
    const std::string& word = t.lexer.Word();
    auto dots = word.find("..");
    std::string first = word.substr(0, dots);
    std::string last = word.substr(dots + 2);
    // False leaves the report to the caller, which records error 23. The bad-range branch below
    // returns true, so its error 47 is not followed by a second one.
    if (!t.design().Lookup(first) || !t.design().Lookup(last)) return false;
    const std::optional<common::SignalRange> range = common::SignalRange::Of(first, last);
    if (!range) {
        t.Error(47, word);
        return true;
    }
    // Only the last member takes the separator that followed the range: Q0..Q2 before " & " gives
    // Q0 and Q1 a blank and Q2 " & ".
    for (long k = 0; k < range->Count(); ++k) {
        define.elements.push_back(
            {range->Member(k), k + 1 == range->Count() ? CutBeforeSemicolon(t.separator) : " "});
    }
    return true;
}

// An earlier definition used inside a new one stands in parentheses.
void CopyDefineText(Translation& t, Define& define, const Define& earlier) {
    // Evaluated anew at each call, since the place for new text moves: it is the head while the
    // definition has no elements, afterwards the text of the last one.
    auto tail = [&]() -> std::string& {
        return define.elements.empty() ? define.head : define.elements.back().text;
    };
    auto equals = earlier.head.find('=');
    // What follows "=" in the earlier head, such as an opening bracket, is part of its value and
    // is copied too. With an earlier head "=", elements A "&" and B, and "#" as the current
    // separator, the added text reads "(A&B)#".
    tail() +=
        std::string("(") + (equals == std::string::npos ? std::string() : earlier.head.substr(equals + 1));
    // The caller rules out that both are the same definition; appending to the vector being walked
    // would invalidate this loop.
    for (const Define::Element& element : earlier.elements)
        define.elements.push_back(element);
    tail() += std::string(")") + CutBeforeSemicolon(t.separator);
}

void ReadDefinition(Translation& t) {
    Lexer& lexer = t.lexer;
    if (t.design().Lookup(lexer.Word()) || t.FindDefine(lexer.Word())) {
        t.Error(6, lexer.Word());
        return;
    }
    // Stored before Advance moves on from the name. The head is the separator after the name, so
    // it holds the "=" and whatever precedes the first operand.
    t.defines.push_back({lexer.Word(), t.separator, {}});
    t.Advance();
    // A word followed by "=" names the next definition; it is left unread for TranslateDefine, as
    // are COUNTERF and the section keywords.
    while (!lexer.Flags().equals && !IsSectionKeyword(lexer.Word()) && lexer.Word() != "COUNTERF" &&
           !lexer.Done() && !t.Failed()) {
        if (!t.Tick()) return;
        Define& define = t.defines.back();
        const std::string& word = lexer.Word();
        if (IsNumberWord(word) || word == "!" || word == "/" || t.design().Lookup(word)) {
            define.elements.push_back({word, CutBeforeSemicolon(t.separator)});
        } else if (word.find("..") != std::string::npos && word.find("...") == std::string::npos) {
            if (!ExpandRange(t, define)) t.Error(23, word);
        } else {
            // The new definition is already in the list, so the lookup can find it; a definition
            // that uses its own name gets error 23.
            const Define* earlier = t.FindDefine(word);
            if (earlier == nullptr || earlier == &define) {
                t.Error(23, word);
                return;
            }
            CopyDefineText(t, define, *earlier);
        }
        if (t.Failed()) return;
        t.Advance();
    }
}

// Removes a leading "!" instead of doubling it. The text must be one literal or one bracketed
// term, since in "!A&B" the mark covers A alone.
std::string Not(const std::string& x) {
    return (!x.empty() && x[0] == '!') ? x.substr(1) : "!" + x;
}

std::string Joined(const std::vector<std::string>& parts, std::string_view glue) {
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i)
        text += (i ? std::string(glue) : "") + parts[i];
    return text;
}

// Holds the arguments of one COUNTERF and writes the right sides from them. Equation handles bit 0
// itself and calls Count or TCount for higher bits only, because Lower(0) is empty and would leave
// an operand out.
struct Counter {
    std::optional<std::string> load;  // X(L); none for "0"
    std::string direction;            // "0", "1" or X(U)
    std::vector<Member> bits;         // A1 (least significant) first
    std::vector<std::string> data;    // B1 first
    std::string kind;                 // "D", "T" or "DT"

    // The lower bits A1..A(r-1), each true (or, `inverted`, false) when its flip-flop is 1.
    std::vector<std::string> Lower(std::size_t r, bool inverted) const {
        std::vector<std::string> lower;
        for (std::size_t i = 0; i < r; ++i)
            lower.push_back(bits[i].Literal(!inverted));
        return lower;
    }
    // A bit flips when all lower bits are 1. For r = 2 the text is "A3$(A1&A2)": from 011 it gives
    // 0$1 = 1, the top bit of 100.
    std::string Up(std::size_t r) const {
        return bits[r].Literal(true) + "$(" + Joined(Lower(r, false), "&") + ")";
    }
    // A bit flips when all lower bits are 0. For r = 2 the text is "!(A3$(A1#A2))": from 100 it
    // gives !(1$0) = 0, the top bit of 011.
    std::string Down(std::size_t r) const {
        return "!(" + bits[r].Literal(true) + "$(" + Joined(Lower(r, false), "#") + "))";
    }
    std::string Count(std::size_t r) const {
        if (direction == "0") return Up(r);
        if (direction == "1") return Down(r);
        // Up needs brackets here because its "$" is outermost; Down brings its own.
        return direction + "&(" + Up(r) + ")#\r\n" + Not(direction) + "&" + Down(r);
    }
    // Gives only the toggle condition, without the bit itself: for r = 2, "A1&A2" counting up and
    // "!A1&!A2" counting down.
    std::string TCount(std::size_t r) const {
        if (direction == "0") return Joined(Lower(r, false), "&");
        if (direction == "1") return Joined(Lower(r, true), "&");
        return direction + "&" + Joined(Lower(r, false), "&") + "#\r\n" + Not(direction) + "&" +
               Joined(Lower(r, true), "&");
    }
    std::string Equation(std::size_t r) const {
        const bool first = r == 0;
        if (kind == "D") {
            // Bit 0 changes at every count, so its next value is its own complement in either
            // direction.
            std::string hold = first ? bits[0].Literal(false) : Count(r);
            if (!load) return hold;
            return *load + "&" + data[r] + "#" + Not(*load) + "&" + (first ? hold : "(" + hold + ")");
        }
        if (kind == "T") {
            if (!load) return first ? "1" : TCount(r);
            // A toggle input loads by comparing: it is 1 only where the data bit differs from the
            // present bit.
            std::string loaded = *load + "&(" + data[r] + "$" + bits[r].Literal(true) + ")";
            return loaded + " # " + Not(*load) + (first ? "" : "&(" + TCount(r) + ")");
        }
        // Only "DT" arrives here: it loads the data bit as it is but counts with the toggle
        // condition, as in "L&B2#!L&(A1)" for r = 1 counting up. TranslateCounter has made sure
        // that load is set.
        return *load + "&" + data[r] + "#" + Not(*load) + (first ? "" : "&(" + TCount(r) + ")");
    }
};

void TranslateCounter(Translation& t) {
    // The five arguments are load, direction, register set, kind and data set. All five are read
    // even when a load of "0" leaves the data set unused.
    std::vector<std::string> words;
    for (int i = 0; i < 5 && !t.Failed(); ++i) {
        t.Advance();
        words.push_back(t.lexer.Word());
    }
    // After a failure the list may be shorter than five, so this must precede the indexing.
    if (t.Failed()) return;
    Counter counter;
    const std::string& l = words[0];
    const std::string& u = words[1];
    counter.kind = words[3];
    if (l != "0") {
        counter.load = t.Operand(l);
        if (!counter.load) return;
        auto data = t.SetMembers(words[4]);
        if (t.Failed()) return;
        for (const std::string& name : data) {
            auto operand = t.Operand(name);
            if (!operand) return;
            counter.data.push_back(*operand);
        }
    }
    // The constants select a counting mode and are kept as they stand, since Count and TCount
    // compare against them.
    if (u == "0" || u == "1") {
        counter.direction = u;
    } else {
        auto direction = t.Operand(u);
        if (!direction) return;
        counter.direction = *direction;
    }
    auto members = t.SetMembers(words[2]);
    if (t.Failed()) return;
    for (const std::string& name : members) {
        int error = 0;
        auto member = MakeMember(t.design(), name, error);
        if (!member) {
            t.Error(error, name);
            return;
        }
        counter.bits.push_back(*member);
    }
    if (counter.kind != "D" && counter.kind != "T" && counter.kind != "DT") {
        t.Error(23, counter.kind);
        return;
    }
    if (counter.kind == "DT" && !counter.load) {
        t.Error(23, counter.kind);
        return;
    }
    // Equation reads one data bit for each register bit. Surplus data bits are accepted and not
    // used.
    if (counter.load && counter.data.size() < counter.bits.size()) {
        // Every register bit needs a data bit to load.
        t.Error(28, words[4]);
        return;
    }
    // "DT" is written to the D input, like "D".
    const std::string extension = counter.kind == "T" ? ".T" : ".D";
    for (std::size_t r = 0; r < counter.bits.size(); ++r) {
        const std::string left = t.OutputName(counter.bits[r].name + extension);
        if (!t.CheckNameLength(left)) return;
        t.Write(left + " = " + counter.Equation(r) + ";");
        t.EndLine();
        t.eqn.DeclareOutput(left);
    }
}

}  // namespace

void TranslateDefine(Translation& t) {
    Lexer& lexer = t.lexer;
    t.Advance();
    // COUNTERF followed by "=" is neither a call nor a definition; it ends the loop and gets error
    // 16.
    auto counterCall = [&] { return lexer.Word() == "COUNTERF" && !lexer.Flags().equals; };
    while (((lexer.Flags().equals && !IsSectionKeyword(lexer.Word()) && lexer.Word() != "COUNTERF") ||
            counterCall()) &&
           !lexer.Done() && !t.Failed()) {
        if (counterCall()) {
            TranslateCounter(t);
            // The counter stops on its last argument, whereas ReadDefinition already stands on the
            // word after its definition.
            if (!t.Failed()) t.Advance();
            continue;
        }
        ReadDefinition(t);
    }
    if (t.Failed() || lexer.Done() || IsSectionKeyword(lexer.Word())) return;
    t.Error(16, lexer.Word());
}

}  // namespace orvex::compiler
