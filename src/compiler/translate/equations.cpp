// The EQUATIONS section: equations copied nearly as written, with every name checked, DEFINE names
// replaced by their parenthesised definitions, and one output declaration per output.
#include <string>

#include "compiler/device_rules.h"
#include "compiler/translate/signal_rules.h"
#include "compiler/translate/translation.h"

namespace orvex::compiler {
namespace {

bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

bool EndsSection(const Lexer& lexer) {
    const std::string& word = lexer.Word();
    return word == "TEST_VECTORS" || word == "TRUTH_TABLE" || word == "DEFINE" || word == "STATE_DIAGRAM";
}

// Equations of ".SUM" and ".AND" outputs are left out together with everything up to the next one.
void SkipSumAndEquations(Translation& t) {
    Lexer& lexer = t.lexer;
    auto isSum = [&] { return Contains(lexer.Word(), ".SUM") || Contains(lexer.Word(), ".AND"); };
    if (!isSum()) return;
    // A word followed by "=" starts an equation. If that one is also a ".SUM" or ".AND" output the
    // skip goes on, so a run of them disappears in one call.
    while (!lexer.Done() && !t.Failed() && !EndsSection(lexer) && !(lexer.Flags().equals && !isSum())) {
        lexer.NextWord();
        t.ReadReduceDirective();
        t.ReadSeparators();
    }
}

void StatementStart(Translation& t) {
    t.lexer.NextWord();
    t.ReadReduceDirective();
    // Brackets must balance within each equation, so the count restarts here.
    t.parens = 0;
    t.ReadSeparators();
    t.CheckOperatorMix();
    SkipSumAndEquations(t);
}

}  // namespace

// Each pass takes one equation: it checks the left side, writes it, copies the operands with their
// separators, and declares the output once the whole equation has passed. StatementStart then
// moves to the next left side. A word not followed by "=" ends the loop.
void TranslateEquations(Translation& t) {
    Lexer& lexer = t.lexer;
    const Design& design = t.design();
    StatementStart(t);
    while (!EndsSection(lexer) && !lexer.Done() && !t.Failed() && lexer.Flags().equals) {
        if (!t.Tick()) return;
        const std::string left = lexer.Word();
        // The extension keeps its dot: "Q1.OE" splits into "Q1" and ".OE", the form that
        // LeftSideError compares.
        const auto dot = left.find('.');
        const std::string base = left.substr(0, dot);
        const std::string extension = dot == std::string::npos ? "" : left.substr(dot);
        // Kept because the left side is judged only after the right side is read, when the lexer
        // may be lines further on.
        const int leftLine = lexer.TokenLine();
        std::string written = left;
        // Stays empty for a global control, which takes no extension and skips the LeftSideError
        // test.
        std::optional<SignalRef> ref;
        if (design.IsVx() && IsGlobalControl(design.Layout(), base)) {
            if (!extension.empty()) t.Error(22, left);
        } else {
            ref = design.Lookup(base);
            if (!ref || ref->negated) {
                t.Error(23, left);
            } else {
                written = t.OutputName(left);
            }
        }
        if (!t.Failed() && !t.CheckNameLength(written)) break;
        if (t.Failed()) break;
        t.Write(written + t.separator);
        // Together with the operand count this recognises a right side that is exactly "0". "0 #
        // 0" counts two operands and "!0" is not only zeros, so neither qualifies.
        bool onlyZero = true;
        int operands = 0;
        do {
            lexer.NextWord();
            t.ReadSeparators();
            t.CheckOperatorMix();
            if (t.Failed()) break;
            const std::string word = lexer.Word();
            std::string text;
            if (word == "!" || word == "/" || word == "1" || word == "0") {
                text = word;
            } else if (auto operand = t.Operand(word)) {
                text = *operand;
            } else {
                break;
            }
            ++operands;
            onlyZero = onlyZero && word == "0";
            // Two operators in a row, or a bracket closed before it was opened.
            if (t.operators > 1 || t.parens < 0) {
                t.Error(28, t.separator);
                break;
            }
            // A bracket may follow "!" or "/" directly, so these words are exempt from the next
            // test.
            const bool notWord = word == "!" || word == "/";
            if (!notWord && t.operators == 0 && lexer.Flags().openParen) {
                // Two operands with no operator between them.
                t.Error(28, t.separator);
                break;
            }
            t.Write(text + t.separator);
            // Breaking after each OR puts every product term of a sum on its own line.
            if (Contains(t.separator, "#") || Contains(t.separator, "+")) t.EndLine();
        } while ((t.operators != 0 || lexer.Flags().openParen) && !t.Failed());
        if (t.Failed()) break;
        if (ref) {
            // Some left sides are legal only with the constant 0, so this test has to wait for the
            // operands.
            if (int error = LeftSideError(design, *ref, extension, onlyZero && operands == 1)) {
                t.context.diagnostics.Record(leftLine, error, left);
                break;
            }
        }
        // The semicolon is already written when the last separator contained it.
        if (!Contains(t.separator, ";")) t.Write(";");
        t.EndLine();
        if (t.parens != 0) {
            t.Error(33, lexer.Word());
            break;
        }
        t.eqn.DeclareOutput(written);
        StatementStart(t);
    }
    // The end of the input or a section keyword is a regular end; any other word without "=" gets
    // error 16.
    if (t.Failed() || lexer.Done() || IsSectionKeyword(lexer.Word()) || lexer.Flags().equals) return;
    t.Error(16, lexer.Word());
}

}  // namespace orvex::compiler
