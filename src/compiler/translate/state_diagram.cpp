// The STATE_DIAGRAM section: a state register, its states and their transitions (IF ... THEN,
// ELSE IF, CASE ... ENDCASE, GOTO) and outputs (WITH ... ENDWITH, or assignments of a state),
// turned into one sum-of-products equation per flip-flop and output.
#include <string>
#include <vector>

#include "compiler/translate/signal_rules.h"
#include "compiler/translate/translation.h"
#include "compiler/translate/values.h"

namespace orvex::compiler {

// The operator characters of a separator text, as a condition keeps them.
std::string FilterOperators(const std::string& separator) {
    // Blanks, line ends and semicolons drop out: " & (" becomes "&(".
    std::string kept;
    for (char c : separator)
        if (std::string_view("#$&()*+").find(c) != std::string_view::npos) kept += c;
    return kept;
}

// A condition from the current word on: operands while an operator follows them, then ")".
std::string ReadCondition(Translation& t, std::string buffer) {
    // The buffer must bring the opening bracket that the return closes: "(" with A, " & " and B
    // gives "(A&B)". The lexer stays on the last operand, so callers advance themselves. After a
    // failure the text is incomplete, and callers test Failed before using it.
    Lexer& lexer = t.lexer;
    while (!t.Failed()) {
        const std::string word = lexer.Word();
        const bool notWord = word == "!" || word == "/";
        if (lexer.Done()) {
            t.Error(32, word);
            break;
        }
        if (notWord) {
            buffer += word + t.separator;
        } else if (auto operand = t.Operand(word)) {
            buffer += *operand + FilterOperators(t.separator);
        } else {
            break;
        }
        const SeparatorFlags& flags = lexer.Flags();
        // After "!" or "/" the loop goes on without an operator, since the operand is still to
        // come.
        if (!notWord && !flags.andOp && !flags.orOp && !flags.xorOp) break;
        t.Advance();
    }
    return buffer + ")";
}

namespace {

bool EndsState(const std::string& word) {
    return word == "STATE" || word == "END" || IsSectionKeyword(word);
}

// Turns one diagram into fragments, each a left side with one product term or a constant 0. Run
// loads the register once, then sets present_ and term_ for each STATE before Statement reads its
// contents. Transition and AssignSignal multiply term_ by the conditions in force and store the
// result through Add. The parsing methods leave the lexer on the first word they do not consume,
// except Transition, which stays on the state value.
class StateDiagram {
  public:
    explicit StateDiagram(Translation& t) : t_(t), lexer_(t.lexer) {}
    void Run();

  private:
    bool LoadRegister();
    void Statement();
    void IfChain();
    void Case();
    // Consumes WITH ... ENDWITH when it stands here; returns the separator before the next word.
    std::string With(const std::vector<std::string>& conditions);
    void Transition(const std::vector<std::string>& conditions);
    void Assignment(const std::vector<std::string>& conditions);
    void AssignSignal(const std::string& name, const SignalRef& ref, const std::string& value,
                      const std::vector<std::string>& conditions);
    // Each condition brings its own "&", so the text can be appended to a term directly; an empty
    // list adds nothing.
    static std::string Conditions(const std::vector<std::string>& conditions) {
        std::string text;
        for (const std::string& c : conditions) {
            text += '&';
            text += c;
        }
        return text;
    }
    void Add(std::string left, std::string right) {
        t_.fragments.push_back({std::move(left), std::move(right)});
    }

