// The unate recursive paradigm applied to the complement and to the cheap simplification, and
// the set-family operations on unate covers that end those recursions.
#include <algorithm>

#include "reducer/intersect.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

SetFamily OneCube(const Geometry& g, Set c) {
    SetFamily f(g.size, 1);
    f.Add(std::move(c));
    return f;
}

// The cubes of `a` ORed with `mask` compared as numbers, larger first.
void SortMasked(SetFamily& a, const Set& mask) {
    // Cubes alike outside the split variable get equal keys, which lets compl_merge pair the two
    // halves in one joint walk.
    std::stable_sort(a.begin(), a.end(),
                     [&](const Set& x, const Set& y) { return CompareWords(x | mask, y | mask) > 0; });
}

// `active` runs parallel to `f` and masks out right-hand cubes already folded into a left one.
bool ContainedInSome(const Set& c, const SetFamily& f, const std::vector<char>& active) {
    for (int i = 0; i < f.Count(); ++i)
        if (active[static_cast<std::size_t>(i)] && c.IsSubsetOf(f[i])) return true;
    return false;
}

// Ordinary raises a cube when one cube of the other half already covers the piece to be added.
// OnSet raises it when the raised cube still meets no cube of the list, which suits only a result
// disjoint from that list, as in complement.
enum class Lift { Ordinary, OnSet };

// Joins the results of the two halves of a split on `var`, raising cubes over the other half
// where that stays inside the function.
SetFamily compl_merge(const Geometry& g, const CubeList& list, SetFamily left, SetFamily right,
                      const Split& split, Lift lift) {
    const Set& mask = g.var_mask[static_cast<std::size_t>(split.var)];
    // Each half's result holds only inside its own half, so it is trimmed before anything is
    // joined. The half cubes are full elsewhere, so no other variable changes.
    for (Set& c : left)
        c &= split.left;
    for (Set& c : right)
        c &= split.right;
    SortMasked(left, mask);
    SortMasked(right, mask);
    std::vector<char> leftActive(static_cast<std::size_t>(left.Count()), 1);
    std::vector<char> rightActive(static_cast<std::size_t>(right.Count()), 1);
    // Cubes equal outside the split variable become one.
    for (int i = 0, j = 0; i < left.Count() && j < right.Count();) {
        // Both families run from larger to smaller key, so the side with the larger key can have
        // no partner further on and steps ahead alone.
        int order = CompareWords(left[i] | mask, right[j] | mask);
        if (order == 0) {
            // The two cubes differ only in the split variable, so their OR is their exact union.
            // In a binary split, part 0 from the left and part 1 from the right make the variable
            // full.
            left[i] |= right[j];
            rightActive[static_cast<std::size_t>(j)] = 0;
            ++i;
            ++j;
        } else if (order > 0) {
            ++i;
        } else {
            ++j;
        }
    }
    Set leftHalf = split.left & mask, rightHalf = split.right & mask;
    if (lift == Lift::Ordinary) {
        for (int i = 0; i < left.Count(); ++i) {
            // The probe is just the piece that raising would add. If one live right cube contains
            // it, raising leaves the union of both halves unchanged.
            Set probe = Difference(left[i], mask) | rightHalf;
            if (ContainedInSome(probe, right, rightActive)) left[i] |= rightHalf;
        }
        // The left cubes may already be raised here; the test stays valid because those raises did
        // not change the union.
        for (int j = 0; j < right.Count(); ++j) {
            if (!rightActive[static_cast<std::size_t>(j)]) continue;
            Set probe = Difference(right[j], mask) | leftHalf;
            if (ContainedInSome(probe, left, leftActive)) right[j] |= leftHalf;
        }
    } else {
        // The listed cubes must be ORed with `cof` here, since that is the form in which this
        // recursion level sees them.
        auto meetsOnSet = [&](const Set& c) {
            for (const Set* p : list.cubes)
                if (cdist0(g, c, *p | list.cof)) return true;
            return false;
        };
        for (int i = 0; i < left.Count(); ++i) {
            Set raised = left[i] | rightHalf;
            if (!meetsOnSet(raised)) left[i] = std::move(raised);
        }
        for (int j = 0; j < right.Count(); ++j) {
            if (!rightActive[static_cast<std::size_t>(j)]) continue;
            Set raised = right[j] | leftHalf;
            if (!meetsOnSet(raised)) right[j] = std::move(raised);
        }
    }
    SetFamily r(g.size, left.Count() + right.Count());
    for (Set& c : left)
        r.Add(std::move(c));
    for (int j = 0; j < right.Count(); ++j)
        if (rightActive[static_cast<std::size_t>(j)]) r.Add(std::move(right[j]));
    return r;
}

