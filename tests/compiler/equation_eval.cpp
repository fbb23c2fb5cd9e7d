/*
 * Splits the text into equations keyed by output name, then evaluates their right-hand sides with
 * a parser that computes the value as it reads, without building a tree. Expression, Product and
 * Factor share one position in the text and leave it just past what they consumed. Syntax errors
 * and signals without a value are thrown as exceptions; Eval turns them into test failures, so one
 * bad equation doesn't hide the others.
 */
#include "equation_eval.h"

#include <gtest/gtest.h>

#include <cctype>
#include <stdexcept>

namespace orvex::compiler::test {
namespace {

bool IsNameStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '~' || c == '_';
}
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '~' || c == '_' || c == '.';
}

// Recursive descent: NOT binds strongest, then AND; OR, XOR and XNOR are equal and group from the
// right.
class Parser {
  public:
    // Both arguments are kept by reference, so the text and the map must outlive the parser.
    Parser(const std::string& text, const Values& values) : text_(text), values_(values) {}
    // Reads one product, then hands whatever follows an operator to itself, which groups from the
    // right: with all three signals true, a # b $ c is 1 || (1 != 1) = true, while grouping from
    // the left would give false.
    bool Expression() {
        bool left = Product();
        Skip();
        if (pos_ >= text_.size()) return left;
        char c = text_[pos_];
        if (c == '#' || c == '+') {
            ++pos_;
            // Parsed into a variable before the ||, because short-circuiting would skip the call
            // when left is true and leave the operand unread. Product does the same for AND.
            bool right = Expression();
            return left || right;
        }
        if (c == '$') {
            ++pos_;
            return left != Expression();
        }
        if (c == '!' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '$') {
            pos_ += 2;
            return left == Expression();
        }
        // A closing parenthesis or a stray character stays unread; Factor or ExpectEnd decides
        // whether it is an error.
        return left;
    }
    void ExpectEnd() {
        Skip();
        if (pos_ != text_.size()) throw std::runtime_error("trailing text in: " + text_);
    }

  private:
    void Skip() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }
    bool Product() {
        bool value = Factor();
        for (;;) {
            Skip();
            if (pos_ < text_.size() && (text_[pos_] == '&' || text_[pos_] == '*')) {
                ++pos_;
                bool right = Factor();
                value = value && right;
            } else {
                return value;
            }
        }
    }
    bool Factor() {
        Skip();
        if (pos_ >= text_.size()) throw std::runtime_error("operand missing in: " + text_);
        char c = text_[pos_];
        // A ! directly before $ is half of the XNOR operator, not a NOT. The recursion takes a
        // single factor, so !a & b is (!a) & b.
        if ((c == '!' || c == '/') && !(pos_ + 1 < text_.size() && text_[pos_ + 1] == '$')) {
            ++pos_;
            return !Factor();
        }
        if (c == '(') {
            ++pos_;
            bool value = Expression();
            Skip();
            if (pos_ >= text_.size() || text_[pos_] != ')')
                throw std::runtime_error("missing ) in: " + text_);
            ++pos_;
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(c))) {
            bool value = c == '1';
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
                ++pos_;
            return value;
        }
        if (IsNameStart(c)) {
            std::size_t start = pos_;
            // A dot belongs to the name, so Q.D is looked up as one key.
            while (pos_ < text_.size() && IsNameChar(text_[pos_]))
                ++pos_;
            std::string name = text_.substr(start, pos_ - start);
            auto it = values_.find(name);
            if (it == values_.end()) throw std::runtime_error("no value for " + name + " in: " + text_);
            return it->second;
        }
        throw std::runtime_error(std::string("unexpected '") + c + "' in: " + text_);
    }

    const std::string& text_;
    const Values& values_;
    std::size_t pos_ = 0;
};

}  // namespace

EquationSet::EquationSet(const std::string& eqnText) {
    auto start = eqnText.find("Equations");
    if (start == std::string::npos) return;
    // Steps over the nine letters of the word itself.
    start += 9;
    auto end = eqnText.find("TEST_VECTORS", start);
    std::string body = eqnText.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::size_t pos = 0;
    while (true) {
        auto semicolon = body.find(';', pos);
        // Text after the last semicolon is dropped.
        if (semicolon == std::string::npos) break;
        std::string equation = body.substr(pos, semicolon - pos);
        pos = semicolon + 1;
        auto equals = equation.find('=');
        if (equals == std::string::npos) continue;
        std::string left;
        // Line breaks go as well as spaces, so the key is the bare name that Eval looks up.
        for (char c : equation.substr(0, equals))
            if (!std::isspace(static_cast<unsigned char>(c))) left += c;
        equations_[left].push_back(equation.substr(equals + 1));
    }
}

bool EquationSet::Eval(const std::string& output, const Values& values) const {
    auto it = equations_.find(output);
    if (it == equations_.end()) {
        ADD_FAILURE() << "no equation for " << output;
        return false;
    }
    bool result = false;
    for (const std::string& right : it->second) {
        try {
            Parser parser(right, values);
            bool value = parser.Expression();
            parser.ExpectEnd();
            // Reached only once the whole text has parsed, so a faulty equation adds nothing to
            // the OR.
            result = result || value;
        } catch (const std::exception& error) {
            ADD_FAILURE() << output << ": " << error.what();
        }
    }
    return result;
}

std::vector<std::string> EquationSet::Outputs() const {
    std::vector<std::string> outputs;
    for (const auto& [name, unused] : equations_)
        outputs.push_back(name);
    return outputs;
}

}  // namespace orvex::compiler::test
