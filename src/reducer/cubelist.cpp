/*
 * Keeps covers as lists of pointers under one shared cofactor cube, so that the recursion can
 * narrow a problem without copying cubes. cube1list and cube2list start a list, cofactor and
 * scofactor shrink it, and cubeunlist turns it back into real cubes. massive_count measures a
 * list, and its counts steer binate_split_select and KeepFullInUnate, so they must belong to the
 * list passed with them. The families behind a list must outlive it and keep their cubes in place.
 */
#include "reducer/cubelist.h"

namespace orvex::reducer {

// The empty cofactor cube adds nothing, so at the start each listed cube stands for itself.
CubeList cube1list(const Geometry& g, const SetFamily& a) {
    CubeList list{g.Empty(), {}};
    list.cubes.reserve(static_cast<std::size_t>(a.Count()));
    for (const Set& s : a)
        list.cubes.push_back(&s);
    return list;
}

CubeList cube2list(const Geometry& g, const SetFamily& a, const SetFamily& b) {
    CubeList list = cube1list(g, a);
    for (const Set& s : b)
        list.cubes.push_back(&s);
    return list;
}

SetFamily cubeunlist(const Geometry& g, const CubeList& list) {
    SetFamily r(g.size, list.Count());
    for (const Set* p : list.cubes)
        r.Add(*p | list.cof);
    return r;
}

namespace {

// Parts outside `c` no longer matter once the problem is restricted to `c`, so they are added to
// the parts that count as present in every cube.
Set WidenedCofactor(const Geometry& g, const Set& cof, const Set& c) {
    Set widened = Difference(g.fullset, c);
    widened |= cof;
    return widened;
}

}  // namespace

// If `c` holds only part 0 of a binary variable, cubes with only part 1 there are dropped, and
// those with part 0 read as full in it from then on.
CubeList cofactor(const Geometry& g, const CubeList& list, const Set& c) {
    CubeList r{WidenedCofactor(g, list.cof, c), {}};
    r.cubes.reserve(list.cubes.size());
    // The pointer test skips `c` itself when it is in the list; an equal cube stored elsewhere
    // stays. The meeting test uses the cube's own parts, without those `cof` would add.
    for (const Set* p : list.cubes)
        if (p != &c && cdist0(g, *p, c)) r.cubes.push_back(p);
    return r;
}

// Gives the same list as cofactor, at less cost, when `c` is full outside `v` and no listed cube
// is empty in another variable.
CubeList scofactor(const Geometry& g, const CubeList& list, const Set& c, int v) {
    CubeList r{WidenedCofactor(g, list.cof, c), {}};
    for (const Set* p : list.cubes)
        if (p != &c && MeetsIn(g, *p, c, v)) r.cubes.push_back(p);
    return r;
}

ColumnCounts massive_count(const Geometry& g, const CubeList& list) {
    ColumnCounts k;
    k.part_zeros.assign(static_cast<std::size_t>(g.size), 0);
    for (const Set* p : list.cubes) {
        Set lacking = Difference(g.fullset, *p | list.cof);
        for (int w = 0; w < lacking.WordCount(); ++w) {
            // Clearing the lowest set bit each round makes the loop run once per lacking part, not
            // once per bit.
            for (Word bits = lacking.word(w); bits != 0; bits &= bits - 1)
                ++k.part_zeros[static_cast<std::size_t>(w) * kWordBits +
                               static_cast<std::size_t>(std::countr_zero(bits))];
        }
    }
    k.var_zeros.assign(static_cast<std::size_t>(g.num_vars), 0);
    k.parts_active.assign(static_cast<std::size_t>(g.num_vars), 0);
    k.is_unate.assign(static_cast<std::size_t>(g.num_vars), 0);
    int bestActive = 0, bestZeros = 0, bestLargest = 32000;
    k.best = -1;
    for (int v = 0; v < g.num_vars; ++v) {
        auto vi = static_cast<std::size_t>(v);
        int largest = 0;
        for (int part = g.first_part[vi]; part <= g.last_part[vi]; ++part) {
            int zeros = k.part_zeros[static_cast<std::size_t>(part)];
            k.var_zeros[vi] += zeros;
            if (zeros > 0) ++k.parts_active[vi];
            largest = std::max(largest, zeros);
        }
        // For non-binary variables the last tie-break is the number of active parts in place of
        // the largest column.
        if (v >= g.num_binary_vars) largest = k.parts_active[vi];
        if (k.parts_active[vi] > 0) {
            ++k.vars_active;
            // One active part means that the cubes not full in this variable all lack that same
            // part, which is what unate means here.
            if (k.parts_active[vi] == 1) {
                k.is_unate[vi] = 1;
                ++k.vars_unate;
            }
        }
        int active = k.parts_active[vi], zeros = k.var_zeros[vi];
        // Prefers more active parts, then more zeros, then the more even columns. Two binary
        // variables with 6 zeros each, split 5/1 and 3/3, compare as 5 and 3, so the second wins.
        // Full ties keep the lower variable.
        bool better = active > bestActive || (active == bestActive && zeros > bestZeros) ||
                      (active == bestActive && zeros == bestZeros && largest < bestLargest);
        if (better) {
            k.best = v;
            bestActive = active;
            bestZeros = zeros;
            bestLargest = largest;
        }
    }
    if (k.best < 0) k.best = 0;
    return k;
}

bool HasFullRow(const Geometry& g, const CubeList& list) {
    for (const Set* p : list.cubes)
        if ((*p | list.cof) == g.fullset) return true;
    return false;
}

// Starts from `cof`, so an empty list gives the cofactor cube alone.
Set ListUnion(const Geometry& g, const CubeList& list) {
    Set u = list.cof;
    for (const Set* p : list.cubes)
        u |= *p;
    u &= g.fullset;
    return u;
}

// Both halves are full outside the chosen variable, and its free parts are shared out between
// them: five free parts go 2 left and 3 right. At least two free parts are needed, or the left
// half stays empty; a variable with two active parts has them.
Split binate_split_select(const Geometry& g, const CubeList& list, const ColumnCounts& counts) {
    int v = counts.best;
    auto vi = static_cast<std::size_t>(v);
    Split s{v, Difference(g.fullset, g.var_mask[vi]), {}};
    s.right = s.left;
    std::vector<int> parts;
    for (int part = g.first_part[vi]; part <= g.last_part[vi]; ++part)
        if (!list.cof.Test(part)) parts.push_back(part);
    std::size_t half = parts.size() / 2;
    for (std::size_t i = 0; i < parts.size(); ++i)
        (i < half ? s.left : s.right).Insert(parts[i]);
    return s;
}

// Grows a group from the first cube, taking in each cube that shares a non-full variable with it,
// until nothing more joins.
std::optional<std::pair<CubeList, CubeList>> cubelist_partition(const Geometry& g, const CubeList& list) {
    if (list.cubes.empty()) return std::nullopt;
    std::vector<char> marked(list.cubes.size(), 0);
    marked[0] = 1;
    Set seed = *list.cubes[0];
    std::size_t count = 1;
    // A cube that joins late can link one passed over before, hence the repeated passes. With
    // cubes on {x}, {y} and {x,y}, the first pass takes the third cube and the second pass takes
    // the middle one.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 1; i < list.cubes.size(); ++i) {
            if (marked[i] || !ccommon(g, seed, *list.cubes[i], list.cof)) continue;
            marked[i] = 1;
            // ANDing makes the seed non-full wherever any member is, so one comparison stands for
            // the whole group.
            seed &= *list.cubes[i];
            ++count;
            changed = true;
        }
    }
    if (count == list.cubes.size()) return std::nullopt;
    std::pair<CubeList, CubeList> parts{CubeList{list.cof, {}}, CubeList{list.cof, {}}};
    for (std::size_t i = 0; i < list.cubes.size(); ++i)
        (marked[i] ? parts.first : parts.second).cubes.push_back(list.cubes[i]);
    return parts;
}

CubeList KeepFullInUnate(const Geometry& g, const CubeList& list, const ColumnCounts& counts) {
    CubeList r{list.cof, {}};
    for (const Set* p : list.cubes) {
        // The test looks at the cube with `cof` added, the same form in which massive_count judged
        // the variables.
        Set q = *p | list.cof;
        bool keep = true;
        for (int v = 0; v < g.num_vars && keep; ++v)
            if (counts.is_unate[static_cast<std::size_t>(v)] && !FullIn(g, q, v)) keep = false;
        if (keep) r.cubes.push_back(p);
    }
    return r;
}

}  // namespace orvex::reducer
