// The EqnFile reader: the scanner's tokens, the actions that carry the grammar of the three
// sections, the identifier table, and the flattening of each equation into its group's cover
// with an operator stack and a cover stack.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <optional>

#include "reducer/design.h"
#include "reducer/errors.h"
#include "reducer/intersect.h"
#include "reducer/minimize.h"
#include "reducer/scanner.h"

namespace orvex::reducer {

// The sum covers at most 31 characters, each shifted left by its position modulo 4, and keeps the
// low 10 bits. "AB" gives 65 + (66 << 1) = 197, while "BA" gives 196. Stopping at kNameLength puts
// a long name in the same slot as its stored, shortened form.
int IdTable::Hash(std::string_view name) {
    std::uint16_t sum = 0;
    std::size_t n = std::min<std::size_t>(name.size(), kNameLength);
    for (std::size_t i = 0; i < n; ++i)
        sum = static_cast<std::uint16_t>(sum + (static_cast<unsigned char>(name[i]) << (i % 4)));
    return sum & (kHashSlots - 1);
}

// There is no search for an existing record, so a name declared twice gets a second record in the
// overflow area. Records are not moved or removed afterwards, which lets the rest of the reader
// keep plain slot numbers.
int IdTable::New(std::string_view name) {
    int slot = Hash(name);
    if (Used(slot)) {
        slot = -1;
        for (int s = kHashSlots; s < kIdSlots && slot < 0; ++s)
            if (!Used(s)) slot = s;
        if (slot < 0) Fatal("Identifier table full");
    }
    Identifier id;
    id.name = std::string(name.substr(0, kNameLength));
    slots_[static_cast<std::size_t>(slot)] = std::move(id);
    return slot;
}

// The direction is part of the key, so an input and an output may share a name. A home slot taken
// by another name or direction is not yet a miss, because New may have put the record in the
// overflow area.
int IdTable::Find(std::string_view name, Direction dir) const {
    std::string_view key = name.substr(0, std::min<std::size_t>(name.size(), kNameLength));
    int slot = Hash(name);
    if (Used(slot) && (*this)[slot].dir == dir && (*this)[slot].name == key) return slot;
    // New fills the overflow slots upwards without gaps, so the first unused one ends the search.
    // Freeing a slot in the middle would hide the records behind it.
    for (int s = kHashSlots; s < kIdSlots && Used(s); ++s)
        if ((*this)[s].dir == dir && (*this)[s].name == key) return s;
    return -1;
}

int group_of_outid(const Design& design, int slot) {
    for (std::size_t i = 0; i < design.groups.size(); ++i) {
        const std::vector<int>& outs = design.groups[i].outputs;
        if (std::find(outs.begin(), outs.end(), slot) != outs.end()) return static_cast<int>(i);
    }
    return -1;
}

namespace {

// Bounds the operator stack and each group's cover stack. The pushes test size + 1, so neither
// grows past 299 entries.
constexpr int kStackLimit = 300;

// '(' ranks below the operators so that one arriving inside parentheses cannot reduce past it. The
// 'e' that PopOperator returns for an empty stack falls to -1, below even ';', and that stops the
// loops in EvalOperator.
int Priority(char op) {
    switch (op) {
        case '!':
            return 4;
        case '&':
            return 3;
        case '#':
        case '$':
        case '%':
            return 2;
        case '(':
            return 1;
        case ';':
            return 0;
        default:
            return -1;
    }
}

// Decimal value of the digits, cut to 16 bits as a signed number.
int Number16(std::string_view digits) {
    // The value wraps at 65536, so "65535" becomes -1 and "40000" becomes -25536. Characters that
    // are not digits are skipped, and text without digits gives 0.
    std::uint16_t value = 0;
    for (char c : digits)
        if (c >= '0' && c <= '9') value = static_cast<std::uint16_t>(value * 10 + (c - '0'));
    return static_cast<std::int16_t>(value);
}

// The scanner drives this class token by token, and what a token means depends on section_ and
// newstat_. Declarations fill the identifier table, SetupGroups turns it into positions and
// geometries, and each equation is then evaluated while it is read, with covers as operands on the
// current group's stack.
class Reader : public TokenSink {
  public:
    Reader(Context& ctx, const Reporter& reporter) : ctx_(ctx), reporter_(reporter) {}

