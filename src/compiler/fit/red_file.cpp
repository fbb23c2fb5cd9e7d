/*
 * Cuts the text into words and one-character operators with their line numbers, then parses them
 * in one forward pass, equations first and vector sections after. The parser's methods share the
 * position next_ and the RedFile being filled. A problem in an equation ends the parse at once,
 * and the RedFile keeps the equations completed before it.
 */
#include "compiler/fit/red_file.h"

#include <cctype>

#include "platform/core/ascii.h"

namespace orvex::compiler::fit {
namespace {

struct Token {
    std::string text;
    int line = 0;
};

bool IsOperator(char c) {
    return c == '=' || c == '#' || c == '&' || c == ';' || c == '(' || c == ')';
}

// "!" and "." are no operators and stay inside a word: "!Q.OE=A&!B;" gives "!Q.OE", "=", "A", "&",
// "!B" and ";".
std::vector<Token> Tokens(std::string_view text) {
    std::vector<Token> tokens;
    int line = 1;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') ++line;
        // 0x1A, the end-of-file mark of DOS texts, is skipped like a space, so it never turns into
        // a word.
        if (std::isspace(static_cast<unsigned char>(c)) || c == '\x1A') {
            ++i;
            continue;
        }
        if (IsOperator(c)) {
            tokens.push_back({std::string(1, c), line});
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < text.size() && !IsOperator(text[i]) &&
               !std::isspace(static_cast<unsigned char>(text[i])) && text[i] != '\x1A') {
            ++i;
        }
        tokens.push_back({std::string(text.substr(start, i - start)), line});
    }
    return tokens;
}

class Parser {
  public:
    explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

    RedFile Parse() {
        while (!AtEnd() && !platform::SameIgnoringCase(Peek(), "TEST_VECTORS") &&
               !platform::SameIgnoringCase(Peek(), "END")) {
            if (!Equation()) return std::move(file_);
        }
        while (!AtEnd() && platform::SameIgnoringCase(Peek(), "TEST_VECTORS"))
            Vectors();
        if (!AtEnd() && !platform::SameIgnoringCase(Peek(), "END"))
            Problem(RedProblem::TrailingWord, tokens_[next_]);
        return std::move(file_);
    }

  private:
    bool AtEnd() const { return next_ >= tokens_.size(); }
    const std::string& Peek() const { return tokens_[next_].text; }

    void Problem(RedProblem problem, const Token& token) {
        file_.problem = problem;
        file_.problemWord = token.text;
        file_.problemLine = token.line;
    }

    // The caller has checked that a token is left. The reference `left` stays valid while next_
    // moves on, because tokens_ does not change during the parse.
    bool Equation() {
        const Token& left = tokens_[next_++];
        if (AtEnd() || Peek() != "=") {
            Problem(RedProblem::MissingEquals, left);
            return false;
        }
        ++next_;
        RedEquation equation{left.text, {}, left.line};
        Term term;
        while (!AtEnd() && Peek() != ";") {
            const Token& token = tokens_[next_++];
            if (token.text == "(" || token.text == ")") {
                Problem(RedProblem::NotSumOfProducts, left);
                return false;
            }
            if (token.text == "#") {
                equation.terms.push_back(std::move(term));
                // A moved-from vector has no promised content, so it is cleared before the next
                // term is collected.
                term.clear();
            } else if (token.text != "&" && token.text != "=") {
                term.push_back(token.text);
            }
        }
        if (!AtEnd()) ++next_;  // ";"
        // The last term has no "#" behind it and is added here: "Q = A & B # C;" stores {A, B} in
        // the loop and {C} now. "Q = ;" keeps no terms and so reads as the constant 0, whereas "Q
        // = A # ;" gets an empty second term.
        if (!term.empty() || !equation.terms.empty()) equation.terms.push_back(std::move(term));
        file_.equations.push_back(std::move(equation));
        return true;
    }

    void Vectors() {
        VectorSection section;
        section.line = tokens_[next_].line;
        ++next_;
        if (!AtEnd() && Peek() == "(") ++next_;
        while (!AtEnd() && Peek() != ")")
            section.columns.push_back(tokens_[next_++].text);
        if (!AtEnd()) ++next_;
        // Values are stored flat, without row ends; a reader splits them by the number of columns.
        while (!AtEnd() && !platform::SameIgnoringCase(Peek(), "TEST_VECTORS")) {
            // END closes the section when it is the very last token; an END with more tokens
            // behind it is kept as a value.
            if (platform::SameIgnoringCase(Peek(), "END") && next_ + 1 == tokens_.size()) {
                ++next_;
                break;
            }
            section.values.push_back(tokens_[next_++].text);
        }
        file_.vectors.push_back(std::move(section));
    }

    std::vector<Token> tokens_;
    std::size_t next_ = 0;
    RedFile file_;
};

}  // namespace

RedFile ParseRedFile(std::string_view text) {
    return Parser(Tokens(text)).Parse();
}

}  // namespace orvex::compiler::fit
