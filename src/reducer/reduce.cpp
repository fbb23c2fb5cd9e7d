// Reduction of cubes to the smallest cube that still holds what no other cube holds, the
// essential primes, the last gasp and the final sparsening of the output parts.
#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

// Removes from r the parts of c's only non-full variable (nothing when c has more than one).
void sccc_cube(const Geometry& g, Set& r, const Set& c) {
    // The complement of a cube with one non-full variable lies in the parts that c lacks there.
    // With two such variables, as in ab, the complement a' + b' already spans the full cube, so
    // nothing can be removed.
    int v = cactive(g, c);
    if (v >= 0) r.Subtract(c & g.var_mask[static_cast<std::size_t>(v)]);
}

}  // namespace

// Finds the smallest cube that contains the complement of the list, without building the
// complement. An empty list leaves everything uncovered and gives the full cube; a full row leaves
// nothing and gives the empty cube. The other cases are settled directly or by recursion on
// smaller lists.
Set sccc(Context& ctx, const CubeList& list) {
    ctx.Tick();
    const Geometry& g = ctx.g;
    if (list.cubes.empty()) return g.fullset;
    if (HasFullRow(g, list)) return g.Empty();
    ColumnCounts counts = massive_count(g, list);
    // In a unate list, or with a single cube, only cubes with one non-full variable can narrow the
    // answer, so one pass is enough.
    if (counts.vars_unate == counts.vars_active || list.Count() == 1) {
        Set r = g.fullset;
        for (const Set* p : list.cubes)
            sccc_cube(g, r, *p | list.cof);
        return r;
    }
    // When the union u is not full, everything outside u is uncovered. The answer joins the
    // smallest cube around that outside with what the list leaves uncovered inside u. If the
    // outside alone already spans the full cube, the recursion is skipped.
    Set u = ListUnion(g, list);
    if (u != g.fullset) {
        Set r = g.fullset;
        sccc_cube(g, r, u);
        if (r == g.fullset) return r;
        return r | (sccc(ctx, cofactor(g, list, u)) & u);
    }
    // The union is full here, so with one active variable every one of its parts is covered and
    // the complement is empty.
    if (counts.vars_active == 1) return g.Empty();
    // If the list falls into two parts that share no active variable, the complement is the
    // product of their complements, so the two answers are intersected. The attempt is made only
    // when the count for the best variable is below half the list: with 9 cubes, 3 qualifies and 4
    // does not.
    if (counts.var_zeros[static_cast<std::size_t>(counts.best)] < list.Count() / 2) {
        if (auto parts = cubelist_partition(g, list))
            return sccc(ctx, parts->first) & sccc(ctx, parts->second);
    }
    // Each half is solved on its own and cut back to its side of the split; the union of the two
    // sets is the smallest cube that holds both.
    Split split = binate_split_select(g, list, counts);
    Set left = sccc(ctx, cofactor(g, list, split.left)) & split.left;
    Set right = sccc(ctx, cofactor(g, list, split.right)) & split.right;
    return left | right;
}

// The cofactor by c limits the question to the points of c. The smallest cube around what the list
// leaves uncovered there, cut to c, is the reduced cube; it is empty when nothing is left for c to
// hold.
Set reduce_cube(Context& ctx, const CubeList& list, const Set& c) {
    return sccc(ctx, cofactor(ctx.g, list, c)) & c;
}

// Works in place: the list points at the cubes of f, so each cube is reduced against the already
// reduced forms of those before it. The result therefore depends on the order, and toggle switches
// between two sort orders from call to call.
SetFamily reduce(Context& ctx, SetFamily f, const SetFamily& d) {
    const Geometry& g = ctx.g;
    if (ctx.sw.use_random_order)
        f = random_order(std::move(f));
    else
        f = ctx.sw.toggle ? sort_reduce(g, std::move(f)) : mini_sort(std::move(f), true);
    ctx.sw.toggle = !ctx.sw.toggle;
    CubeList list = cube2list(g, f, d);
    for (Set& c : f) {
        Set r = reduce_cube(ctx, list, c);
        if (r == c) {
            c.Mark(kActive);
            c.Mark(kPrime);
            continue;
        }
        // The assignment replaces the flags along with the parts, so the old ones are saved and
        // put back before kPrime and kActive are set.
        std::uint8_t flags = c.flags;
        c = std::move(r);
        c.flags = flags;
        c.Mark(kPrime, false);
        c.Mark(kActive, !IsEmptyCube(g, c));
    }
    // Emptied cubes are dropped only after the loop, because the list still points into f until
    // then.
    f.KeepActive();
    return f;
}

