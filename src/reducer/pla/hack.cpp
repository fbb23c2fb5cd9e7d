/*
 * Recasts the covers of a PLA column by column: new columns are inserted, filled from the columns
 * they stand for, and the replaced columns are then dropped. F, D, R, the phase and the labels
 * share one column numbering, and the workspace geometry has to describe the same numbering, so a
 * rewrite ends by bringing covers and geometry back into step. Statements are turned into columns
 * by recursion over their bits, the first entry being the most significant. Column offsets stay
 * usable only until the compression, which is why filling comes before dropping.
 */
#include "reducer/pla/hack.h"

#include <functional>
#include <string_view>

#include "reducer/errors.h"
#include "reducer/intersect.h"
#include "reducer/minimize.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {

namespace {

constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// The number of values of a statement: 2^k, beyond any memory for large k.
int Values(const Symbolic& s) {
    // The limit keeps the shift within an int: 20 entries give 1048576 values, and a longer list
    // throws before anything is shifted.
    if (s.list.size() > 20) throw OutOfMemory{};
    return 1 << s.list.size();
}

// Sums the columns of all statements in a wider type before narrowing to int. Four statements of
// 20 entries give exactly 2^22 and pass; a fifth one throws.
int AddedSize(const std::vector<Symbolic>& statements) {
    long long added = 0;
    for (const Symbolic& s : statements)
        added += Values(s);
    if (added > (1 << 22)) throw OutOfMemory{};
    return static_cast<int>(added);
}

void Trace(Workspace& ws, std::string_view step, const SetFamily& f) {
    if (ws.settings.trace) ws.out << "# " << step << ' ' << print_cost(ws.g(), f) << '\n';
}

// A phase set moved as the covers are, through a family of one set.
Set MovePhase(const Set& phase, int size, const std::function<SetFamily(const SetFamily&)>& move) {
    SetFamily one(size, 1);
    one.Add(phase);
    return move(one)[0];
}

// Inserts `count` columns at `first` into F, D, R and the phase (where the new columns are set).
void InsertColumns(Pla& pla, int size, int first, int count) {
    auto move = [&](const SetFamily& f) { return AddColumns(f, first, count); };
    pla.F = move(pla.F);
    pla.D = move(pla.D);
    pla.R = move(pla.R);
    if (!pla.phase) return;
    // The phase is widened together with the covers, otherwise its output bits would sit `count`
    // columns too low. A set bit means a positive output, so the inserted columns are set by hand.
    pla.phase = MovePhase(*pla.phase, size, move);
    for (int i = first; i < first + count; ++i)
        pla.phase->Insert(i);
}

void KeepColumns(Pla& pla, int size, const Set& kept) {
    auto move = [&](const SetFamily& f) { return Compress(f, kept); };
    pla.F = move(pla.F);
    pla.D = move(pla.D);
    pla.R = move(pla.R);
    if (pla.phase) pla.phase = MovePhase(*pla.phase, size, move);
}

// Drops the cubes left without any output part.
SetFamily WithOutputs(const Geometry& g, SetFamily f) {
    // Without an output variable there is no output part to lose, so the cubes pass through
    // unchanged.
    if (g.output < 0) return f;
    const Set& mask = g.var_mask[U(g.output)];
    SetFamily r(f.SetSize(), f.Count());
    for (Set& c : f)
        if (!(c & mask).Empty()) r.Add(std::move(c));
    return r;
}

// The labels after columns were inserted at `insertAt` (`added` of them, named by the statements)
// and only the kept columns stayed.
void symbolic_hack_labels(Pla& pla, const std::vector<Symbolic>& statements, const Set& kept, int newSize,
                          int oldSize, int added, int insertAt) {
    // An unlabelled PLA stays unlabelled: the vector gets the new width with empty strings, which
    // HasLabels still reports as none.
    if (!pla.HasLabels()) {
        pla.label.assign(U(newSize), {});
        return;
    }
    // The names are first laid out as the columns were before compression, since `kept` is indexed
    // by that wide layout of oldSize + added columns. Once one label is set, the vector must hold
    // at least oldSize entries.
    std::vector<std::string> expanded;
    expanded.reserve(static_cast<std::size_t>(insertAt));
    for (int i = 0; i < insertAt; ++i)
        expanded.push_back(pla.label[U(i)]);
    // Values beyond the given names are numbered: two entries make four values, so the names a and
    // b yield a, b, X2, X3.
    for (const Symbolic& s : statements)
        for (int value = 0; value < Values(s); ++value)
            expanded.push_back(U(value) < s.labels.size() ? s.labels[U(value)] : "X" + std::to_string(value));
    for (int i = insertAt; i < oldSize; ++i)
        expanded.push_back(pla.label[U(i)]);
    std::vector<std::string> labels;
    for (int e = 0; e < oldSize + added; ++e)
        if (kept.Test(e)) labels.push_back(std::move(expanded[U(e)]));
    labels.resize(U(newSize));
    pla.label = std::move(labels);
}

}  // namespace

