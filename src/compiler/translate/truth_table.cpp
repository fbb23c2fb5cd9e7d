// The TRUTH_TABLE section: a header of input and output columns, then one row per input
// combination; every row becomes a product term of the inputs for the outputs it sets.
#include <string>
#include <vector>

#include "compiler/translate/signal_rules.h"
#include "compiler/translate/translation.h"
#include "compiler/translate/values.h"

namespace orvex::compiler {
namespace {

struct Column {
    std::string name;          // without a leading "!" or "/"
    bool polarity = true;      // false when the header wrote the name negated
    std::size_t setWidth = 0;  // a set begins here and fills this many columns
    std::string kind;          // outputs: ".D", ".COM", ".T" or ".J"
    bool complement = false;   // outputs: the name reads the flip-flop's complement
};

class TruthTable {
  public:
    explicit TruthTable(Translation& t) : t_(t), lexer_(t.lexer) {}
    void Run();

  private:
    // Header columns up to the separator character that ends the side.
    bool Header(std::vector<Column>& columns, char end, bool outputs);
    bool AddSignal(std::vector<Column>& columns, const std::string& word, bool output);
    std::optional<std::vector<bool>> Row(const std::vector<Column>& columns);

    Translation& t_;
    Lexer& lexer_;
};

bool TruthTable::AddSignal(std::vector<Column>& columns, const std::string& word, bool output) {
    auto ref = t_.design().Lookup(word);
    if (!ref) {
        t_.Error(23, word);
        return false;
    }
    Column column;
    column.name = word;
    const bool written = word[0] == '!' || word[0] == '/';
    if (written) column.name.erase(0, 1);
    column.polarity = !written;
    if (output) {
        column.kind = OutputKind(t_.design(), *ref);
        column.complement = ReadsComplement(t_.design(), *ref, column.kind);
        // A negated output column is right only where the pin shows the complement anyway.
        if (ref->negated && !column.complement) {
            t_.Error(43, word);
            return false;
        }
        if (!t_.CheckNameLength(column.name + column.kind)) return false;
    }
    columns.push_back(column);
    return true;
}

bool TruthTable::Header(std::vector<Column>& columns, char end, bool outputs) {
    do {
        t_.Advance();
        if (lexer_.Done()) {
            t_.Error(11, lexer_.Word());
            return false;
        }
        const std::string word = lexer_.Word();
        if (t_.design().Lookup(word)) {
            if (!AddSignal(columns, word, outputs)) return false;
        } else {
            const Define* define = t_.FindDefine(word);
            // A set of no signals gives no column to hold its width.
            if (define == nullptr || !define->IsSet() || define->elements.empty()) {
                t_.Error(23, word);
                return false;
            }
            const std::size_t first = columns.size();
            for (const Define::Element& element : define->elements)
                if (!AddSignal(columns, element.name, outputs)) return false;
            columns[first].setWidth = define->elements.size();
        }
    } while (t_.separator.find(end) == std::string::npos && !t_.Failed());
    return !t_.Failed();
}

std::optional<std::vector<bool>> TruthTable::Row(const std::vector<Column>& columns) {
    std::vector<bool> values;
    while (values.size() < columns.size()) {
        if (lexer_.Done()) {
            t_.Error(32, lexer_.Word());
            return std::nullopt;
        }
        const std::string word = lexer_.Word();
        const Column& column = columns[values.size()];
        if (column.setWidth > 0) {
            auto bits = ValueToBits(t_, word, column.setWidth);
            if (!bits) return std::nullopt;
            auto array = BitsToArray(t_, *bits);
            if (!array) return std::nullopt;
            values.insert(values.end(), array->begin(), array->end());
        } else if (word == "0" || word == ".X.") {
            values.push_back(false);
        } else if (word == "1") {
            values.push_back(true);
        } else {
            t_.Error(23, word);
            return std::nullopt;
        }
        t_.Advance();
    }
    return values;
}

void TruthTable::Run() {
    // The declarations skip the separators after the keyword without keeping their text.
    if (t_.separator.find('(') == std::string::npos && !lexer_.Flags().openParen) {
        t_.Advance();
        if (t_.separator.find('(') == std::string::npos) {
            t_.Error(9, lexer_.Word());
            return;
        }
    }
    std::vector<Column> inputs;
    std::vector<Column> outputs;
    if (!Header(inputs, '>', false) || !Header(outputs, ')', true)) return;
    t_.Advance();
    auto endsTable = [](const std::string& word) { return word == "END" || IsSectionKeyword(word); };
    while (!endsTable(lexer_.Word()) && !lexer_.Done() && !t_.Failed()) {
        if (!t_.Tick()) return;
        auto in = Row(inputs);
        if (!in) return;
        std::string p = "(";
        for (std::size_t k = inputs.size(); k-- > 0;)
            p += ((*in)[k] == inputs[k].polarity ? "" : "!") + inputs[k].name + (k ? "&" : "");
        p += ")";
        auto out = Row(outputs);
        if (!out) return;
        for (std::size_t k = outputs.size(); k-- > 0;) {
            const Column& y = outputs[k];
            const bool v = (*out)[k];
            const std::string left = y.name + y.kind;
            const std::string on = y.complement ? "!" + y.name : y.name;
            const std::string off = y.complement ? y.name : "!" + y.name;
            if (y.kind == ".T") {
                t_.fragments.push_back({left, p + "&" + (v ? off : on)});
            } else if (y.kind == ".J") {
                t_.fragments.push_back({y.name + (v ? ".J" : ".K"), p});
                t_.fragments.push_back({y.name + (v ? ".K" : ".J"), "0"});
            } else {
                t_.fragments.push_back({left, v ? p : "0"});
            }
        }
    }
    t_.EndTableSection();
}

}  // namespace

void TranslateTruthTable(Translation& t) {
    t.fragments.clear();
    TruthTable(t).Run();
}

}  // namespace orvex::compiler