    Translation& t_;
    Lexer& lexer_;
    std::vector<Member> register_;  // the first listed (most significant) first
    // Indexed like register_, one entry for each member.
    std::vector<bool> present_;
    std::string term_;  // the present state as a product of the register's literals
};

bool StateDiagram::LoadRegister() {
    const std::string name = lexer_.Word();
    const Define* define = t_.FindDefine(name);
    if (define == nullptr) {
        t_.Error(23, name);
        return false;
    }
    if (!define->IsSet()) {
        t_.Error(26, name);
        return false;
    }
    for (const Define::Element& element : define->elements) {
        int error = 0;
        auto member = MakeMember(t_.design(), element.name, error);
        if (!member) {
            t_.Error(error, element.name);
            return false;
        }
        // Checked once here, because Transition writes these names without a check. The ".K" names
        // of JK members have the same length as the ".J" ones.
        if (!t_.CheckNameLength(member->name + member->kind)) return false;
        register_.push_back(*member);
    }
    return true;
}

// Expects the next state as the current word and compares it with present_ bit by bit. What is
// written depends on the member's flip-flop kind.
void StateDiagram::Transition(const std::vector<std::string>& conditions) {
    auto bits = ValueToBits(t_, lexer_.Word(), register_.size());
    if (!bits) return;
    auto next = BitsToArray(t_, *bits);
    if (!next) return;
    const std::string c = Conditions(conditions);
    for (std::size_t k = register_.size(); k-- > 0;) {
        const Member& q = register_[k];
        const bool n = (*next)[k];
        const bool p = present_[k];
        if (q.kind == ".T") {
            // A toggle flip-flop holds its value without a term, so only a changing bit gives one.
            if (n != p) Add(q.name + ".T", term_ + c);
        } else if (q.kind == ".J") {
            // A bit that rises sets J and one that falls sets K. The other input gets a "0"
            // fragment, so it has a right side too. An unchanged bit adds nothing.
            if (n && !p) {
                Add(q.name + ".J", term_ + c);
                Add(q.name + ".K", "0");
            } else if (!n && p) {
                Add(q.name + ".K", term_ + c);
                Add(q.name + ".J", "0");
            }
        } else {
            // A D input must be driven for each 1, even when the bit was 1 before. A next value of
            // 0 adds the constant, which leaves the sum unchanged but gives the flip-flop a
            // fragment.
            Add(q.name + q.kind, n ? term_ + c : "0");
        }
    }
}

// The value is "0", "1" or a bracketed expression. The brackets matter: "$" and "!" are set next
// to it below and have to cover it whole.
void StateDiagram::AssignSignal(const std::string& name, const SignalRef& ref, const std::string& value,
                                const std::vector<std::string>& conditions) {
    const std::string kind = OutputKind(t_.design(), ref);
    std::string base = name;
    if (!base.empty() && base[0] == '/') base[0] = '!';
    const std::string left = base + kind;
    if (!t_.CheckNameLength(left)) return;
    const bool complement = ReadsComplement(t_.design(), ref, kind);
    const std::string on = complement ? "!" + base : base;   // true while the flip-flop is 1
    const std::string off = complement ? base : "!" + base;  // true while it is 0
    const std::string c = Conditions(conditions);
    // For F on a positive pin, the value "1" gives the state term with "&!F" and "0" gives it with
    // "&F", so F toggles only if it is wrong.
    if (kind == ".T") {
        // Toggle exactly when the flip-flop differs from the value it is to take.
        if (value == "0") {
            Add(left, term_ + "&" + on + c);
        } else if (value == "1") {
            Add(left, term_ + "&" + off + c);
        } else {
            Add(left, term_ + "&(" + value + "$" + on + ")" + c);
        }
        return;
    }
    Add(left, term_ + "&" + value + c);
    // K receives the complement of the value, so the output is reset in this state whenever it is
    // not set.
    if (kind == ".J") Add(base + ".K", term_ + "&!" + value + c);
}

// Starts on the name and ends on the word after the value. A signal takes an expression or
// constant, a set takes a number spread over its elements.
void StateDiagram::Assignment(const std::vector<std::string>& conditions) {
    const std::string name = lexer_.Word();
    if (!lexer_.Flags().equals) {
        t_.Error(16, name);
        return;
    }
    // An opening bracket after "=" stands in the separator, not in a word, so it is saved before
    // Advance moves on.
    const auto equals = t_.separator.find('=');
    std::string buffer = "(";
    buffer += t_.separator.substr(equals + 1);
    t_.Advance();
    if (auto ref = t_.design().Lookup(name)) {
        if (ref->negated) {
            t_.Error(43, name);
            return;
        }
        const std::string& word = lexer_.Word();
        const SeparatorFlags& flags = lexer_.Flags();
        std::string value;
        // A lone constant stays without brackets, so AssignSignal can recognise it. "1 & A" has an
        // operator and is read as an expression.
        if ((word == "0" || word == "1") && !flags.andOp && !flags.orOp && !flags.xorOp) {
            value = word;
        } else {
            value = ReadCondition(t_, buffer);
        }
        if (t_.Failed()) return;
        AssignSignal(name, *ref, value, conditions);
    } else if (const Define* define = t_.FindDefine(name)) {
        if (!define->IsSet()) {
            t_.Error(26, name);
            return;
        }
        auto bits = ValueToBits(t_, lexer_.Word(), define->elements.size());
        if (!bits) return;
        // Elements and bits pair up in the order listed: the bits "10" on a set of A and B give A
        // 1 and B 0.
        for (std::size_t i = 0; i < define->elements.size() && !t_.Failed(); ++i) {
            const std::string& member = define->elements[i].name;
            auto memberRef = t_.design().Lookup(member);
            if (!memberRef) {
                t_.Error(23, member);
                return;
            }
            if (memberRef->negated) {
                t_.Error(43, member);
                return;
            }
            const std::string kind = OutputKind(t_.design(), *memberRef);
            // A 0 bit must clear a toggle or JK output; a D or combinational output is 0 unless set.
            if ((*bits)[i] == '1') {
                AssignSignal(member, *memberRef, "1", conditions);
            } else if ((*bits)[i] == '0' && (kind == ".T" || kind == ".J")) {
                AssignSignal(member, *memberRef, "0", conditions);
            } else if ((*bits)[i] != '0') {
                t_.Error(25, std::string(1, (*bits)[i]));
            }
        }
    } else {
        t_.Error(23, name);
        return;
    }
    if (!t_.Failed()) t_.Advance();
}

std::string StateDiagram::With(const std::vector<std::string>& conditions) {
    if (lexer_.Word() != "WITH") return {};
    t_.Advance();
    while (lexer_.Word() != "ENDWITH" && !t_.Failed()) {
        if (lexer_.Done()) {
            t_.Error(32, lexer_.Word());
            return {};
        }
        Assignment(conditions);
    }
    // Taken while the lexer is on ENDWITH. Case needs it, because the bracket that opens the next
    // condition stands in this separator.
    std::string before = t_.separator;
    if (!t_.Failed()) t_.Advance();
    return before;
}

// The list grows along the chain and ELSE negates its last entry. IF A THEN s1 ELSE IF B THEN s2
// ELSE s3 gives "&(A)" for s1, "&!(A)&(B)" for s2 and "&!(A)&!(B)" for s3.
void StateDiagram::IfChain() {
    std::vector<std::string> conditions;
    while (lexer_.Word() == "IF" && !t_.Failed()) {
        const std::string buffer = "(" + t_.separator;
        t_.Advance();
        const std::string condition = ReadCondition(t_, buffer);
        if (t_.Failed()) return;
        // ReadCondition stopped on the last operand, so THEN is one word further.
        t_.Advance();
        if (lexer_.Word() != "THEN") {
            t_.Error(27, lexer_.Word());
            return;
        }
        t_.Advance();
        conditions.push_back(condition);
        Transition(conditions);
        if (t_.Failed()) return;
        t_.Advance();
        With(conditions);
        if (lexer_.Word() != "ELSE" || t_.Failed()) return;
        // The condition is already in brackets, so the "!" covers all of it.
        conditions.back() = "!" + condition;
        t_.Advance();
        // The negated entry stays in the list, and the next pass adds its own condition behind it.
        if (lexer_.Word() == "IF") continue;
        Transition(conditions);
        if (t_.Failed()) return;
        t_.Advance();
        With(conditions);
        return;
    }
}

void StateDiagram::Case() {
    std::string buffer = "(" + t_.separator;
    t_.Advance();
    // Collects the conditions read so far, for use by ELSE.
    std::vector<std::string> cases;
    while (lexer_.Word() != "ENDCASE" && !t_.Failed()) {
        if (lexer_.Done()) {
            t_.Error(32, lexer_.Word());
            return;
        }
        std::string condition;
        if (lexer_.Word() == "ELSE") {
            // ELSE holds where none of the cases before it holds.
            condition = "(";
            // After the cases (A) and (B) this gives "(!(A)&!(B))"; without a case before it the
            // result is "(1)".
            for (std::size_t i = 0; i < cases.size(); ++i)
                condition += (i ? "&!" : "!") + cases[i];
            condition += cases.empty() ? "1)" : ")";
        } else {
            condition = ReadCondition(t_, buffer);
            cases.push_back(condition);
        }
        if (t_.Failed()) return;
        t_.Advance();
        // Each case carries its own condition alone, without the negation of earlier ones as in
        // IfChain. Cases that overlap therefore all add their terms, so the source has to keep
        // them exclusive.
        Transition({condition});
        if (t_.Failed()) return;
        // Saved before Advance replaces it. If a WITH block follows, the separator after ENDWITH
        // is the one that precedes the next condition.
        std::string before = t_.separator;
        t_.Advance();
        if (lexer_.Word() == "WITH") before = With({condition});
        // Only the text from the first bracket on belongs to the next condition: ";\r\n(" leaves
        // "((", the outer bracket being closed by ReadCondition.
        auto paren = before.find('(');
        buffer = "(";
        if (paren != std::string::npos) buffer += before.substr(paren);
    }
    if (!t_.Failed()) t_.Advance();
}

void StateDiagram::Statement() {
    const std::string& word = lexer_.Word();
    if (word == "IF") {
        IfChain();
    } else if (word == "CASE") {
        Case();
    } else if (word == "GOTO") {
        t_.Advance();
        // An empty list makes the transition depend on the present state alone.
        Transition({});
        if (t_.Failed()) return;
        t_.Advance();
        With({});
    } else {
        // A word that is none of the three keywords is taken as the name of an output; Assignment
        // reports error 16 if no "=" follows.
        Assignment({});
    }
}

void StateDiagram::Run() {
    // Moves to the name of the register, which must be a set from the DEFINE section.
    t_.Advance();
    if (!LoadRegister()) return;
    t_.Advance();
    while (lexer_.Word() == "STATE" && !lexer_.Done() && !t_.Failed()) {
        if (!t_.Tick()) return;
        t_.Advance();
        auto bits = ValueToBits(t_, lexer_.Word(), register_.size());
        if (!bits) return;
        auto present = BitsToArray(t_, *bits);
        if (!present) return;
        present_ = *present;
        term_ = "(";
        // The product runs from the last listed member to the first: Q1 and Q0 in state 1, 0 give
        // "(!Q0&Q1)". Literal accounts for members that read their flip-flop inverted.
        for (std::size_t k = register_.size(); k-- > 0;)
            term_ += register_[k].Literal(present_[k]) + (k ? "&" : "");
        term_ += ")";
        t_.Advance();
        while (!EndsState(lexer_.Word()) && !lexer_.Done() && !t_.Failed()) {
            if (!t_.Tick()) return;
            Statement();
        }
    }
    t_.EndTableSection();
}

}  // namespace

void TranslateStateDiagram(Translation& t) {
    // The list belongs to the Translation and outlives a diagram, so terms left from earlier work
    // must go before new ones are added.
    t.fragments.clear();
    StateDiagram(t).Run();
}

}  // namespace orvex::compiler