void map_dcset(Workspace& ws, Pla& pla) {
    if (!pla.HasLabels()) return;
    const Geometry g = ws.g();
    constexpr std::string_view kNames[] = {"DONT_CARE", "DONTCARE", "dont_care", "dontcare"};
    int var = -1;
    // Either column of a binary input may carry the name, and a prefix is enough. The first match
    // in column order wins; column 5, for instance, selects input 2.
    for (int i = 0; i < 2 * g.num_binary_vars && var < 0; ++i) {
        const std::string& l = pla.label[U(i)];
        for (std::string_view name : kNames)
            if (!l.empty() && l.starts_with(name)) var = i / 2;
    }
    if (var < 0) return;
    Context& ctx = ws.ctx;
    // Column 2 * var stands for value 0 and the next one for value 1. Erasing one of them leaves
    // the half space of the other, so c1 selects input = 1 and c0 input = 0.
    Set c1 = g.fullset, c0 = g.fullset;
    c1.Erase(2 * var);
    c0.Erase(2 * var + 1);
    SimpComp one = simp_comp(ctx, cofactor(g, cube1list(g, pla.F), c1));
    Trace(ws, "simpcomp+", one.simplified);
    SimpComp zero = simp_comp(ctx, cofactor(g, cube1list(g, pla.F), c0));
    Trace(ws, "simpcomp-", zero.simplified);
    // F at 1 without F at 0, joined with F at 0 without F at 1, is the exclusive or of the two
    // halves: the points where the function changes with this input. That becomes the DC-set, and
    // its complement cuts F down to the points where both halves agree.
    SetFamily term1 = cv_intersect(g, one.simplified, zero.complemented);
    Trace(ws, "term1    ", term1);
    SetFamily term2 = cv_intersect(g, zero.simplified, one.complemented);
    Trace(ws, "term2    ", term2);
    SetFamily both = FamilyUnion(std::move(term1), std::move(term2));
    Trace(ws, "union     ", both);
    SimpComp differs = simp_comp(ctx, cube1list(g, both));
    Trace(ws, "simplify", differs.simplified);
    pla.D = std::move(differs.simplified);
    pla.F = cv_intersect(g, pla.F, differs.complemented);
    Trace(ws, "separate  ", pla.F);
    // Where F does not depend on the input, a cube that names it holds for both of its values.
    for (Set& c : pla.F) {
        c.Insert(2 * var);
        c.Insert(2 * var + 1);
    }
    // With both columns set, cubes that differed only in this input have become equal, so
    // containment is applied again before the columns go.
    pla.F = Contain(std::move(pla.F));

    const auto first = pla.label.begin() + 2 * static_cast<std::ptrdiff_t>(var);
    pla.label.erase(first, first + 2);
    std::vector<int> sizes = g.part_size;
    sizes.erase(sizes.begin() + var);
    pla.F = DeleteColumns(pla.F, 2 * var, 2);
    pla.D = DeleteColumns(pla.D, 2 * var, 2);
    if (pla.phase)
        pla.phase =
            MovePhase(*pla.phase, g.size, [&](const SetFamily& f) { return DeleteColumns(f, 2 * var, 2); });
    ws.ctx.g = SetupGeometry(g.num_vars - 1, g.num_binary_vars - 1, sizes);
    // R is computed afresh from the new F and D. This has to come after the geometry is replaced,
    // because the covers already lack the two columns.
    pla.R = complement(ctx, cube2list(ws.g(), pla.F, pla.D));
}

void form_bitvector(Set& c, int base, int value, std::span<const SymbolicEntry> list) {
    if (list.empty()) {
        c.Insert(base + value);
        return;
    }
    // An input that allows both values branches both ways, so one cube may set several columns.
    // With base 10, a first input of either value and a second fixed at 1, the values reached are
    // 1 and 3, hence columns 11 and 13.
    int v = list.front().variable;
    bool zero = c.Test(2 * v), one = c.Test(2 * v + 1);
    // An input with neither column set makes the cube empty, and no value could be chosen for it.
    if (!zero && !one) Fatal("bad cube in form_bitvector");
    if (zero) form_bitvector(c, base, value * 2, list.subspan(1));
    if (one) form_bitvector(c, base, value * 2 + 1, list.subspan(1));
}

void map_symbolic_cover(SetFamily& cover, const std::vector<SymbolicEntry>& list, int base) {
    for (Set& c : cover)
        form_bitvector(c, base, 0, list);
}