// The columns of a unate list: one per active part; a row per cube with the parts it lacks.
SetFamily map_cover_to_unate(const Geometry& g, const CubeList& list, const ColumnCounts& counts,
                             std::vector<int>& columns) {
    // `columns` is the key for reading the rows back: bit c of a row stands for part columns[c],
    // and map_unate_to_cover needs the same vector.
    columns.clear();
    for (int part = 0; part < g.size; ++part)
        if (counts.part_zeros[static_cast<std::size_t>(part)] > 0) columns.push_back(part);
    SetFamily rows(static_cast<int>(columns.size()), list.Count());
    for (const Set* p : list.cubes) {
        Set q = *p | list.cof;
        Set row(rows.SetSize());
        for (std::size_t c = 0; c < columns.size(); ++c)
            if (!q.Test(columns[c])) row.Insert(static_cast<int>(c));
        rows.Add(std::move(row));
    }
    return rows;
}

// Turns each set of columns into a cube that, in every chosen variable, holds only the chosen
// part. Every listed cube lacks at least one chosen part, so the result meets none of them.
SetFamily map_unate_to_cover(const Geometry& g, const SetFamily& sets, const std::vector<int>& columns) {
    SetFamily r(g.size, sets.Count());
    for (const Set& s : sets) {
        Set c = g.fullset;
        for (std::size_t k = 0; k < columns.size(); ++k) {
            if (!s.Test(static_cast<int>(k))) continue;
            int part = columns[k];
            for (int v = 0; v < g.num_vars; ++v) {
                if (part >= g.first_part[static_cast<std::size_t>(v)] &&
                    part <= g.last_part[static_cast<std::size_t>(v)]) {
                    c.Subtract(g.var_mask[static_cast<std::size_t>(v)]);
                    break;
                }
            }
        }
        // Inserting waits until all chosen variables are cleared; otherwise clearing for a later
        // column of the same variable would wipe out a part already put in.
        for (std::size_t k = 0; k < columns.size(); ++k)
            if (s.Test(static_cast<int>(k))) c.Insert(columns[k]);
        r.Add(std::move(c));
    }
    return r;
}

// Finds sets of columns that hit every row, by recursion. Rows {1,2} and {1,3} split on column 1
// give {1} from the branch that takes it and {2,3} from the branch that does not.
SetFamily unate_complement(SetFamily a) {
    int n = a.SetSize();
    // With no rows left to hit, the empty set is the one answer; the callers up the recursion add
    // their columns to it.
    if (a.Empty()) {
        SetFamily r(n, 1);
        r.Add(Set(n));
        return r;
    }
    // Any single element of the only row hits it. An empty row yields no set at all, in line with
    // the smallest == 0 case below.
    if (a.Count() == 1) {
        SetFamily r(n);
        for (int e = 0; e < n; ++e) {
            if (!a[0].Test(e)) continue;
            Set s(n);
            s.Insert(e);
            r.Add(std::move(s));
        }
        return r;
    }
    int smallest = n + 1;
    for (const Set& s : a)
        smallest = std::min(smallest, s.Count());
    Set restriction(n);
    for (const Set& s : a)
        if (s.Count() == smallest) restriction |= s;
    // An empty row cannot be hit, so there is no solution.
    if (smallest == 0) return SetFamily(n);
    // One-element rows force their elements. `restriction` is then the union of all those, and the
    // rows it touches are already hit and drop out of the recursion.
    if (smallest == 1) {
        SetFamily rest(n);
        for (const Set& s : a)
            if (s.Disjoint(restriction)) rest.Add(s);
        SetFamily r = unate_complement(std::move(rest));
        for (Set& s : r)
            s |= restriction;
        return r;
    }
    // The smallest rows have at least two elements here, so erasing the column below leaves no row
    // empty.
    int column = abs_select_restricted(a, restriction);
    SetFamily without(n), removed(n, a.Count());
    for (const Set& s : a) {
        if (!s.Test(column)) without.Add(s);
        Set t = s;
        t.Erase(column);
        removed.Add(std::move(t));
    }
    SetFamily r = unate_complement(std::move(without));
    for (Set& s : r)
        s.Insert(column);
    // The branches can overlap: splitting {1,2} and {1,3} on column 2 yields {1,2} beside {1}.
    // That is why unate_compl passes the whole result through RevContain.
    r.Append(unate_complement(std::move(removed)));
    return r;
}

}  // namespace

SetFamily unate_compl(const SetFamily& rows) {
    SetFamily a = rows;
    for (Set& s : a)
        s.flags = 0;
    return RevContain(unate_complement(std::move(a)));
}

// Gathers the non-empty pairwise intersections. With `largestOnly`, the size test and the
// collector work together, so the order in which pairs arrive does not matter.
SetFamily unate_intersect(const SetFamily& a, const SetFamily& b, bool largestOnly) {
    ContainedUnion all(a.SetSize());
    int largest = 0;
    for_each_intersection(
        a, b,
        [&](const Set& s) {
            if (s.Empty()) return false;
            if (!largestOnly) return true;
            int size = s.Count();
            // A new record size throws away what was gathered so far. Sizes 2, 3, 2, 3 answer
            // true, true, false, true, and only the two of size 3 remain.
            if (size > largest) {
                largest = size;
                all.Reset();
            }
            return size == largest;
        },
        [&](Set s) { all.Add(std::move(s)); });
    return all.Finish();
}

