// Expansion of every cube of a cover into a prime implicant against the OFF-set, choosing the
// raising that covers as many other cubes of the cover as possible.
#include <algorithm>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

// One expansion in progress: the blocking cubes (the OFF-set), the covering candidates (the other
// cubes of F) with their active marks, and the sets that grow and shrink.
struct Expansion {
    const Geometry& g;
    const SetFamily& bb;
    // This is the cover being expanded itself, not a copy, so a mark set here is seen by the main
    // loop in expand.
    SetFamily& cc;
    std::vector<char> bbActive, ccActive;
    // A part in raise belongs to the cube, a part in freeset is undecided, and a part in neither
    // is lowered for good. The two sets stay disjoint.
    Set raise, freeset, superCube;
    int covered = 0;

    int ActiveBB() const { return static_cast<int>(std::count(bbActive.begin(), bbActive.end(), 1)); }
    int ActiveCC() const { return static_cast<int>(std::count(ccActive.begin(), ccActive.end(), 1)); }

    void ElimLowering() {
        // The largest cube still reachable. A blocking cube that misses it can no longer be hit,
        // and a candidate that sticks out of it can no longer be covered, so both drop out.
        Set cube = raise | freeset;
        for (int i = 0; i < bb.Count(); ++i)
            if (bbActive[static_cast<std::size_t>(i)] && !cdist0(g, bb[i], cube))
                bbActive[static_cast<std::size_t>(i)] = 0;
        for (int i = 0; i < cc.Count(); ++i)
            if (ccActive[static_cast<std::size_t>(i)] && !cc[i].IsSubsetOf(cube))
                ccActive[static_cast<std::size_t>(i)] = 0;
    }

    void EssenParts() {
        Set lower = g.Empty();
        for (int i = 0; i < bb.Count(); ++i) {
            if (!bbActive[static_cast<std::size_t>(i)]) continue;
            // At distance 1 a single variable keeps the cubes apart, so the parts that would join
            // them there must be lowered. With raise = a & b, the blocking cube a & !b forbids
            // raising b = 0, while !a & !b is at distance 2 and stays active.
            int d = cdist01(g, raise, bb[i]);
            if (d == 0) Fatal("ON-set and OFF-set are not orthogonal");
            if (d == 1) {
                lower |= force_lower(g, bb[i], raise);
                bbActive[static_cast<std::size_t>(i)] = 0;
            }
        }
        if (!lower.Empty()) {
            freeset.Subtract(lower);
            ElimLowering();
        }
    }

    // Raises each free part that no active blocking cube contains, since such a part brings the
    // cube no closer to any of them.
    void EssenRaising() {
        Set held = g.Empty();
        for (int i = 0; i < bb.Count(); ++i)
            if (bbActive[static_cast<std::size_t>(i)]) held |= bb[i];
        Set free = Difference(freeset, held);
        raise |= free;
        freeset.Subtract(free);
    }

    // Whether raising to also hold c meets no blocking cube; collects what would be lowered.
    bool FeasiblyCovered(const Set& c, Set& newLower) const {
        Set p = raise | c;
        newLower = g.Empty();
        for (int i = 0; i < bb.Count(); ++i) {
            if (!bbActive[static_cast<std::size_t>(i)]) continue;
            int d = cdist01(g, p, bb[i]);
            if (d == 0) return false;
            if (d == 1) newLower |= force_lower(g, bb[i], p);
        }
        return true;
    }

    // Ties go to the lowest part, and the result is -1 only when freeset is empty. Because
    // bestCount starts at -1, a free part is found even when no candidate is active.
    int MostFrequent() const {
        std::vector<int> count(static_cast<std::size_t>(g.size), 0);
        for (int i = 0; i < cc.Count(); ++i) {
            if (!ccActive[static_cast<std::size_t>(i)]) continue;
            for (int part = 0; part < g.size; ++part)
                if (cc[i].Test(part)) ++count[static_cast<std::size_t>(part)];
        }
        int best = -1, bestCount = -1;
        for (int part = 0; part < g.size; ++part) {
            if (freeset.Test(part) && count[static_cast<std::size_t>(part)] > bestCount) {
                best = part;
                bestCount = count[static_cast<std::size_t>(part)];
            }
        }
        return best;
    }

    // Each round absorbs one whole candidate, so raise grows every time and the loop ends when
    // nothing feasible is left.
    void SelectFeasible() {
        for (;;) {
            EssenRaising();
            std::vector<int> feasible;
            std::vector<Set> lowers;
            for (int i = 0; i < cc.Count(); ++i) {
                if (!ccActive[static_cast<std::size_t>(i)]) continue;
                if (cc[i].IsSubsetOf(raise)) {
                    ++covered;
                    superCube |= cc[i];
                    ccActive[static_cast<std::size_t>(i)] = 0;
                    // The mark keeps expand from expanding this cube later and drops it from the
                    // result.
                    cc[i].Mark(kCovered);
                    continue;
                }
                Set lower;
                if (FeasiblyCovered(cc[i], lower)) {
                    feasible.push_back(i);
                    lowers.push_back(std::move(lower));
                }
            }
            if (feasible.empty()) return;
            std::size_t best = 0;
            int bestCount = -1, bestDist = 0;
            for (std::size_t a = 0; a < feasible.size(); ++a) {
                int count = 0;
                // Counts the other feasible candidates that hold none of the parts this choice
                // would lower, and so are not ruled out by it. On a tie the candidate that needs
                // fewer free parts wins.
                for (std::size_t b = 0; b < feasible.size(); ++b)
                    if (b != a && lowers[a].Disjoint(cc[feasible[b]])) ++count;
                int dist = cc[feasible[a]].CommonCount(freeset);
                if (count > bestCount || (count == bestCount && dist < bestDist)) {
                    best = a;
                    bestCount = count;
                    bestDist = dist;
                }
            }
            raise |= cc[feasible[best]];
            freeset.Subtract(raise);
            EssenParts();
        }
    }

