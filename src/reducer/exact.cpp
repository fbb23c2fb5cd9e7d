// Exact minimisation and the exact covering-table solver under it.
#include "reducer/exact.h"

#include <algorithm>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

struct CoverSearch {
    Set best;
    int bestCount = 0;

    // Rows still to meet; `chosen` holds the columns taken so far.
    void Run(std::vector<Set> rows, Set chosen, int count) {
        // Essential columns: a row with a single column forces it.
        for (bool forced = true; forced;) {
            forced = false;
            for (const Set& row : rows) {
                if (row.Count() != 1) continue;
                int column = 0;
                while (!row.Test(column))
                    ++column;
                chosen.Insert(column);
                ++count;
                std::erase_if(rows, [&](const Set& r) { return r.Test(column); });
                forced = true;
                break;
            }
        }
        if (rows.empty()) {
            if (count < bestCount) {
                best = chosen;
                bestCount = count;
            }
            return;
        }
        // Rows sharing no column each need a column of their own: a lower bound.
        std::sort(rows.begin(), rows.end(), [](const Set& a, const Set& b) { return a.Count() < b.Count(); });
        int independent = 0;
        Set used(chosen.WordCount() * kWordBits);
        for (const Set& row : rows) {
            if (!row.Disjoint(used)) continue;
            used |= row;
            ++independent;
        }
        if (count + independent >= bestCount) return;
        // Every cover holds a column of the shortest row: try each.
        const Set pivot = rows.front();
        for (int column = 0; column < pivot.WordCount() * kWordBits; ++column) {
            if (!pivot.Test(column)) continue;
            std::vector<Set> rest;
            for (const Set& r : rows)
                if (!r.Test(column)) rest.push_back(r);
            Set next = chosen;
            next.Insert(column);
            Run(std::move(rest), std::move(next), count + 1);
        }
    }
};

}  // namespace

Set exact_minimum_cover(const SetFamily& table) {
    Set none(table.SetSize());
    if (table.Empty()) return none;
    for (const Set& row : table)
        if (row.Empty()) Fatal("exact_minimum_cover: no set covering possible");
    CoverSearch search;
    search.best = minimum_cover(table);
    search.bestCount = search.best.Count();
    search.Run(std::vector<Set>(table.begin(), table.end()), none, 0);
    return search.best;
}

SetFamily minimize_exact(Context& ctx, const SetFamily& /*f*/, const SetFamily& d, const SetFamily& r,
                         bool exactCover) {
    const Geometry& g = ctx.g;
    SetFamily offset = g.output >= 0 ? unravel(g, r, g.output) : r;
    SetFamily primes = cb_sharp(g, g.fullset, offset);
    for (Set& p : primes) {
        p.flags = 0;
        p.Mark(kPrime);
    }
    SetFamily cover = irredundant(ctx, std::move(primes), d, exactCover);
    return make_sparse(ctx, std::move(cover), d, r);
}

SimplifiedAndComplement simp_comp(Context& ctx, const CubeList& list) {
    return {simplify(ctx, list), complement(ctx, list)};
}

}  // namespace orvex::reducer
