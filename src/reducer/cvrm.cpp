// Cover-level routines the minimiser's steps share: unravelling over the parts of non-binary
// variables, the cube orders of expansion and reduction, output cofactors and the cost.
#include <algorithm>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

// Replaces each cube by one cube per combination of its parts in the given variables. Three parts
// in one and two in the next give six cubes; variables outside the range are left alone.
SetFamily unravel_range(const Geometry& g, const SetFamily& f, int first, int last) {
    SetFamily r(g.size, f.Count());
    for (const Set& c : f) {
        long total = 1;
        std::vector<std::vector<int>> choices;
        for (int v = first; v <= last; ++v) {
            auto vi = static_cast<std::size_t>(v);
            std::vector<int> parts;
            for (int p = g.first_part[vi]; p <= g.last_part[vi]; ++p)
                if (c.Test(p)) parts.push_back(p);
            // Variables with one part or none offer no choice; they are left as they are and do
            // not count towards the limit.
            if (parts.size() > 1) total *= static_cast<long>(parts.size());
            if (total > 32000) Fatal("unreasonable expansion in unravel");
            choices.push_back(std::move(parts));
        }
        // The first variable of the range varies slowest.
        std::vector<std::size_t> at(choices.size(), 0);
        // `at` works like an odometer, one digit per variable. With choices a, b and then c, d,
        // the cubes come out as ac, ad, bc, bd.
        for (;;) {
            Set cube = c;
            for (std::size_t k = 0; k < choices.size(); ++k) {
                if (choices[k].size() <= 1) continue;
                cube.Subtract(g.var_mask[static_cast<std::size_t>(first) + k]);
                cube.Insert(choices[k][at[k]]);
            }
            r.Add(std::move(cube));
            bool carry = true;
            for (std::size_t k = choices.size(); k > 0 && carry;) {
                --k;
                if (choices[k].size() <= 1) continue;
                if (++at[k] < choices[k].size())
                    carry = false;
                else
                    at[k] = 0;
            }
            // A carry left over past the first variable means that all combinations are done. With
            // no choice to make, this ends the loop after a single copy.
            if (carry) break;
        }
    }
    return r;
}

SetFamily unravel(const Geometry& g, const SetFamily& f, int first) {
    return unravel_range(g, f, first, g.num_vars - 1);
}

// Sums the column counts over the parts a cube holds, so cubes made of widely shared parts get
// large keys. Keys must be set before sorting; the stable sort keeps equal cubes in their former
// order.
SetFamily mini_sort(SetFamily f, bool descending) {
    std::vector<int> count = CountColumns(f);
    for (Set& c : f) {
        std::int64_t key = 0;
        for (int w = 0; w < c.WordCount(); ++w)
            for (Word bits = c.word(w); bits != 0; bits &= bits - 1)
                key += count[static_cast<std::size_t>(w) * kWordBits +
                             static_cast<std::size_t>(std::countr_zero(bits))];
        c.key = key;
    }
    std::stable_sort(f.begin(), f.end(), descending ? DescendOrder : AscendOrder);
    return f;
}

SetFamily size_sort(SetFamily f) {
    for (Set& c : f)
        c.key = c.Count();
    std::stable_sort(f.begin(), f.end(), DescendOrder);
    return f;
}

SetFamily random_order(SetFamily f) {
    // The term 23 * n vanishes under the modulus, so the partner is 997 % n; for n = 10 that is 7.
    // The order depends only on the number of cubes, and n stays at least 1 so that the modulus is
    // valid.
    for (int n = f.Count() - 1; n >= 1; --n)
        std::swap(f[n], f[(23 * n + 997) % n]);
    return f;
}

// Puts cubes close to the largest one first, and larger cubes first among those equally close.
SetFamily sort_reduce(const Geometry& g, SetFamily f) {
    if (f.Empty()) return f;
    int largest = 0, largestSize = -1;
    for (int i = 0; i < f.Count(); ++i) {
        int size = f[i].Count();
        if (size > largestSize) {
            largest = i;
            largestSize = size;
        }
    }
    Set big = f[largest];
    for (Set& c : f) {
        // The cap keeps size from outweighing distance. With 5 variables, distance 1 and 9 parts
        // give 4 * 128 + 9 = 521, while distance 2 and 200 parts give only 3 * 128 + 127 = 511.
        int size = std::min(c.Count(), 127);
        c.key = static_cast<std::int64_t>(g.num_vars - cdist(g, big, c)) * 128 + size;
    }
    std::stable_sort(f.begin(), f.end(), DescendOrder);
    return f;
}

// Takes the cubes that feed one output and fills their output variable, so that the output no
// longer tells them apart. The geometry must have an output variable, since `g.output` is used as
// an index.
SetFamily cof_output(const Geometry& g, const SetFamily& f, int part) {
    SetFamily r(g.size);
    const Set& mask = g.var_mask[static_cast<std::size_t>(g.output)];
    for (const Set& c : f) {
        if (!c.Test(part)) continue;
        Set x = c | mask;
        x.flags = 0;
        r.Add(std::move(x));
    }
    return r;
}

// Ties every cube to this one output again; whatever output parts it held before are dropped.
SetFamily uncof_output(const Geometry& g, SetFamily f, int part) {
    const Set& mask = g.var_mask[static_cast<std::size_t>(g.output)];
    for (Set& c : f) {
        c.Subtract(mask);
        c.Insert(part);
    }
    return f;
}

Cost cover_cost(const Geometry& g, const SetFamily& f) {
    Cost cost;
    cost.cubes = f.Count();
    for (const Set& c : f) {
        for (int v = 0; v < g.num_binary_vars; ++v)
            if (!FullIn(g, c, v)) ++cost.in;
        for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
            // Outputs cost one per part held, even when all are held, while other variables cost
            // nothing when full. A cube with two non-full inputs and two outputs adds 2 to `in`
            // and 2 to `out`.
            int parts = (c & g.var_mask[static_cast<std::size_t>(v)]).Count();
            if (v == g.output)
                cost.out += parts;
            else if (!FullIn(g, c, v))
                cost.mv += parts;
        }
        if (c.Has(kPrime)) ++cost.primes;
    }
    cost.total = cost.in + cost.out + cost.mv;
    return cost;
}

}  // namespace orvex::reducer
