// The minimisation heuristic: expand, irredundant, essentials, then reduce-expand-irredundant
// until nothing is gained, a last gasp, and the final sparsening; and its output-at-a-time form.
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

int OutputBits(const Geometry& g, const SetFamily& f) {
    int bits = 0;
    for (const Set& c : f)
        bits += (c & g.var_mask[static_cast<std::size_t>(g.output)]).Count();
    return bits;
}

}  // namespace

SetFamily minimize_heuristic(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r) {
    const Geometry& g = ctx.g;
    for (;;) {
        SetFamily saved = f;
        SetFamily dp = d;
        f = simplify(ctx, cube1list(g, f));
        if (ctx.sw.unwrap_onset && g.output >= 0 && g.part_size[static_cast<std::size_t>(g.output)] > 1) {
            int bits = OutputBits(g, f);
            int outputs = g.part_size[static_cast<std::size_t>(g.output)];
            if (bits != f.Count() * outputs && bits < 5000) f = Contain(unravel(g, f, g.output));
        }
        f = expand(ctx, std::move(f), r, false);
        f = irredundant(ctx, std::move(f), dp);
        if (!ctx.sw.single_expand) {
            SetFamily e = ctx.sw.remove_essential ? essential(ctx, f, dp) : SetFamily(g.size);
            Cost cost = cover_cost(g, f);
            Cost best;
            do {
                do {
                    best = cost;
                    f = reduce(ctx, std::move(f), dp);
                    f = expand(ctx, std::move(f), r, false);
                    f = irredundant(ctx, std::move(f), dp);
                    cost = cover_cost(g, f);
                } while (cost.cubes < best.cubes);
                best = cost;
                f = last_gasp(ctx, std::move(f), dp, r);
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

}  // namespace orvex::reducer