namespace {

// The consensus terms of c with every other cube of the list.
SetFamily cb_consensus(const Geometry& g, const CubeList& list, const Set& c) {
    SetFamily h(g.size);
    for (const Set* p : list.cubes) {
        // The cube is recognised by address, so c has to be the very element that the list points
        // at, not a copy.
        if (p == &c) continue;
        int d = cdist01(g, *p, c);
        if (d == 1) {
            h.Add(consensus(g, *p, c));
        } else if (d == 0 && !p->IsSubsetOf(c)) {
            // Here p meets c but sticks out of it. For each non-binary variable where it does, the
            // term is the common cube with that variable raised to all of c's parts. If p sticks
            // out only in binary variables, the plain intersection is added instead.
            bool any = false;
            for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
                const Set& mask = g.var_mask[static_cast<std::size_t>(v)];
                if ((*p & mask).IsSubsetOf(c)) continue;
                Set r = *p & c;
                r.Subtract(mask);
                r |= c & mask;
                h.Add(std::move(r));
                any = true;
            }
            if (!any && g.num_binary_vars > 0) h.Add(*p & c);
        }
    }
    return h;
}

}  // namespace

// A candidate is essential when the consensus terms of the other cubes, together with D, do not
// cover it. Such cubes leave f and join d, so later steps need not cover them again; the caller
// has to put the returned cubes back into the cover in the end.
SetFamily essential(Context& ctx, SetFamily& f, SetFamily& d) {
    const Geometry& g = ctx.g;
    SetFamily e(g.size);
    f.MarkAllActive();
    CubeList all = cube2list(g, f, d);
    for (Set& c : f) {
        if (c.Has(kNonessential) || !c.Has(kRelessen)) continue;
        SetFamily h = cb_consensus(g, all, c);
        if (!cube_is_covered(ctx, cube2list(g, h, d), c)) {
            e.Add(c);
            c.Mark(kActive, false);
        }
    }
    // Removal waits until here, so every candidate is tested against the whole original cover.
    f.KeepActive();
    d = Join(d, e);
    return e;
}

namespace {

// Every cube of F reduced against all the others of the unreduced F and D.
SetFamily reduce_gasp(Context& ctx, const SetFamily& f, const SetFamily& d) {
    const Geometry& g = ctx.g;
    // The list points at f, which stays unchanged, so the order of the cubes does not matter,
    // unlike in reduce. Entry i of the result belongs to f[i], and expand1_gasp relies on that.
    CubeList list = cube2list(g, f, d);
    SetFamily gcover(g.size, f.Count());
    for (const Set& c : f) {
        Set r = reduce_cube(ctx, list, c);
        // A cube that reduces to nothing is redundant; it is taken over as it stands.
        if (r == c || IsEmptyCube(g, r)) {
            gcover.Add(c);
        } else {
            r.flags = c.flags;
            r.Mark(kPrime, false);
            gcover.Add(std::move(r));
        }
    }
    return gcover;
}

// Raises c1 as far as needed and forms, for every reduced cube it can take in, the combined cube.
void expand1_gasp(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r, SetFamily& gcover,
                  int c1, SetFamily& g1) {
    const Geometry& g = ctx.g;
    // One flag per OFF-set cube, cleared once that cube can no longer block the expansion.
    std::vector<char> bbActive(static_cast<std::size_t>(r.Count()), 1);
    Set raise = gcover[c1];
    Set freeset = Difference(g.fullset, raise);
    auto elimLowering = [&] {
        Set cube = raise | freeset;
        for (int i = 0; i < r.Count(); ++i)
            if (bbActive[static_cast<std::size_t>(i)] && !cdist0(g, r[i], cube))
                bbActive[static_cast<std::size_t>(i)] = 0;
    };
    Set lower = g.Empty();
    for (int i = 0; i < r.Count(); ++i) {
        // Distance 0 means that the cube already hits the OFF-set. At distance 1 a single variable
        // keeps the two apart, so the parts that would join them must stay lowered.
        int dist = cdist01(g, raise, r[i]);
        if (dist == 0) Fatal("ON-set and OFF-set are not orthogonal");
        if (dist == 1) {
            lower |= force_lower(g, r[i], raise);
            bbActive[static_cast<std::size_t>(i)] = 0;
        }
    }
    if (!lower.Empty()) {
        freeset.Subtract(lower);
        elimLowering();
    }
    // Parts that no active OFF-set cube holds cannot cause a collision, so they are raised at
    // once.
    Set held = g.Empty();
    for (int i = 0; i < r.Count(); ++i)
        if (bbActive[static_cast<std::size_t>(i)]) held |= r[i];
    Set free = Difference(freeset, held);
    raise |= free;
    freeset.Subtract(free);
    Set expanded = raise | freeset;

    auto feasible = [&](const Set& c) {
        Set p = raise | c;
        for (int i = 0; i < r.Count(); ++i)
            if (bbActive[static_cast<std::size_t>(i)] && cdist0(g, p, r[i])) return false;
        return true;
    };
    for (int c2 = 0; c2 < gcover.Count(); ++c2) {
        if (c2 == c1 || gcover[c2].Has(kPrime)) continue;
        const Set& candidate = gcover[c2];
        if (!candidate.IsSubsetOf(expanded)) continue;
        if (!candidate.IsSubsetOf(raise) && !feasible(candidate)) continue;
        ctx.Tick();
        // F with c1 in its reduced form, and D.
        CubeList list = cube2list(g, f, d);
        // With c1 shrunk, f[c2] may have to hold more than its own reduced form does, so it is
        // reduced again against this list before the two are combined.
        list.cubes[static_cast<std::size_t>(c1)] = &gcover[c1];
        Set reduced = reduce_cube(ctx, list, f[c2]);
        if (IsEmptyCube(g, reduced) || !feasible(reduced)) continue;
        Set combined = raise | reduced;
        combined.flags = 0;
        g1.Add(std::move(combined));
    }
}

}  // namespace