void map_symbolic(Workspace& ws, Pla& pla) {
    const Geometry g = ws.g();
    // All entries are checked before a cover is touched, as the columns 2v and 2v + 1 used below
    // exist only for binary inputs.
    for (const Symbolic& s : pla.symbolic)
        for (const SymbolicEntry& e : s.list)
            if (e.variable < 0 || e.variable >= g.num_binary_vars)
                Fatal(".symbolic requires binary variables");
    int added = AddedSize(pla.symbolic);
    // The new columns go directly before the output, or at the end when there is none. Both places
    // lie behind the binary inputs, whose column numbers therefore stay valid until KeepColumns.
    int insertAt = g.output < 0 ? g.size : g.first_part[U(g.output)];
    Set kept = Set::Full(g.size + added);
    for (const Symbolic& s : pla.symbolic)
        for (const SymbolicEntry& e : s.list) {
            kept.Erase(2 * e.variable);
            kept.Erase(2 * e.variable + 1);
        }
    // Counted from the set and not from the lists, so an input named by two statements is removed
    // once. With 12 old columns, 4 added and 12 kept, 2 inputs go.
    int removed = (g.size + added - kept.Count()) / 2;
    InsertColumns(pla, g.size, insertAt, added);
    // Each statement owns its own run of columns, and base moves past it: after a statement of two
    // inputs it has advanced by 4.
    int base = insertAt;
    for (const Symbolic& s : pla.symbolic) {
        map_symbolic_cover(pla.F, s.list, base);
        map_symbolic_cover(pla.D, s.list, base);
        map_symbolic_cover(pla.R, s.list, base);
        base += Values(s);
    }
    KeepColumns(pla, g.size + added, kept);
    symbolic_hack_labels(pla, pla.symbolic, kept, kept.Count(), g.size, added, insertAt);

    // The sizes have to be listed in column order: remaining binary inputs, the other
    // multiple-valued variables, one variable for each statement, then the output.
    int binaries = g.num_binary_vars - removed;
    std::vector<int> sizes(U(binaries), 2);
    for (int v = g.num_binary_vars; v < g.num_vars; ++v)
        if (v != g.output) sizes.push_back(g.part_size[U(v)]);
    for (const Symbolic& s : pla.symbolic)
        sizes.push_back(Values(s));
    if (g.output >= 0) sizes.push_back(g.part_size[U(g.output)]);
    ws.ctx.g = SetupGeometry(static_cast<int>(sizes.size()), binaries, sizes);
}

void find_inputs(Workspace& ws, const SetFamily* cover, const Pla& pla, std::span<const SymbolicEntry> list,
                 int base, int value, SetFamily& newF, SetFamily& newD) {
    const Geometry& g = ws.g();
    // All bits are decided here, so `cover` holds the inputs that produce this value. A null cover
    // means that no bit has restricted them yet, and the full cube takes its place.
    if (list.empty()) {
        SetFamily everywhere(g.size, 1);
        everywhere.Add(g.fullset);
        const SetFamily& where = cover ? *cover : everywhere;
        for (Set c : cv_intersect(g, pla.F, where)) {
            c.Insert(base + value);
            newF.Add(std::move(c));
        }
        // The inputs of this value themselves, with only its column: the code holds there even
        // where no other output is on.
        for (Set c : where) {
            c.Subtract(g.var_mask[U(g.output)]);
            c.Insert(base + value);
            newF.Add(std::move(c));
        }
        return;
    }
    // One output bit is decided per level: inputs from R continue with a 0 and inputs from F with
    // a 1. First output on and second off gives 0, 1, 2, so column base + 2 is set. Inputs where a
    // listed output is in neither cover reach no value.
    int part = g.first_part[U(g.output)] + list.front().pos;
    auto restrict = [&](const SetFamily& f) { return cover ? cv_intersect(g, f, *cover) : f; };
    SetFamily off = restrict(cof_output(g, pla.R, part));
    find_inputs(ws, &off, pla, list.subspan(1), base, value * 2, newF, newD);
    SetFamily on = restrict(cof_output(g, pla.F, part));
    find_inputs(ws, &on, pla, list.subspan(1), base, value * 2 + 1, newF, newD);
}

void find_dc_inputs(Workspace& ws, const Pla& pla, const std::vector<SymbolicEntry>& list, int base, int size,
                    SetFamily& newF, SetFamily& newD) {
    const Geometry& g = ws.g();
    int first = g.first_part[U(g.output)];
    SetFamily dc(g.size, 1);
    dc.Add(g.fullset);
    for (const SymbolicEntry& e : list)
        dc = cv_intersect(g, dc, cof_output(g, pla.D, first + e.pos));
    newF.Append(cv_intersect(g, dc, pla.F));
    for (Set c : cv_intersect(g, dc, pla.D)) {
        for (int i = base; i < base + size; ++i)
            c.Insert(i);
        newD.Add(std::move(c));
    }
}

