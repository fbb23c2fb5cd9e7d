// Output phases chosen output by output: since each output is minimised on its own, the phase of
// one output does not change the cost of another, and the cheaper phase of each is the best.
#include "reducer/phase.h"

namespace orvex::reducer {

namespace {

// Only the number of cubes counts, not literals. The heuristic path turns sparsening off for its
// run and then restores all the switches; the exact path leaves them alone.
int MinimisedCount(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r, bool exact) {
    if (exact) return minimize_exact(ctx, f, d, r).Count();
    Switches saved = ctx.sw;
    ctx.sw.skip_make_sparse = true;
    int count = minimize_heuristic(ctx, f, d, r).Count();
    ctx.sw = saved;
    return count;
}

SetFamily MinimiseEach(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r, bool exact) {
    if (!exact) return so_minimize(ctx, f, d, r);
    const Geometry& g = ctx.g;
    SetFamily result(g.size, f.Count());
    const auto vo = static_cast<std::size_t>(g.output);
    // Each output is cut out of all three covers, minimised alone, and put back on its own part
    // before joining.
    for (int part = g.first_part[vo]; part <= g.last_part[vo]; ++part) {
        SetFamily one =
            minimize_exact(ctx, cof_output(g, f, part), cof_output(g, d, part), cof_output(g, r, part));
        result.Append(uncof_output(g, std::move(one), part));
    }
    return result;
}

}  // namespace

PhasedCover phase_assignment(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                             int first, int strategy) {
    // kOpoNoMakeSparse alone has neither bit and so takes the doubled-function search too.
    if ((strategy & (kOpoRepeated | kOpoExact)) == 0) return phase_assignment(ctx, f, d, r, first);
    const Geometry& g = ctx.g;
    // Without an output variable there is no phase to choose, so the covers return as they came,
    // with no flags.
    if (g.output < 0) return {f, r, {}};
    bool exact = (strategy & kOpoExact) != 0;
    const auto vo = static_cast<std::size_t>(g.output);
    int outputs = g.part_size[vo];
    std::vector<char> positive(static_cast<std::size_t>(outputs), 1);
    for (int j = std::max(first, 0); j < outputs; ++j) {
        int part = g.first_part[vo] + j;
        SetFamily on = cof_output(g, f, part), dc = cof_output(g, d, part), off = cof_output(g, r, part);
        int asIs = MinimisedCount(ctx, on, dc, off, exact);
        // The inverted phase is costed by passing the OFF-set as the ON-set and the reverse. A tie
        // keeps the positive phase: 4 cubes against 5 inverts, 5 against 5 does not.
        int inverted = MinimisedCount(ctx, off, dc, on, exact);
        positive[static_cast<std::size_t>(j)] = inverted < asIs ? 0 : 1;
    }
    PhasedCover result{f, r, positive};
    set_phase(g, result.f, result.r, positive);
    result.f = MinimiseEach(ctx, result.f, d, result.r, exact);
    return result;
}

}  // namespace orvex::reducer