// Reducing all cubes independently can open merges that the ordered reduce misses. The combined
// cubes are expanded, added to f, and irredundant chooses among old and new; with no combined
// cube, f comes back as it was.
SetFamily last_gasp(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    SetFamily gcover = reduce_gasp(ctx, f, d);
    SetFamily g1(g.size);
    for (int c1 = 0; c1 < gcover.Count(); ++c1)
        expand1_gasp(ctx, f, d, r, gcover, c1, g1);
    if (g1.Empty()) return f;
    g1 = expand(ctx, Duplicates(std::move(g1)), r, false);
    f.Append(g1);
    return irredundant(ctx, std::move(f), d);
}

SetFamily all_primes(const Geometry& g, const SetFamily& r) {
    SetFamily off = g.output >= 0 ? unravel(g, r, g.output) : r;
    return cb_sharp(g, g.fullset, off);
}

SetFamily super_gasp(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    SetFamily gcover = reduce_gasp(ctx, f, d);
    SetFamily primes = all_primes(g, r);
    // A prime may contain several reduced cubes and so be added more than once; Duplicates sees to
    // that before irredundant.
    for (const Set& c : gcover)
        for (const Set& p : primes)
            if (c.IsSubsetOf(p)) f.Add(p);
    return irredundant(ctx, Duplicates(std::move(f)), d);
}

namespace {

// Lowers the parts of the non-binary variables that a cube does not need.
SetFamily mv_reduce(Context& ctx, SetFamily f, const SetFamily& d) {
    const Geometry& g = ctx.g;
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        auto vi = static_cast<std::size_t>(v);
        // A variable marked dense (a paired input) expands with the binary ones, so lowering it
        // here would only be undone by the next expansion, without end.
        if (!g.sparse[vi]) continue;
        for (int part = g.first_part[vi]; part <= g.last_part[vi]; ++part) {
            // This cube is full everywhere except in v, where it holds one part, so the cofactors
            // show only the cubes that matter for that part. Those not kept by irred lose it:
            // outputs 11 become 01 if other cubes cover the first.
            Set c = Difference(g.fullset, g.var_mask[vi]);
            c.Insert(part);
            CubeList fl = scofactor(g, cube1list(g, f), c, v);
            CubeList dl = scofactor(g, cube1list(g, d), c, v);
            IrredResult result = irred(ctx, fl.cubes, dl);
            for (std::size_t k = 0; k < fl.cubes.size(); ++k) {
                if (result.keep[k]) continue;
                // The index comes from pointer distance, so f must not grow or be reordered in
                // these loops.
                Set& cube = f[static_cast<int>(fl.cubes[k] - &f[0])];
                // A full non-output variable stays full, since erasing one part would turn a
                // variable the cube does not depend on into a condition.
                if (v == g.output || !FullIn(g, cube, v)) {
                    cube.Erase(part);
                    cube.Mark(kPrime, false);
                }
            }
        }
    }
    SetFamily kept(g.size, f.Count());
    for (Set& cube : f) {
        bool empty = false;
        for (int v = g.num_binary_vars; v < g.num_vars && !empty; ++v)
            if ((cube & g.var_mask[static_cast<std::size_t>(v)]).Empty()) empty = true;
        if (!empty) kept.Add(std::move(cube));
    }
    return kept;
}

}  // namespace

// Alternates lowering and expanding until a step leaves the total cost unchanged; without
// force_irredundant there is only one round.
SetFamily make_sparse(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r) {
    Cost cost = cover_cost(ctx.g, f);
    do {
        f = mv_reduce(ctx, std::move(f), d);
        Cost after = cover_cost(ctx.g, f);
        if (after.total == cost.total) break;
        cost = after;
        f = expand(ctx, std::move(f), r, true);
        after = cover_cost(ctx.g, f);
        if (after.total == cost.total) break;
        cost = after;
    } while (ctx.sw.force_irredundant);
    return f;
}

}  // namespace orvex::reducer