    Design design;

    void Keyword(Section section) override;
    void SetAttribute(Attribute kind, int value, std::string_view text) override;
    void Name(std::string_view text) override;
    void NumberToken(std::string_view text) override;
    void Operator(char op) override;
    void Equals() override;
    void Semicolon() override;
    void Colon() override {
        if (section_ == kGroupings) ++groupIndex_;
    }
    // The end of the equations: at TEST_VECTORS or at the end of the file.
    void Finish() override;
    // A file without an Equations section still gives every group its geometry.
    void NumberWithoutEquations() {
        if (!seen_[kEquations]) SetupGroups();
    }

  private:
    [[noreturn]] void Error(const std::string& message) const { throw InputError{line, message}; }
    void UnsetNewStatement();
    void CheckGroupSection();
    void SetupGroups();
    Group& Current() { return design.groups[static_cast<std::size_t>(currentGroup_)]; }
    std::vector<SetFamily>& Stack() { return Current().stack; }
    void PushCover(SetFamily cover);
    SetFamily PopCover();
    void PushOperator(char op);
    char PopOperator();
    void StackReduce(char op);
    void EvalOperator(char op);
    SetFamily Invert(const SetFamily& c, int output);
    SetFamily And(const SetFamily& a, const SetFamily& b) const;
    Set OutputCube(int output) const;
    int CurrentOutput() const { return design.ids[outId_].outorder; }

