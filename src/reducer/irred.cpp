// Tautology by unate recursion, and the irredundant cover: totally redundant cubes go, and among
// the partially redundant ones a small set is kept by solving a covering table.
#include "reducer/minimize.h"

namespace orvex::reducer {

// Tells whether the cubes together cover the whole space. The list is reduced in place until a
// simple case answers, and only then is it split.
bool tautology(Context& ctx, const CubeList& given) {
    ctx.Tick();
    const Geometry& g = ctx.g;
    CubeList list = given;
    for (;;) {
        if (HasFullRow(g, list)) return true;
        // A part missing from every row means that no row covers the points having that part.
        if (ListUnion(g, list) != g.fullset) return false;
        ColumnCounts counts = massive_count(g, list);
        if (counts.vars_unate == counts.vars_active) return false;
        // This relies on the tests above: the one active variable is not unate and the union is
        // full, so its rows meet every part.
        if (counts.vars_active == 1) return true;
        if (counts.vars_unate > 0) {
            list = KeepFullInUnate(g, list, counts);
            continue;
        }
        if (counts.var_zeros[static_cast<std::size_t>(counts.best)] < list.Count() / 2) {
            // The two lists share no active variable, so the whole is a tautology as soon as one
            // of them is. The halves of a split below must both be.
            if (auto parts = cubelist_partition(g, list))
                return tautology(ctx, parts->first) || tautology(ctx, parts->second);
        }
        Split split = binate_split_select(g, list, counts);
        return tautology(ctx, cofactor(g, list, split.left)) &&
               tautology(ctx, cofactor(g, list, split.right));
    }
}

bool cube_is_covered(Context& ctx, const CubeList& list, const Set& c) {
    return tautology(ctx, cofactor(ctx.g, list, c));
}

// Each leaf of the recursion adds a set of the columns that are not needed there, which irred
// turns into a table row. A full cube without the redundant mark covers the leaf by itself, so the
// leaf adds nothing.
SetFamily ftautology(Context& ctx, const CubeList& given, const Set& start, int columns) {
    ctx.Tick();
    const Geometry& g = ctx.g;
    CubeList list = given;
    for (;;) {
        // Built anew on each pass, because dropping rows in unate variables changes the list that
        // is scanned.
        Set notNeeded = start;
        for (const Set* p : list.cubes) {
            if ((*p | list.cof) != g.fullset) continue;
            if (!p->Has(kRedundant)) return SetFamily(columns);
            notNeeded.Erase(static_cast<int>(p->key));
        }
        // Reached when the rows that are not full leave some point of the leaf open, so one of the
        // full ones has to stay. The lambda moves notNeeded out; each use returns at once.
        auto single = [&] {
            SetFamily r(columns, 1);
            notNeeded.key = notNeeded.Count();
            r.Add(std::move(notNeeded));
            return r;
        };
        if (ListUnion(g, list) != g.fullset) return single();
        ColumnCounts counts = massive_count(g, list);
        if (counts.vars_unate == counts.vars_active) return single();
        if (counts.vars_unate > 0) {
            list = KeepFullInUnate(g, list, counts);
            continue;
        }
        Split split = binate_split_select(g, list, counts);
        return FamilyUnion(ftautology(ctx, cofactor(g, list, split.left), start, columns),
                           ftautology(ctx, cofactor(g, list, split.right), start, columns));
    }
}

// Sorts the cubes into three kinds. Those not covered by the rest are kept, those covered by the
// kept ones and D go, and the others are left to the covering table.
IrredResult irred(Context& ctx, const std::vector<const Set*>& fCubes, const CubeList& dList) {
    std::size_t n = fCubes.size();
    IrredResult result{std::vector<char>(n, 0), std::vector<char>(n, 0)};
    // Every cube of F and D, under the cofactor cube of D's list.
    CubeList all{dList.cof, fCubes};
    all.cubes.insert(all.cubes.end(), dList.cubes.begin(), dList.cubes.end());
    std::vector<char> candidate(n, 0);
    for (std::size_t i = 0; i < n; ++i)
        candidate[i] = cube_is_covered(ctx, all, *fCubes[i]);

    CubeList essentials{dList.cof, {}};
    for (std::size_t i = 0; i < n; ++i)
        if (!candidate[i]) essentials.cubes.push_back(fCubes[i]);
    essentials.cubes.insert(essentials.cubes.end(), dList.cubes.begin(), dList.cubes.end());
    std::vector<std::size_t> partial;
    for (std::size_t i = 0; i < n; ++i)
        if (candidate[i] && !cube_is_covered(ctx, essentials, *fCubes[i])) partial.push_back(i);

    // A partially redundant cube keeps relessen at 0 even if the table later keeps it; only keep
    // is changed then.
    for (std::size_t i = 0; i < n; ++i)
        result.relessen[i] = result.keep[i] = !candidate[i];
    if (partial.empty()) return result;

    // The covering table over the partially redundant cubes: each row names cubes of which one has
    // to stay. Membership and column number travel on private copies, so no stale mark of an
    // earlier table is read.
    int columns = static_cast<int>(partial.size());
    std::vector<Set> copies;
    copies.reserve(essentials.cubes.size() + partial.size());
    for (const Set* p : essentials.cubes) {
        copies.push_back(*p);
        copies.back().Mark(kRedundant, false);
    }
    for (std::size_t k = 0; k < partial.size(); ++k) {
        copies.push_back(*fCubes[partial[k]]);
        copies.back().Mark(kRedundant);
        copies.back().key = static_cast<std::int64_t>(k);
    }
    // The table holds pointers into copies, so copies must not grow from here on.
    CubeList table{dList.cof, {}};
    for (const Set& c : copies)
        table.cubes.push_back(&c);
    std::size_t firstMember = essentials.cubes.size();

    SetFamily rows(columns);
    Set full = Set::Full(columns);
    // With three partial cubes and k = 1, start is {0, 2}. A leaf where cubes 1 and 2 are full
    // leaves {0}, and its complement gives the row {1, 2}. As k is erased from start, every row
    // contains k, so minimum_cover never meets an empty row here.
    for (std::size_t k = 0; k < partial.size(); ++k) {
        Set start = full;
        start.Erase(static_cast<int>(k));
        SetFamily covers = ftautology(ctx, cofactor(ctx.g, table, copies[firstMember + k]), start, columns);
        for (const Set& s : covers)
            rows.Add(Difference(full, s));
    }
    Set chosen = minimum_cover(rows, ctx.sw.mincov_exact);
    for (std::size_t k = 0; k < partial.size(); ++k)
        result.keep[partial[k]] = chosen.Test(static_cast<int>(k));
    return result;
}

// irred sees the cubes through pointers into f, and its answers are matched by position. So f must
// stay untouched until all the marks are set, and KeepActive comes last.
SetFamily irredundant(Context& ctx, SetFamily f, const SetFamily& d) {
    std::vector<const Set*> fCubes;
    for (const Set& c : f)
        fCubes.push_back(&c);
    IrredResult r = irred(ctx, fCubes, cube1list(ctx.g, d));
    for (int i = 0; i < f.Count(); ++i) {
        auto k = static_cast<std::size_t>(i);
        f[i].Mark(kActive, r.keep[k] != 0);
        f[i].Mark(kRelessen, r.relessen[k] != 0);
    }
    f.KeepActive();
    return f;
}

}  // namespace orvex::reducer
