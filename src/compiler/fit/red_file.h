// The reducer's result as the fitters read it: sum-of-products equations, one a left side, and the
// test-vector sections that follow the keyword TEST_VECTORS.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::compiler::fit {

// One product term: its literals as written ("A", "!B"), or the constants "0" and "1".
using Term = std::vector<std::string>;

struct RedEquation {
    std::string left;         // as written: "Q", "Q.OE", "!Q.COM"
    std::vector<Term> terms;  // no terms: the constant 0
    int line = 0;
};

struct VectorSection {
    std::vector<std::string> columns;  // signal names, "!" in front for an inverted column
    std::vector<std::string> values;   // the values of all rows, row after row
    int line = 0;
};

enum class RedProblem : std::uint8_t {
    None,
    MissingEquals,     // a left side without "="
    NotSumOfProducts,  // a parenthesis in a right side
    TrailingWord,      // a word after the equations that is no TEST_VECTORS section
};

struct RedFile {
    std::vector<RedEquation> equations;
    std::vector<VectorSection> vectors;
    RedProblem problem = RedProblem::None;
    std::string problemWord;  // the left side or word the problem is about
    int problemLine = 0;
};

// Reads equations up to TEST_VECTORS, END or the end of the text, then every vector section.
RedFile ParseRedFile(std::string_view text);

}  // namespace orvex::compiler::fit