    Context& ctx_;
    const Reporter& reporter_;
    // Starting in the groupings section with nothing marked as seen lets a file open with that
    // keyword or go straight to a later section.
    int section_ = kGroupings;
    bool seen_[4] = {false, false, false, false};
    // True while a new statement may begin. In the equations it stays true over the left side and
    // drops at '=', so it also tells an output name from an input name.
    bool newstat_ = false;
    // Groupings
    int groupIndex_ = 0, groupOut_ = 0, groupIn_ = 0, groupTerms_ = kDefaultTerms;
    // Sums of the group numbers read, and the highest group numbers that CheckGroupSection derives
    // from them.
    int groupOutSum_ = 0, groupInSum_ = 0, groupOutMax_ = 0, groupInMax_ = 0;
    // Declarations
    bool pol2_ = false;
    // The identifier that the attributes in a declaration apply to, or -1 before the first
    // declaration.
    int lastId_ = -1;
    // Equations
    int outId_ = -1;
    int currentGroup_ = -1;
    bool equationOpen_ = false;
    // Height of the group's cover stack when the equation began. Covers below it belong to earlier
    // equations and must not be used as operands.
    std::size_t equationBase_ = 0;
    std::vector<char> ops_;
    // The equations of complemented outputs, ORed until the end, then inverted once.
    std::map<int, SetFamily> pending_;
};

void Reader::Keyword(Section section) {
    // Sections may be left out but not repeated or put in reverse order. Groupings needs its own
    // case because section_ already holds that value at the start.
    bool inOrder =
        section > section_ || (section == kGroupings && section_ == kGroupings && !seen_[kGroupings]);
    if (!inOrder || seen_[section]) Error("Id in incorrect section");
    // This must come before section_ changes, since Finish does nothing unless the section being
    // left is the equations.
    if (section == kTestVectors || section_ == kEquations) Finish();
    seen_[section] = true;
    section_ = section;
    switch (section) {
        case kDeclarations:
            // A file without groupings gets a single group numbered 0 on both sides, which matches
            // the default group of an identifier.
            if (design.groups.empty()) design.groups.push_back(Group{});
            CheckGroupSection();
            newstat_ = true;
            break;
        case kEquations:
            SetupGroups();
            newstat_ = true;
            break;
        default:
            break;
    }
}

void Reader::CheckGroupSection() {
    // Finds the k for which 1 + 2 + ... + k equals the sum. A sum of 6 gives 3, a sum of 0 gives
    // 0, and a sum of 4 fails because the running total goes from 3 to 6.
    auto highest = [](int sum, const char* message, int at) {
        int k = 0, total = 0;
        while (total < sum)
            total += ++k;
        if (total != sum) throw InputError{at, message};
        return k;
    };
    groupInMax_ = highest(groupInSum_, "Input group declaration missing", line);
    groupOutMax_ = highest(groupOutSum_, "Output group declaration missing", line);
}

// Turns identifiers into cube positions, in slot order and not in order of declaration. It has to
// run after the last declaration and before the first equation, because literals and output cubes
// are built from inorder, outorder and the geometry.
void Reader::SetupGroups() {
    IdTable& ids = design.ids;
    int inputs = 0;
    for (int s = 0; s < kIdSlots; ++s)
        if (ids.Used(s) && ids[s].dir == Direction::Input) ids[s].inorder = inputs++;
    // Inputs are numbered across the whole design, so every group has the full input width.
    // Positions of inputs from other input groups stay -1 in g.inputs.
    for (Group& g : design.groups)
        g.incount = inputs;
    for (int s = 0; s < kIdSlots; ++s) {
        if (!ids.Used(s) || ids[s].dir != Direction::Output) continue;
        for (Group& g : design.groups) {
            if (g.outgroup != ids[s].group) continue;
            // A provisional position that serves to fill g.outputs; the final one is set after the
            // reordering below.
            ids[s].outorder = g.outcount++;
            if (ids[s].pol != Polarity::Auto) ++g.first_pol_out;
        }
    }
    for (Group& g : design.groups) {
        g.inputs.assign(static_cast<std::size_t>(g.incount), -1);
        g.outputs.assign(static_cast<std::size_t>(g.outcount), -1);
    }
    for (int s = 0; s < kIdSlots; ++s) {
        if (!ids.Used(s)) continue;
        for (Group& g : design.groups) {
            if (ids[s].dir == Direction::Input && ids[s].group == g.ingroup)
                g.inputs[static_cast<std::size_t>(ids[s].inorder)] = s;
            if (ids[s].dir == Direction::Output && ids[s].group == g.outgroup)
                g.outputs[static_cast<std::size_t>(ids[s].outorder)] = s;
        }
    }
    for (Group& g : design.groups) {
        // Moves the outputs with a fixed polarity to the front, so that first_pol_out is also the
        // index of the first Auto output. Outputs Auto1, Pos, Auto2, Neg become Pos, Neg, Auto2,
        // Auto1: the fixed ones keep their order, the Auto ones may not.
        if (g.first_pol_out > 0 && g.first_pol_out < g.outcount) {
            std::size_t front = 0;
            for (std::size_t i = 0; i < g.outputs.size(); ++i)
                if (ids[g.outputs[i]].pol != Polarity::Auto) std::swap(g.outputs[i], g.outputs[front++]);
        }
        // The swaps changed positions, so outorder is written again from the list. Equations use
        // outorder as the output part of their cubes, and the two must agree.
        for (std::size_t i = 0; i < g.outputs.size(); ++i)
            ids[g.outputs[i]].outorder = static_cast<int>(i);
        g.geometry = Geometry::ForGroup(g.incount, g.outcount);
    }
    if (reporter_.verbose > 2 && reporter_.trace) {
        static constexpr const char* kDir[] = {"undef  ", "input  ", "output "};
        static constexpr const char* kPol[] = {"neg  ", "pos  ", "auto "};
        std::string text = "--------Identifier table--------\n";
        for (int s = 0; s < kIdSlots; ++s) {
            if (!ids.Used(s)) continue;
            const Identifier& id = ids[s];
            char head[80];
            std::snprintf(head, sizeof head, "%10s #%3d  ", ((id.bang ? "!" : "") + id.name).c_str(), s);
            text += head;
            // Direction starts at -1 for Undefined, hence the offset of one into the table.
            text += kDir[static_cast<int>(id.dir) + 1];
            text += kPol[static_cast<int>(id.pol)];
            text += id.reduce ? "reduce   " : "noreduce ";
            if (id.dir == Direction::Input) text += "ingroup  " + std::to_string(id.group) + "\n";
            if (id.dir == Direction::Output) text += "outgroup " + std::to_string(id.group) + "\n";
        }
        reporter_.trace(text);
    }
}

// Fails when the current statement has already used up its start, which is how a second '=' before
// a semicolon is noticed.
void Reader::UnsetNewStatement() {
    if (!newstat_) Error("Missing semicolon");
    newstat_ = false;
}

void Reader::SetAttribute(Attribute kind, int value, std::string_view text) {
    static constexpr const char* kOutside[] = {
        "Direction not in declaration", "Polarity-set not in declaration", "Reduction-set not in declaration",
        "Group-set not in declaration"};
    if (section_ != kDeclarations || lastId_ < 0) Error(kOutside[static_cast<int>(kind)]);
    Identifier& id = design.ids[lastId_];
    switch (kind) {
        case Attribute::Dir:
            id.dir = static_cast<Direction>(value);
            break;
        case Attribute::Pol:
            id.pol = static_cast<Polarity>(value);
            id.negative = id.pol == Polarity::Neg;
            break;
        case Attribute::Red:
            id.reduce = value != 0;
            break;
        case Attribute::Group: {
            // Without a colon, find returns npos, and npos + 1 wraps to 0, so the whole text is
            // then read as the number.
            std::size_t colon = text.find(':');
            int n = Number16(text.substr(colon + 1));
            if (n < 0) Error("Invalid group number");
            if (id.dir == Direction::Input && n > groupInMax_) Error("Undefined input group");
            if (id.dir == Direction::Output && n > groupOutMax_) Error("Undefined output group");
            id.group = n;
            break;
        }
    }
}

void Reader::Name(std::string_view text) {
    switch (section_) {
        case kDeclarations: {
            if (newstat_)
                UnsetNewStatement();
            else
                Error(std::string(text) + " incorrect defined variable\n");
            lastId_ = design.ids.New(text);
            design.ids[lastId_].bang = pol2_;
            pol2_ = false;
            return;
        }
        case kEquations: {
            bool left = newstat_;
            // The side of the equation picks the direction to look up: outputs on the left, inputs
            // on the right. An output name used as an operand is therefore undefined unless an
            // input has the same name.
            int slot = design.ids.Find(text, left ? Direction::Output : Direction::Input);
            if (slot < 0) Error(std::string(text) + " undefined variable in equation\n");
            if (left) {
                design.ids[slot].unwritten = true;
                if (reporter_.verbose > 2 && reporter_.trace)
                    reporter_.trace("Flattening output " + design.ids[slot].name + "..\n");
                outId_ = slot;
                currentGroup_ = group_of_outid(design, slot);
                if (currentGroup_ < 0) Error("Invalid group on identifier");
                // Every cube operation that follows takes its layout from ctx_.g, so it must be
                // switched to the output's group before the first operand arrives.
                ctx_.g = Current().geometry;
                equationOpen_ = true;
                equationBase_ = Stack().size();
                return;
            }
            if (!equationOpen_) Error("Invalid use of operator");
            // A literal of the input, negated when a '!' stands on top of the operator stack.
            const Geometry& g = ctx_.g;
            Set c = OutputCube(CurrentOutput());
            int input = design.ids[slot].inorder;
            // A '!' directly before a literal is consumed here, which saves a complement. In "!!a"
            // only the inner one is taken, and the outer one stays on the stack for StackReduce.
            bool negated = !ops_.empty() && ops_.back() == '!';
            if (negated) ops_.pop_back();
            // Each input has two parts, 2i for value 0 and 2i + 1 for value 1. For input 3 a plain
            // literal erases part 6 and keeps 7, and a negated one erases 7 and keeps 6.
            c.Erase(2 * input + (negated ? 1 : 0));
            SetFamily cover(g.size, 10);
            cover.Add(std::move(c));
            PushCover(std::move(cover));
            return;
        }
        default:
            Error("Id in incorrect section");
    }
}

// In the groupings, groupIndex_ tells the fields apart: output group, input group, term limit.
// Colon moves it on and Semicolon resets it. In an equation a number is a constant operand.
void Reader::NumberToken(std::string_view text) {
    if (section_ == kGroupings) {
        int n = Number16(text);
        if (groupIndex_ == 0) {
            groupOut_ = n;
            groupOutSum_ += n;
            // Resets the limit for each statement, so one without a third field does not inherit
            // the limit of the statement before.
            groupTerms_ = kDefaultTerms;
        } else if (groupIndex_ == 1) {
            groupIn_ = n;
            groupInSum_ += n;
        } else if (groupIndex_ == 2) {
            groupTerms_ = n;
        }
        return;
    }
    if (section_ != kEquations || (text[0] != '0' && text[0] != '1')) Error("Invalid number");
    if (newstat_ || !equationOpen_) Error("Invalid use of operator");
    SetFamily cover(ctx_.g.size, 10);
    // The constant 1 is one cube with all inputs free; the constant 0 is a cover without cubes.
    if (text[0] == '1') cover.Add(OutputCube(CurrentOutput()));
    PushCover(std::move(cover));
}

void Reader::Operator(char op) {
    if (section_ == kEquations) {
        if (!newstat_) {
            if (!equationOpen_) Error("Invalid use of operator");
            EvalOperator(op);
        } else if (op != '!') {
            Error("Invalid operator in LHS");
        }
        return;
    }
    if (section_ == kDeclarations && op == '!') {
        // Only remembered here; the next declared name takes it over and clears it.
        pol2_ = true;
        return;
    }
    Error("Invalid use of operator");
}

void Reader::Equals() {
    UnsetNewStatement();
    if (section_ == kEquations && !equationOpen_) Error("Invalid use of operator");
}

void Reader::Semicolon() {
    if (section_ == kEquations) {
        if (equationOpen_) {
            // newstat_ is still set when an output was named but no '=' followed.
            if (newstat_) Error("Missing semicolon");
            EvalOperator(';');
        }
        pol2_ = false;
    } else if (section_ == kGroupings) {
        Group g;
        g.ingroup = groupIn_;
        g.outgroup = groupOut_;
        g.maxterm = groupTerms_ == 0 ? kDefaultTerms : groupTerms_;
        // Inserting at the front makes the list the reverse of the statements, the order in which
        // group_of_outid searches.
        design.groups.insert(design.groups.begin(), std::move(g));
        groupIndex_ = 0;
    }
    newstat_ = true;
}

// Writes the outputs of negative polarity. Their equations must be joined before the inversion,
// since the complement of A # B is !A & !B, and inverting each equation separately would give !A #
// !B.
void Reader::Finish() {
    if (section_ != kEquations) return;
    if (equationOpen_) Error("Missing semicolon");
    for (auto& [slot, cover] : pending_) {
        // Invert and Stack work on the current output, group and geometry, so all three are set
        // again for each pending output.
        outId_ = slot;
        currentGroup_ = group_of_outid(design, slot);
        ctx_.g = Current().geometry;
        SetFamily inverted = Invert(cover, CurrentOutput());
        if (Stack().empty())
            Stack().push_back(std::move(inverted));
        else
            Stack()[0].Append(inverted);
    }
    pending_.clear();
}

Set Reader::OutputCube(int output) const {
    const Geometry& g = ctx_.g;
    Set c = g.binary_mask;
    c.Insert(g.first_part[static_cast<std::size_t>(g.output)] + output);
    return c;
}

void Reader::PushCover(SetFamily cover) {
    if (Stack().size() + 1 >= kStackLimit) Fatal("cover stack overflow");
    Stack().push_back(std::move(cover));
}

// The stack must not be empty; StackReduce and EvalOperator check its height before they call
// this.
SetFamily Reader::PopCover() {
    SetFamily c = std::move(Stack().back());
    Stack().pop_back();
    return c;
}

void Reader::PushOperator(char op) {
    if (ops_.size() + 1 >= kStackLimit) Fatal("operator stack overflow");
    ops_.push_back(op);
}

char Reader::PopOperator() {
    if (ops_.empty()) return 'e';
    char op = ops_.back();
    ops_.pop_back();
    return op;
}

SetFamily Reader::And(const SetFamily& a, const SetFamily& b) const {
    const Geometry& g = ctx_.g;
    SetFamily r(g.size, a.Count() + b.Count());
    // Rejects a product in which some input has neither part left. The shift folds each pair onto
    // its even bit, so 00 shows up as a zero there. For "a & !a" the pairs 10 and 01 meet in 00,
    // and the cube is dropped. The output needs no test, as both operands carry the same one.
    auto inputsMeet = [&](const Set& c) {
        for (int w = 0; w <= g.inword; ++w)
            if ((~(c.word(w) | (c.word(w) >> 1)) & g.EvenMask(w)) != 0) return false;
        return true;
    };
    for_each_intersection(a, b, inputsMeet, [&](Set c) { r.Add(std::move(c)); });
    return r;
}

SetFamily Reader::Invert(const SetFamily& c, int output) {
    const Geometry& g = ctx_.g;
    SetFamily comp = c.Count() == 1 ? compl_cube(g, c[0]) : complement(ctx_, cube1list(g, c));
    Set m = OutputCube(output);
    SetFamily r(g.size, comp.Count());
    // A cube left without its output holds nothing and is no term.
    for (Set& x : comp) {
        // The complement also spans the other outputs of the group; the mask cuts it back to the
        // output being built.
        x &= m;
        if (!IsEmptyCube(g, x)) r.Add(std::move(x));
    }
    return r;
}

// Replaces the operands on top of the stack by their result. Markers such as '(' and 'e' are
// ignored.
void Reader::StackReduce(char op) {
    std::size_t needed = op == '!' ? 1 : 2;
    bool binary = op == '#' || op == '&' || op == '$' || op == '%';
    if (op != '!' && !binary) return;
    if (Stack().size() < equationBase_ + needed) Error("Invalid use of operator");
    int output = CurrentOutput();
    if (op == '!') {
        SetFamily c = PopCover();
        PushCover(Invert(c, output));
        return;
    }
    // The right operand was pushed last, so it comes off first.
    SetFamily b = PopCover();
    SetFamily a = PopCover();
    switch (op) {
        case '#':
            a.Append(b);
            PushCover(std::move(a));
            break;
        case '&':
            PushCover(And(a, b));
            break;
        // Exclusive or, built as (a & !b) # (b & !a).
        case '$': {
            SetFamily r = And(a, Invert(b, output));
            r.Append(And(b, Invert(a, output)));
            PushCover(std::move(r));
            break;
        }
        // '%' is the complement of '$': (!a & !b) # (a & b).
        default: {
            SetFamily r = And(Invert(a, output), Invert(b, output));
            r.Append(And(b, a));
            PushCover(std::move(r));
            break;
        }
    }
}

void Reader::EvalOperator(char op) {
    ctx_.Tick();
    if (op == ')') {
        for (;;) {
            char top = PopOperator();
            if (top == '(') return;
            if (top == 'e') Fatal("Missing right paranthesis");
            StackReduce(top);
        }
    }
    if (op == ';') {
        for (;;) {
            char top = PopOperator();
            if (Priority(top) <= Priority(';')) break;
            StackReduce(top);
        }
        // A complete expression leaves exactly one cover above the base. An empty right side
        // leaves none, and two operands without an operator leave two.
        if (Stack().size() != equationBase_ + 1) Error("Invalid use of operator");
        equationOpen_ = false;
        Identifier& out = design.ids[outId_];
        if (out.pol == Polarity::Neg) {
            auto [it, fresh] = pending_.try_emplace(outId_, ctx_.g.size);
            // Several equations for one output collect here, and the group's stack returns to its
            // height before the equation.
            it->second.Append(PopCover());
        } else if (Stack().size() == 2) {
            // Merges the result into the group's cover at stack[0], so between equations the stack
            // holds at most one cover. The first result simply stays there.
            SetFamily b = PopCover();
            Stack()[0].Append(b);
        }
        return;
    }
    if (op == '(') {
        PushOperator(op);
        return;
    }
    for (;;) {
        char top = PopOperator();
        // Only a stricter operator on the stack is reduced first: in "a & b # c" the '#' triggers
        // the '&'. Equal priorities wait, so "a # b $ c" is evaluated as a # (b $ c). On an empty
        // stack the 'e' is pushed as a bottom marker, which the loops for ')' and ';' recognise.
        if (!(Priority(op) < Priority(top))) {
            PushOperator(top);
            break;
        }
        StackReduce(top);
    }
    PushOperator(op);
}

}  // namespace

Design ReadEqnFile(Context& ctx, std::string_view text, const Reporter& reporter) {
    Reader reader(ctx, reporter);
    std::optional<std::size_t> vectors = Scan(text, reader);
    reader.design.testVectors = vectors.has_value();
    reader.design.vectorsOffset = vectors.value_or(0);
    reader.NumberWithoutEquations();
    // A member is not moved implicitly on return, so without std::move the whole design would be
    // copied.
    return std::move(reader.design);
}

}  // namespace orvex::reducer
