// The TEST_VECTORS section, written normalised after the equations: DEFINE sets expanded into
// their members, set values into bits, expected output levels 1 and 0 as H and L.
#include <optional>
#include <string>
#include <vector>

#include "compiler/translate/translation.h"
#include "compiler/translate/values.h"

namespace orvex::compiler {
namespace {

struct VectorColumn {
    std::size_t width = 1;
    bool isSet = false;
};

// An operator between two values would vanish with the separators and shift every later value into
// the wrong column; it is named as the bad value instead.
std::optional<std::string> OperatorAfterValue(const Lexer& lexer) {
    const char op = lexer.Flags().lastOperator;
    if (op == 0) return std::nullopt;
    return std::string(1, op);
}

bool IsVectorValue(const std::string& word) {
    static constexpr std::string_view kValues[] = {"0", "1", "L", "H", "Z", "X", "C", "P"};
    for (std::string_view value : kValues)
        if (word == value) return true;
    return false;
}

void TranslateOneSection(Translation& t) {
    Lexer& lexer = t.lexer;
    t.Write("TEST_VECTORS");
    t.EndLine();
    t.Write("(");
    std::vector<VectorColumn> columns;
    std::size_t inputCount = t.design().Layout().pinCount;
    do {
        lexer.NextToken();
        if (lexer.Done()) {
            t.Error(11, lexer.Word());
            return;
        }
        const std::string word = lexer.Word();
        if (t.design().Lookup(word)) {
            t.Write(word + " ");
            columns.push_back({});
        } else {
            const Define* define = t.FindDefine(word);
            if (define == nullptr || !define->IsSet()) {
                t.Error(23, word);
                return;
            }
            for (const Define::Element& element : define->elements)
                t.Write(element.name + " ");
            columns.push_back({define->elements.size(), true});
        }
        if (lexer.Flags().greater) inputCount = columns.size();
    } while (!lexer.Flags().closeParen && !t.Failed());
    t.Write(")");
    t.EndLine();
    lexer.NextToken();
    while (lexer.Word() != "TEST_VECTORS" && !lexer.Done() && !t.Failed()) {
        // A last END closes the section; it is no value.
        if (lexer.Word() == "END" && lexer.AtEnd()) return;
        if (!t.Tick()) return;
        for (std::size_t j = 0; j < columns.size() && !t.Failed(); ++j) {
            if (lexer.Done()) {
                t.Error(25, lexer.Word());
                return;
            }
            const bool output = j >= inputCount;
            const std::string word = lexer.Word();
            if (columns[j].isSet) {
                auto bits = ValueToBits(t, word, columns[j].width);
                if (!bits) return;
                auto array = BitsToArray(t, *bits);
                if (!array) return;
                for (bool bit : *array)
                    t.Write(output ? (bit ? "H " : "L ") : (bit ? "1 " : "0 "));
            } else if (!IsVectorValue(word)) {
                t.Error(25, word);
                return;
            } else if (output && (word == "1" || word == "0")) {
                t.Write(word == "1" ? "H " : "L ");
            } else {
                t.Write(word + " ");
            }
            if (auto op = OperatorAfterValue(lexer)) {
                t.Error(25, *op);
                return;
            }
            lexer.NextToken();
        }
        t.EndLine();
    }
}

}  // namespace

void TranslateTestVectors(Translation& t) {
    while (t.lexer.Word() == "TEST_VECTORS" && !t.lexer.Done() && !t.Failed()) {
        if (!t.Tick()) return;
        TranslateOneSection(t);
    }
}

}  // namespace orvex::compiler
