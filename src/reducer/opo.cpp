// Output phase assignment: every free output may be realised from its ON-set or its OFF-set.
// The function doubled with the complement of each free output is minimised, and the smallest set
// of its product terms that realises each free output in one of its phases decides the phases.
#include <algorithm>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

// A cube of the group's geometry carried over into the doubled one, with the given output parts.
Set Widen(const Geometry& from, const Geometry& to, const Set& c, const std::vector<int>& outputs) {
    // Only the parts before the output variable are copied, which relies on the inputs having the
    // same part numbers in both geometries.
    Set r(to.size);
    for (int p = 0; p < from.first_part[static_cast<std::size_t>(from.output)]; ++p)
        if (c.Test(p)) r.Insert(p);
    for (int part : outputs)
        r.Insert(to.first_part[static_cast<std::size_t>(to.output)] + part);
    return r;
}

// With m free outputs among n, parts 0 to n - 1 are the outputs themselves and free output j has
// its complement at part j + m. For n = 4 and first = 1, m is 3 and output 2 has its complement at
// part 5.
struct Doubled {
    Geometry g;
    SetFamily f, d, r;
};

// For a complement part the covers swap roles: OFF-set cubes go to F and ON-set cubes to R.
// Don't-cares go to both parts of a free output.
Doubled output_phase_setup(const Geometry& g, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                           int first) {
    if (g.output < 0) Fatal("output_phase_setup: must have an output");
    int n = g.part_size[static_cast<std::size_t>(g.output)];
    int m = n - first;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    // The inputs stay as they are, multiple-valued ones (paired inputs) included.
    std::vector<int> sizes = g.part_size;
    sizes[static_cast<std::size_t>(g.output)] = n + m;
    Doubled x{Geometry::Setup(g.num_vars, g.num_binary_vars, sizes), {}, {}, {}};
    x.g.sparse = g.sparse;
    x.f = x.d = x.r = SetFamily(x.g.size);
    auto parts = [&](const Set& c, bool fixed, bool free, bool complements, bool freeAsComplements) {
        std::vector<int> out;
        for (int j = 0; j < n; ++j) {
            if (!c.Test(base + j)) continue;
            bool isFree = j >= first;
            if (!isFree && fixed) out.push_back(j);
            if (isFree && free) out.push_back(j);
            if (isFree && (complements || freeAsComplements)) out.push_back(j + m);
        }
        return out;
    };
    auto holdsFree = [&](const Set& c) {
        for (int j = first; j < n; ++j)
            if (c.Test(base + j)) return true;
        return false;
    };
    for (const Set& c : f) {
        std::vector<int> out = parts(c, true, true, false, false);
        if (!out.empty()) x.f.Add(Widen(g, x.g, c, out));
    }
    for (const Set& c : r)
        if (holdsFree(c)) x.f.Add(Widen(g, x.g, c, parts(c, false, false, false, true)));
    for (const Set& c : f)
        if (holdsFree(c)) x.r.Add(Widen(g, x.g, c, parts(c, false, false, false, true)));
    for (const Set& c : r) {
        std::vector<int> out = parts(c, true, true, false, false);
        if (!out.empty()) x.r.Add(Widen(g, x.g, c, out));
    }
    for (const Set& c : d) {
        std::vector<int> out = parts(c, true, true, true, false);
        if (!out.empty()) x.d.Add(Widen(g, x.g, c, out));
    }
    return x;
}

// The sets of cubes of T that can be left out while `part` stays realised.
SetFamily find_covers(Context& ctx, const SetFamily& t, const SetFamily& d, const Set& select, int part) {
    const Geometry& g = ctx.g;
    int columns = t.Count();
    const Set& outMask = g.var_mask[static_cast<std::size_t>(g.output)];
    std::vector<Set> members;
    std::vector<int> memberColumn;
    for (int i = 0; i < t.Count(); ++i) {
        if (!t[i].Test(part)) continue;
        // With the output raised to full, only the inputs decide whether other cubes cover this
        // one for `part`. The key ties the cube to its column in T.
        Set c = t[i] | outMask;
        c.flags = kRedundant;
        c.key = i;
        members.push_back(std::move(c));
        memberColumn.push_back(i);
    }
    std::vector<Set> others;
    for (const Set& c : d) {
        if (!c.Test(part)) continue;
        Set x = c | outMask;
        x.flags = 0;
        others.push_back(std::move(x));
    }
    CubeList list{g.Empty(), {}};
    for (const Set& c : others)
        list.cubes.push_back(&c);
    for (const Set& c : members)
        list.cubes.push_back(&c);
    Set full = Set::Full(columns);
    SetFamily rows(columns);
    for (std::size_t k = 0; k < members.size(); ++k) {
        // The cube's own column is absent from `start`, so the difference below puts it in every
        // row: keeping the cube itself is one way to meet that row.
        Set start = full;
        start.Erase(memberColumn[k]);
        SetFamily covers = ftautology(ctx, cofactor(g, list, members[k]), start, columns);
        for (const Set& s : covers)
            rows.Add(Difference(full, s));
    }
    // A set can meet the one-column row {i} only by holding i, so a cube outside `select` is in
    // every keep set and in no leave set.
    for (int i = 0; i < columns; ++i) {
        if (select.Test(i)) continue;
        Set row(columns);
        row.Insert(i);
        rows.Add(std::move(row));
    }
    SetFamily keep = unate_compl(rows);
    SetFamily leave(columns, keep.Count());
    for (const Set& s : keep)
        leave.Add(Difference(full, s));
    return leave;
}

