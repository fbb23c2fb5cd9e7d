// The scanner of the EqnFile: it reads the whole text and hands every token to the parser's
// actions, which carry the grammar of the sections.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace orvex::reducer {

enum Section { kGroupings = 0, kDeclarations = 1, kEquations = 2, kTestVectors = 3 };
enum class Attribute { Dir, Pol, Red, Group };

class TokenSink {
  public:
    virtual ~TokenSink() = default;
    virtual void Keyword(Section section) = 0;
    // An attribute with its value (the group's digits stay in the text).
    virtual void SetAttribute(Attribute kind, int value, std::string_view text) = 0;
    virtual void Name(std::string_view text) = 0;
    virtual void NumberToken(std::string_view text) = 0;
    // '!' (also for '/'), '&' (also '*'), '#' (also '+'), '$', '%' for "!$", '(' and ')'.
    virtual void Operator(char op) = 0;
    virtual void Equals() = 0;
    virtual void Semicolon() = 0;
    virtual void Colon() = 0;
    // The end of the text, when no TEST_VECTORS came.
    virtual void Finish() = 0;

    int line = 1;  // of the token in hand
};

// Scans the whole text; answers the offset after the keyword TEST_VECTORS when it stopped there.
std::optional<std::size_t> Scan(std::string_view text, TokenSink& sink);

}  // namespace orvex::reducer