// Settles the simple lists directly and otherwise splits on a variable, complements both cofactors
// and merges them. The order of the tests matters, because later ones rely on what earlier ones
// ruled out.
SetFamily complement(Context& ctx, const CubeList& list) {
    ctx.Tick();
    const Geometry& g = ctx.g;
    if (list.cubes.empty()) return OneCube(g, g.fullset);
    if (list.Count() == 1) return compl_cube(g, *list.cubes[0] | list.cof);
    if (HasFullRow(g, list)) return SetFamily(g.size);
    Set u = ListUnion(g, list);
    // `u` is a cube around the whole list. All outside it belongs to the complement and comes from
    // compl_cube; the rest is solved with the missing parts added to `cof`. The widened list has a
    // full union, so this step is not taken twice in a row.
    if (u != g.fullset) {
        CubeList widened{list.cof | Difference(g.fullset, u), list.cubes};
        SetFamily r = complement(ctx, widened);
        r.Append(compl_cube(g, u));
        return r;
    }
    ColumnCounts counts = massive_count(g, list);
    // The union is known to be full, so cubes that differ from full in a single variable cover
    // everything between them.
    if (counts.vars_active == 1) return SetFamily(g.size);
    if (counts.vars_unate == counts.vars_active) {
        std::vector<int> columns;
        SetFamily rows = map_cover_to_unate(g, list, counts, columns);
        return map_unate_to_cover(g, unate_compl(rows), columns);
    }
    Split split = binate_split_select(g, list, counts);
    SetFamily left = complement(ctx, cofactor(g, list, split.left));
    SetFamily right = complement(ctx, cofactor(g, list, split.right));
    // Ordinary lifting compares left with right cubes, OnSet compares both with the list. With 10
    // left, 20 right and 5 listed cubes, 200 exceeds 150 and OnSet is chosen. The counts are taken
    // before the families are moved away.
    long product = static_cast<long>(left.Count()) * right.Count();
    long bound = static_cast<long>(left.Count() + right.Count()) * list.Count();
    return compl_merge(g, list, std::move(left), std::move(right), split,
                       product > bound ? Lift::OnSet : Lift::Ordinary);
}

namespace {

// Follows the same steps as complement but returns a cover of the list itself, so the end cases
// are mirrored: an empty list gives no cubes, a full row gives the full cube.
SetFamily SimplifyList(Context& ctx, const CubeList& list) {
    ctx.Tick();
    const Geometry& g = ctx.g;
    if (list.cubes.empty()) return SetFamily(g.size);
    if (list.Count() == 1) return OneCube(g, *list.cubes[0] | list.cof);
    if (HasFullRow(g, list)) return OneCube(g, g.fullset);
    Set u = ListUnion(g, list);
    if (u != g.fullset) {
        CubeList widened{list.cof | Difference(g.fullset, u), list.cubes};
        SetFamily r = SimplifyList(ctx, widened);
        SetFamily kept(g.size, r.Count());
        for (Set& c : r) {
            // The recursion ran with the parts outside `u` set free; cutting back to `u` restores
            // the function, and cubes left without a part in some variable are dropped.
            c &= u;
            if (!IsEmptyCube(g, c)) kept.Add(std::move(c));
        }
        return kept;
    }
    ColumnCounts counts = massive_count(g, list);
    if (counts.vars_active == 1) return OneCube(g, g.fullset);
    // In a unate cover, a cube covered by the others lies inside a single one of them, so no
    // further splitting is needed to find it.
    if (counts.vars_unate == counts.vars_active) return Contain(cubeunlist(g, list));
    Split split = binate_split_select(g, list, counts);
    SetFamily left = SimplifyList(ctx, cofactor(g, list, split.left));
    SetFamily right = SimplifyList(ctx, cofactor(g, list, split.right));
    // The lift must be Ordinary: the result covers the list, so the OnSet test against that same
    // list would block the raises.
    SetFamily merged = compl_merge(g, list, std::move(left), std::move(right), split, Lift::Ordinary);
    // Splitting can break cubes into more pieces than it joins; the listed cubes are then the
    // smaller cover.
    if (merged.Count() > list.Count()) return cubeunlist(g, list);
    return merged;
}

}  // namespace

// The cubes handed over are new ones and carry no marks.
SetFamily simplify(Context& ctx, const CubeList& list) {
    SetFamily r = SimplifyList(ctx, list);
    for (Set& c : r)
        c.flags = 0;
    return r;
}

// Runs two separate recursions over the same list; the braces fix the order, simplify before
// complement.
SimpComp simp_comp(Context& ctx, const CubeList& list) {
    return {simplify(ctx, list), complement(ctx, list)};
}

}  // namespace orvex::reducer