// One realised phase is enough for an output, so the leave sets of both its parts are pooled.
SetFamily opo_leaf(Context& ctx, const SetFamily& t, const SetFamily& d, const Set& select, int output,
                   int m) {
    int base = ctx.g.first_part[static_cast<std::size_t>(ctx.g.output)];
    SetFamily positive = find_covers(ctx, t, d, select, base + output);
    SetFamily negative = find_covers(ctx, t, d, select, base + output + m);
    positive.Append(negative);
    return positive;
}

// A set may go only if both halves of the range allow it, hence the intersection. Outputs 2 to 5
// split into 2 to 3 and 4 to 5. Only the top call keeps just the largest sets; lower down a
// smaller set may still overlap more with the other half.
SetFamily opo_recur(Context& ctx, const SetFamily& t, const SetFamily& d, const Set& select, int m, int first,
                    int last, bool top) {
    if (last < first) Fatal("First/last mix in opo_recur");
    if (first == last) return opo_leaf(ctx, t, d, select, first, m);
    int middle = (first + last) / 2;
    SetFamily a = opo_recur(ctx, t, d, select, m, first, middle, false);
    SetFamily b = opo_recur(ctx, t, d, select, m, middle + 1, last, false);
    return unate_intersect(a, b, top);
}

// Selects the cubes of the minimised doubled cover T and sets the phases; false when the selection
// leaves some free output uncovered in both phases.
bool opo(Context& ctx, std::vector<char>& positive, const SetFamily& t, const SetFamily& d, int first,
         int m) {
    const Geometry& g = ctx.g;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    Set select = Set::Full(t.Count());
    // A cube that feeds a fixed output must stay, since that output has no complement part.
    for (int i = 0; i < t.Count(); ++i)
        for (int j = 0; j < first; ++j)
            if (t[i].Test(base + j)) select.Erase(i);
    SetFamily leave = opo_recur(ctx, t, d, select, m, first, first + m - 1, true);
    Set leaveOut(t.Count());
    // The earlier of two equally large sets wins. If `leave` has none, `leaveOut` stays empty and
    // all of T is kept.
    int largest = -1;
    for (const Set& s : leave) {
        if (s.Count() > largest) {
            largest = s.Count();
            leaveOut = s;
        }
    }
    SetFamily t1(g.size);
    for (int i = 0; i < t.Count(); ++i)
        if (!leaveOut.Test(i)) t1.Add(t[i]);
    // A non-empty meeting of a cube of T with the complement of T1 is something the kept cubes no
    // longer hold. cdist0 of the meeting with itself checks that no variable is empty; the output
    // parts collected tell which phases are affected.
    SetFamily missing = complement(ctx, cube1list(g, t1));
    Set uncovered = g.Empty();
    for (const Set& c : t)
        for (const Set& x : missing) {
            Set meet = c & x;
            if (cdist0(g, meet, meet)) uncovered |= meet;
        }
    // Positive is kept whenever its part is whole, even if the complement is whole too.
    for (int j = first; j < first + m; ++j) {
        if (!uncovered.Test(base + j)) continue;
        if (uncovered.Test(base + j + m)) return false;
        positive[static_cast<std::size_t>(j)] = 0;
    }
    return true;
}

}  // namespace

// Needs a flag for each output, as one without is in neither mask and would drop out of both
// covers. A cube can be split: with flags 1, 0 an ON-set cube of outputs 0 and 1 goes to F for
// output 0 and to R for output 1.
void set_phase(const Geometry& g, SetFamily& f, SetFamily& r, const std::vector<char>& positive) {
    Set inputs = Difference(g.fullset, g.var_mask[static_cast<std::size_t>(g.output)]);
    Set mask1 = inputs, mask2 = inputs;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    for (std::size_t j = 0; j < positive.size(); ++j)
        (positive[j] ? mask1 : mask2).Insert(base + static_cast<int>(j));
    const Set& outMask = g.var_mask[static_cast<std::size_t>(g.output)];
    SetFamily nf(g.size), nr(g.size);
    auto take = [&](SetFamily& into, const Set& c, const Set& mask) {
        Set x = c & mask;
        if ((x & outMask).Empty()) return;
        x.flags = 0;
        into.Add(std::move(x));
    };
    for (const Set& c : f) {
        take(nf, c, mask1);
        take(nr, c, mask2);
    }
    for (const Set& c : r) {
        take(nr, c, mask1);
        take(nf, c, mask2);
    }
    f = std::move(nf);
    r = std::move(nr);
}

// Needs at least one free output: with first = n the range given to opo_recur is empty and it
// calls Fatal.
PhasedCover phase_assignment(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                             int first) {
    Geometry own = ctx.g;
    int n = own.part_size[static_cast<std::size_t>(own.output)];
    Switches saved = ctx.sw;
    ctx.sw.skip_make_sparse = true;
    ctx.sw.single_expand = true;
    std::vector<char> positive(static_cast<std::size_t>(n), 1);
    {
        Doubled x = output_phase_setup(own, f, d, r, first);
        ctx.g = x.g;
        SetFamily t = so_minimize(ctx, x.f, x.d, x.r);
        bool ok = opo(ctx, positive, t, x.d, first, n - first);
        ctx.g = own;
        // opo may have cleared some flags before it returned false, so all are set again.
        if (!ok) std::fill(positive.begin(), positive.end(), 1);
    }
    // The caller's values are back before the last minimisation, so the two switches shape the
    // phase search and not the final cover.
    ctx.sw.skip_make_sparse = saved.skip_make_sparse;
    ctx.sw.single_expand = saved.single_expand;
    PhasedCover result{f, r, positive};
    set_phase(own, result.f, result.r, positive);
    result.f = so_minimize(ctx, result.f, d, result.r);
    return result;
}

}  // namespace orvex::reducer