void map_output_symbolic(Workspace& ws, Pla& pla) {
    // A copy, since the workspace geometry is replaced twice below while the old sizes are still
    // needed for the second replacement and the labels.
    const Geometry g = ws.g();
    Context& ctx = ws.ctx;
    if (g.output < 0) Fatal("symbolic-output index out of range");
    // With a DC-set present, F is rebuilt as what neither D nor R covers, so that don't-care
    // points are not taken for a 1 when codes are read from F.
    if (!pla.D.Empty()) pla.F = complement(ctx, cube2list(g, pla.D, pla.R));
    int outputs = g.part_size[U(g.output)];
    for (const Symbolic& s : pla.symbolic_output)
        for (const SymbolicEntry& e : s.list)
            if (e.pos < 0 || e.pos >= outputs) Fatal("symbolic-output index out of range");
    int added = AddedSize(pla.symbolic_output);
    // The new columns go to the front of the output variable, so each old output moves up: with 4
    // columns added, position 1 becomes 5. The shifted positions stay in the statements and serve
    // again when the outputs are dropped.
    for (Symbolic& s : pla.symbolic_output)
        for (SymbolicEntry& e : s.list)
            e.pos += added;
    int insertAt = g.first_part[U(g.output)];
    InsertColumns(pla, g.size, insertAt, added);
    std::vector<int> sizes = g.part_size;
    sizes[U(g.output)] += added;
    ws.ctx.g = SetupGeometry(g.num_vars, g.num_binary_vars, sizes);

    int base = insertAt;
    for (const Symbolic& s : pla.symbolic_output) {
        // newF starts with the existing cubes and collects the new ones apart, because the
        // recursion keeps reading pla.F. The next statement then works on the enlarged cover.
        SetFamily newF = pla.F, newD(ws.g().size, 100);
        find_inputs(ws, nullptr, pla, s.list, base, 0, newF, newD);
        pla.F = std::move(newF);
        base += Values(s);
    }

    // The grouped outputs can go only now, after every statement has read them. An output shared
    // by two statements is erased once, and `dropped` is taken from the set for that reason.
    Set kept = Set::Full(pla.F.SetSize());
    for (const Symbolic& s : pla.symbolic_output)
        for (const SymbolicEntry& e : s.list)
            kept.Erase(insertAt + e.pos);
    int dropped = pla.F.SetSize() - kept.Count();
    KeepColumns(pla, pla.F.SetSize(), kept);
    sizes[U(g.output)] -= dropped;
    ws.ctx.g = SetupGeometry(g.num_vars, g.num_binary_vars, sizes);
    const Geometry& now = ws.g();
    if (now.size != pla.F.SetSize()) Fatal("error");
    // Cubes whose only outputs were dropped are removed first. The rest is then merged along one
    // variable after another, as the split by code values leaves many cubes that differ in a
    // single variable.
    auto clean = [&](SetFamily f) {
        f = Contain(WithOutputs(now, std::move(f)));
        for (int v = 0; v < now.num_vars; ++v)
            f = DistMerge(std::move(f), now.var_mask[U(v)]);
        return Contain(std::move(f));
    };
    pla.F = clean(std::move(pla.F));
    pla.D = clean(std::move(pla.D));
    // The cubes of R never received the code columns, so they do not describe the OFF-set of the
    // new outputs. R is left empty at the new width.
    pla.R = SetFamily(now.size);
    symbolic_hack_labels(pla, pla.symbolic_output, kept, now.size, g.size, added, insertAt);
}

// Splits the output variable in two by changing the sizes alone: its first `states` parts become
// the next state. With 3 states and 5 outputs the sizes 3, 5 turn into 3, 3, 2, so the column
// total and the labels' positions are unchanged.
void disassemble_fsm(Workspace& ws, Pla& pla) {
    const Geometry g = ws.g();
    auto refuse = [&](const char* message) {
        ws.err << "use .symbolic and .symbolic-output to specify\n"
               << "the present state and next state field information\n";
        Fatal(message);
    };
    if (g.num_mv_vars != 2) refuse("disassemble_pla: need two multiple-valued variables\n");
    int state = g.num_binary_vars;
    int states = g.part_size[U(state)];
    int outputs = g.part_size[U(g.output)];
    if (outputs < states) refuse("disassemble_pla: # outputs < # states\n");
    // The covers are unravelled over the state variable under the old geometry, so this precedes
    // its replacement.
    pla.F = unravel_range(g, pla.F, state, state);
    pla.D = unravel_range(g, pla.D, state, state);
    std::vector<int> sizes(U(g.num_binary_vars), 2);
    sizes.push_back(states);
    sizes.push_back(states);
    sizes.push_back(outputs - states);
    ws.ctx.g = SetupGeometry(g.num_vars + 1, g.num_binary_vars, sizes);
}

}  // namespace orvex::reducer::pla
