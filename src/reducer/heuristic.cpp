// The minimisation heuristic: expand, irredundant, essentials, then reduce-expand-irredundant
// until nothing is gained, a last gasp, and the final sparsening; and its output-at-a-time form.
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

// Needs an output variable, since g.output is used as an index; the caller tests for that first.
// Two cubes with 3 and 1 outputs give 4.
int OutputBits(const Geometry& g, const SetFamily& f) {
    int bits = 0;
    for (const Set& c : f)
        bits += (c & g.var_mask[static_cast<std::size_t>(g.output)]).Count();
    return bits;
}

}  // namespace

// The result never has more cubes than the f passed in, since the last step falls back to the
// saved cover. There are at most two rounds: the second one runs with unwrap_onset off, and the
// switch stays off in ctx for later calls.
SetFamily minimize_heuristic(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    for (;;) {
        SetFamily saved = f;
        // A fresh working copy for each round. The loops work with dp, while make_sparse gets d as
        // it was given, after the essentials are back in f.
        SetFamily dp = d;
        f = simplify(ctx, cube1list(g, f));
        if (ctx.sw.unwrap_onset && g.output >= 0 && g.part_size[static_cast<std::size_t>(g.output)] > 1) {
            int bits = OutputBits(g, f);
            int outputs = g.part_size[static_cast<std::size_t>(g.output)];
            // When every cube has every output, bits equals cubes times outputs and the split is
            // skipped: 10 cubes with 4 outputs and 40 bits stay, 25 bits are unravelled. The limit
            // of 5000 keeps the split cover from growing too large.
            if (bits != f.Count() * outputs && bits < 5000) f = Contain(unravel(g, f, g.output));
        }
        f = expand(ctx, std::move(f), r, false);
        f = irredundant(ctx, std::move(f), dp);
        if (!ctx.sw.single_expand) {
            // Essential cubes are set aside before the first cost is taken and appended again only
            // after the loops, so the loops do not spend work on them.
            SetFamily e = ctx.sw.remove_essential ? essential(ctx, f, dp) : SetFamily(g.size);
            Cost cost = cover_cost(g, f);
            Cost best;
            do {
                // The inner loop looks at the cube count alone: counts of 20, 17, 17 end it after
                // the second 17, even if the total cost still fell.
                do {
                    best = cost;
                    f = reduce(ctx, std::move(f), dp);
                    f = expand(ctx, std::move(f), r, false);
                    f = irredundant(ctx, std::move(f), dp);
                    cost = cover_cost(g, f);
                } while (cost.cubes < best.cubes);
                best = cost;
                if (ctx.sw.use_super_gasp) {
                    f = super_gasp(ctx, std::move(f), dp, r);
                    cost = cover_cost(g, f);
                    if (cost.cubes >= best.cubes) break;
                    // In a do-while, continue goes to the condition, which holds here because the
                    // cube count has just dropped.
                    continue;
                }
                f = last_gasp(ctx, std::move(f), dp, r);
                // After last_gasp an equal cube count is enough if the total falls: 17 cubes going
                // from 90 to 88 start another pass, 17 cubes staying at 90 end it.
                cost = cover_cost(g, f);
            } while (cost.cubes < best.cubes || (cost.cubes == best.cubes && cost.total < best.total));
            f.Append(e);
        }
        if (!ctx.sw.skip_make_sparse) f = make_sparse(ctx, std::move(f), d, r);
        if (saved.Count() >= f.Count()) return f;
        // Only the unravelling can make the cover larger: go back without it.
        if (!ctx.sw.unwrap_onset) return saved;
        f = std::move(saved);
        ctx.sw.unwrap_onset = false;
    }
}

// The primes are built from r alone, so f is not needed. The choice among them is made by the
// covering table inside irredundant, which reads mincov_exact; the switch is set for that call and
// then put back.
SetFamily minimize_exact(Context& ctx, const SetFamily& /*f*/, const SetFamily& d, const SetFamily& r,
                         bool exactCover) {
    const Geometry& g = ctx.g;
    SetFamily primes = all_primes(g, r);
    bool exact = ctx.sw.mincov_exact;
    ctx.sw.mincov_exact = exactCover;
    primes = irredundant(ctx, std::move(primes), d);
    ctx.sw.mincov_exact = exact;
    return make_sparse(ctx, std::move(primes), d, r);
}

// Each output is minimised by itself and the covers are appended unmerged, so a product that two
// outputs need appears once for each. Without an output variable f comes back unchanged.
SetFamily so_minimize(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    SetFamily fmin(g.size, f.Count());
    if (g.output < 0) return f;
    const auto vo = static_cast<std::size_t>(g.output);
    for (int part = g.first_part[vo]; part <= g.last_part[vo]; ++part) {
        ctx.sw.skip_make_sparse = true;
        SetFamily one =
            minimize_heuristic(ctx, cof_output(g, f, part), cof_output(g, d, part), cof_output(g, r, part));
        fmin.Append(uncof_output(g, std::move(one), part));
    }
    return fmin;
}

// Minimises each output twice, the second time with the on and off sets exchanged, and keeps the
// smaller cover. Entry i of positive belongs to the i-th output part.
PhasedCover so_both_minimize(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    PhasedCover result{SetFamily(g.size), SetFamily(g.size), {}};
    if (g.output < 0) return result;
    const auto vo = static_cast<std::size_t>(g.output);
    for (int part = g.first_part[vo]; part <= g.last_part[vo]; ++part) {
        SetFamily on = cof_output(g, f, part), dc = cof_output(g, d, part), off = cof_output(g, r, part);
        ctx.sw.skip_make_sparse = true;
        SetFamily positive = minimize_heuristic(ctx, on, dc, off);
        ctx.sw.skip_make_sparse = true;
        SetFamily negative = minimize_heuristic(ctx, off, dc, on);
        // A tie goes to the positive phase: 4 against 4 keeps it, 5 against 4 takes the negative
        // one, and result.r then receives the on set as that phase's off set.
        bool keepPositive = positive.Count() <= negative.Count();
        result.positive.push_back(keepPositive);
        result.f.Append(uncof_output(g, keepPositive ? std::move(positive) : std::move(negative), part));
        result.r.Append(uncof_output(g, keepPositive ? std::move(off) : std::move(on), part));
    }
    return result;
}

}  // namespace orvex::reducer
