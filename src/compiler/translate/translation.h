// The state that the section translators share while they turn a design source into the reducer's
// equations: the lexer and design, the separator text between two words, the DEFINE list, the
// fragments of a state diagram or truth table, and the equation text written so far.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "compiler/parse/declarations.h"
#include "compiler/translate/eqn_file.h"

namespace orvex::compiler {

// One definition of a DEFINE section: an expression, a set of signals ("[" in its text) or a value.
struct Define {
    struct Element {
        std::string name;
        std::string text;  // the separators after the word, cut before a ";"
    };
    std::string name;
    std::string head;  // the separators after the defined name (" =", " = [")
    std::vector<Element> elements;

    bool IsSet() const { return head.find('[') != std::string::npos; }
    // The definition as equation text: the head after its "=" and every element with its text.
    std::string Expression() const;
};

// An equation fragment of a state diagram or truth table: the left side and its right side.
struct Fragment {
    std::string left;
    std::string right;
};

class Translation {
  public:
    Translation(ParseContext& parse, EqnWriter& writer) : context(parse), lexer(parse.lexer), eqn(writer) {}

    ParseContext& context;
    Lexer& lexer;
    EqnWriter& eqn;
    std::string equ;        // the equations and vectors, in the order of the source
    std::string separator;  // what stood between the current word and the next one
    int operators = 0;      // "&", "#", "$", "+" and "*" in the separator text
    int parens = 0;         // "(" minus ")" since the equation began
    std::vector<Define> defines;
    std::vector<Fragment> fragments;
    std::map<int, std::string> tervDataNames;  // slot -> the name of its data equations

    const Design& design() const { return context.design; }
    bool Failed() const { return context.Failed(); }
    bool Tick() { return context.Tick(); }
    void Error(int number, std::string_view token) { context.Error(number, token); }

    // The separators after the current word, checked character by character.
    void ReadSeparators();
    // One operator mixed with ; : [ ] - > = is error 28.
    void CheckOperatorMix();
    // @R+ / @R- / @REDUCE ON|OFF before an equation.
    void ReadReduceDirective();
    // The next word and the separators after it.
    void Advance() {
        lexer.NextWord();
        ReadSeparators();
    }

    const Define* FindDefine(std::string_view name) const;
    // The members of a DEFINE set, last member first (member 0 is the least significant bit).
    // Errors: 23 when missing or a member is no signal, 26 when the definition is no set.
    std::vector<std::string> SetMembers(std::string_view name);
    // A signal as it stands, or a DEFINE name as its parenthesised expression ("!(" for "!NAME").
    // Error 23 when it is neither, 28 for a set used as an operand.
    std::optional<std::string> Operand(const std::string& word);
    // A name longer than the reducer keeps (31 characters with its extension) is error 28.
    bool CheckNameLength(std::string_view name);

    // The name under which an output reaches the reducer. The bare name, ".D" and ".COM" of a TERV
    // pin feed the same product terms, so all its data equations become one output, named as the
    // first one met.
    std::string OutputName(const std::string& left);

    void Write(std::string_view text) { equ += text; }
    void EndLine() { equ += kLineEnd; }
    // Every fragment, one equation per left side with its further right sides ORed on lines of
    // their own, and one declaration each; the list is emptied.
    void WriteMergedEquations();
    // The end of a state diagram or truth table: END (error 32), then a section keyword or the end
    // of the source (error 31), then the merged equations.
    void EndTableSection();
};

bool IsSectionKeyword(std::string_view word);

// The operator characters "#$&()*+" of a separator text.
std::string FilterOperators(const std::string& separator);
// A condition from the current word on, appended to `buffer`: operands while an operator follows
// them; the buffer is closed with ")".
std::string ReadCondition(Translation& t, std::string buffer);

// Section translators. Each is called with its keyword as the current word and returns on the next
// section keyword, at the end of the source or after an error.
void TranslateEquations(Translation& t);
void TranslateDefine(Translation& t);
void TranslateStateDiagram(Translation& t);
void TranslateTruthTable(Translation& t);
void TranslateTestVectors(Translation& t);

}  // namespace orvex::compiler