    // Lowers FREESET against the blocking cubes still active: exactly when the table is small.
    void MinCov() {
        SetFamily rows(g.size);
        long total = 0;
        for (int i = 0; i < bb.Count(); ++i) {
            if (!bbActive[static_cast<std::size_t>(i)]) continue;
            Set row = bb[i] & freeset;
            // Where raise and the blocking cube already meet, lowering a free part cannot separate
            // them, so that variable leaves the row.
            for (int v = 0; v < g.num_vars; ++v)
                if (MeetsIn(g, raise, bb[i], v)) row.Subtract(g.var_mask[static_cast<std::size_t>(v)]);
            // Estimates the rows after unravelling: the product of the part counts per
            // multi-valued variable. Three parts in one and four in another make 12.
            long expansion = 1;
            for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
                int parts = (row & g.var_mask[static_cast<std::size_t>(v)]).Count();
                if (parts > 1) expansion *= parts;
            }
            total += expansion;
            rows.Add(std::move(row));
        }
        if (total > 500) {
            // When the table is too large, only one part is raised, and the loop in expand calls
            // again with a smaller freeset.
            int part = MostFrequent();
            if (part < 0) Fatal("ON-set and OFF-set are not orthogonal");
            raise.Insert(part);
            freeset.Erase(part);
            EssenParts();
            return;
        }
        // To separate a cube in a multi-valued variable, all its free parts there must be lowered.
        // One row per combination of parts enforces this, because a cover that misses a part in
        // every variable would miss that combination.
        SetFamily table = g.num_mv_vars > 0 ? unravel(g, rows, g.num_binary_vars) : rows;
        Set lower = minimum_cover(table);
        // The cover names the parts to lower; all other free parts are raised, which completes the
        // expansion.
        raise |= Difference(freeset, lower);
        freeset = g.Empty();
        std::fill(bbActive.begin(), bbActive.end(), 0);
    }
};

}  // namespace

SetFamily expand(Context& ctx, SetFamily f, const SetFamily& r, bool nonsparse) {
    const Geometry& g = ctx.g;
    f = ctx.sw.use_random_order ? random_order(std::move(f)) : mini_sort(std::move(f), false);
    Set initLower = g.Empty();
    if (nonsparse)
        for (int v = 0; v < g.num_vars; ++v)
            if (g.sparse[static_cast<std::size_t>(v)]) initLower |= g.var_mask[static_cast<std::size_t>(v)];
    // kPrime is left as it is, so a cube that arrives marked prime is neither expanded again nor
    // offered as a candidate.
    for (Set& c : f) {
        c.Mark(kCovered, false);
        c.Mark(kNonessential, false);
    }
    for (int i = 0; i < f.Count(); ++i) {
        if (f[i].Has(kPrime) || f[i].Has(kCovered)) continue;
        ctx.Tick();
        // Marked before the candidates are chosen, so that the cube does not become a candidate
        // for its own expansion.
        f[i].Mark(kPrime);
        // The initialisers follow the order of the members in Expansion and must change together
        // with it.
        Expansion x{g,
                    r,
                    f,
                    std::vector<char>(static_cast<std::size_t>(r.Count()), 1),
                    std::vector<char>(static_cast<std::size_t>(f.Count()), 0),
                    f[i],
                    Difference(g.fullset, f[i]),
                    f[i]};
        for (int j = 0; j < f.Count(); ++j)
            x.ccActive[static_cast<std::size_t>(j)] = !f[j].Has(kPrime) && !f[j].Has(kCovered);
        if (!initLower.Empty()) {
            // Parts of sparse variables are lowered from the start, so ElimLowering has to drop
            // what is now out of reach.
            x.freeset.Subtract(initLower);
            x.ElimLowering();
        }
        x.EssenParts();
        Set overexpanded = x.raise | x.freeset;
        if (x.ActiveCC() > 0) x.SelectFeasible();
        // No remaining candidate can be covered whole, so they only guide which part to raise.
        // EssenParts leaves the active blocking cubes at distance 2 or more, so raising a single
        // part cannot hit one.
        while (x.ActiveCC() > 0) {
            int part = x.MostFrequent();
            if (part < 0) break;
            x.raise.Insert(part);
            x.freeset.Erase(part);
            x.EssenParts();
        }
        while (x.ActiveBB() > 0)
            x.MinCov();
        Set result = x.raise | x.freeset;
        // The assignment below replaces the whole set, so the marks are saved and put back.
        std::uint8_t flags = f[i].flags;
        f[i] = std::move(result);
        f[i].flags = flags;
        f[i].Mark(kPrime);
        f[i].Mark(kCovered, false);
        // If the result equals the overexpanded cube, there was only one way to expand. A smaller
        // result that covered nothing else was one choice among several.
        if (x.covered == 0 && !(f[i] == overexpanded)) f[i].Mark(kNonessential);
    }
    SetFamily kept(g.size, f.Count());
    for (Set& c : f) {
        // A covered cube lies inside the expanded cube that absorbed it, so dropping it loses
        // nothing.
        if (c.Has(kCovered)) continue;
        c.Mark(kActive);
        kept.Add(std::move(c));
    }
    return kept;
}

}  // namespace orvex::reducer
