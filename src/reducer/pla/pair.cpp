/*
 * Replaces pairs of binary inputs by four-valued variables and searches for the pairs that save
 * the most cubes. A search either scores each pair alone and combines the scores, or minimises a
 * copy of the PLA for each complete pairing. Trials replace the geometry of the shared workspace,
 * so it is put back after each one; the next trial would otherwise take the paired layout for the
 * original. The winner is applied to the real PLA with its labels. Pairs count inputs from 1,
 * while columns and cost entries count from 0.
 */
#include "reducer/pla/pair.h"

#include <cstdio>

#include "reducer/errors.h"
#include "reducer/minimize.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {

namespace {

constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// The phase set travels with the covers as a family of one set.
void Rewrite(std::optional<Set>& phase, int size, const std::function<SetFamily(const SetFamily&)>& f) {
    if (!phase) return;
    SetFamily one(size, 1);
    one.Add(*phase);
    *phase = f(one)[0];
}

}  // namespace

// The four columns run from both inputs at 1 down to both at 0: the offset is 3 minus the two-bit
// value with x as the high bit. For x = 1 and y free, offsets 1 and 0 are set. The new columns
// start behind the binary inputs, so the columns tested here keep their numbers.
SetFamily pairvar(const Geometry& g, const SetFamily& a, const Pair& pair) {
    int base = 2 * g.num_binary_vars;
    SetFamily r = AddColumns(a, base, 4 * pair.cnt());
    for (Set& c : r) {
        for (int k = 0; k < pair.cnt(); ++k) {
            int x = pair.var1[U(k)] - 1, y = pair.var2[U(k)] - 1;
            bool x0 = c.Test(2 * x), x1 = c.Test(2 * x + 1), y0 = c.Test(2 * y), y1 = c.Test(2 * y + 1);
            int first = base + 4 * k;
            if (x0 && y0) c.Insert(first + 3);
            if (x0 && y1) c.Insert(first + 2);
            if (x1 && y0) c.Insert(first + 1);
            if (x1 && y1) c.Insert(first + 0);
        }
    }
    return r;
}

// Here `paired` is indexed from 0, one flag per binary input; input v owns columns 2v and 2v + 1.
SetFamily delvar(const SetFamily& a, const std::vector<char>& paired) {
    Set keep = Set::Full(a.SetSize());
    for (std::size_t v = 0; v < paired.size(); ++v)
        if (paired[v]) {
            keep.Erase(static_cast<int>(2 * v));
            keep.Erase(static_cast<int>(2 * v + 1));
        }
    return Compress(a, keep);
}

void set_pair1(Workspace& ws, Pla& pla, bool adjust_labels) {
    const Geometry g = ws.g();
    const Pair& pair = *pla.pair;
    // Labels are completed under the old geometry, because the names of the pairs are put together
    // from the names of their inputs.
    if (adjust_labels) makeup_labels(g, pla);
    int nb = g.num_binary_vars;
    std::vector<char> paired(U(nb), 0);
    for (int k = 0; k < pair.cnt(); ++k) {
        for (int v : {pair.var1[U(k)], pair.var2[U(k)]}) {
            // Each input is marked as soon as it is seen, so an input used in two pairs, or paired
            // with itself, is refused like one out of range. The covers are still untouched at
            // this point.
            if (v < 1 || v > nb || paired[U(v - 1)]) Fatal("can only pair binary-valued variables");
            paired[U(v - 1)] = 1;
        }
    }
    // pairvar has to run first, as it reads the very columns that delvar removes.
    auto rewrite = [&](const SetFamily& f) { return delvar(pairvar(g, f, pair), paired); };
    pla.F = rewrite(pla.F);
    pla.R = rewrite(pla.R);
    pla.D = rewrite(pla.D);
    Rewrite(pla.phase, g.size, rewrite);

    // The sizes follow the new column order: with 5 binary inputs and 2 pairs, one binary variable
    // is left, then come two of size 4, then the old multiple-valued variables.
    int unpaired = nb - 2 * pair.cnt();
    std::vector<int> sizes(U(unpaired), 2);
    sizes.insert(sizes.end(), U(pair.cnt()), 4);
    for (int v = nb; v < g.num_vars; ++v)
        sizes.push_back(g.part_size[U(v)]);
    ws.ctx.g = SetupGeometry(static_cast<int>(sizes.size()), unpaired, sizes);
    // This must follow SetupGeometry, whose result replaces the whole geometry including these
    // flags.
    for (int k = 0; k < pair.cnt(); ++k)
        ws.ctx.g.sparse[U(unpaired + k)] = 0;

    if (!adjust_labels) return;
    std::vector<std::string> labels;
    for (int v = 0; v < nb; ++v)
        if (!paired[U(v)]) {
            labels.push_back(pla.label[U(2 * v)]);
            labels.push_back(pla.label[U(2 * v + 1)]);
        }
    for (int k = 0; k < pair.cnt(); ++k) {
        int x = pair.var1[U(k)] - 1, y = pair.var2[U(k)] - 1;
        // Each label is the sum that is false for exactly its column's value. Offset 0 stands for
        // x = 1 and y = 1 and is named from the two value-0 labels, as in "v0.bar+v1.bar"; offset
        // 1 stands for x = 1 and y = 0 and gets "v0.bar+v1".
        for (int xv = 0; xv < 2; ++xv)
            for (int yv = 0; yv < 2; ++yv)
                labels.push_back(pla.label[U(2 * x + xv)] + "+" + pla.label[U(2 * y + yv)]);
    }
    for (int i = 2 * nb; i < g.size; ++i)
        labels.push_back(pla.label[U(i)]);
    pla.label = std::move(labels);
}

void set_pair(Workspace& ws, Pla& pla) {
    set_pair1(ws, pla, true);
}

void print_pair(std::ostream& os, const Pair& pair) {
    os << "pair is";
    for (int k = 0; k < pair.cnt(); ++k)
        os << " (" << pair.var1[U(k)] << ' ' << pair.var2[U(k)] << ')';
    os << '\n';
}

CostArray find_pairing_cost(Workspace& ws, const Pla& pla, int strategy) {
    const Geometry g = ws.g();
    int n = g.num_binary_vars;
    // Only entries with i below j are filled; the others stay 0.
    CostArray cost(U(n), std::vector<int>(U(n), 0));
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            if (strategy == 0) {
                // Strategy 0 needs no trial geometry: it counts the cubes saved by merging over
                // the columns of both inputs.
                Set mask = g.var_mask[U(i)] | g.var_mask[U(j)];
                cost[U(i)][U(j)] = pla.F.Count() - DistMerge(pla.F, mask).Count();
                continue;
            }
            // The trial is thrown away after counting, so it works on a copy and leaves the labels
            // alone.
            Pla trial = pla;
            trial.pair = Pair{{i + 1}, {j + 1}};
            set_pair1(ws, trial, false);
            Context& ctx = ws.ctx;
            if (strategy == 1) {
                trial.F = reduce(ctx, std::move(trial.F), trial.D);
                trial.F = expand(ctx, std::move(trial.F), trial.R, false);
                trial.F = irredundant(ctx, std::move(trial.F), trial.D);
            } else if (strategy == 2) {
                trial.F = minimize_heuristic(ctx, trial.F, trial.D, trial.R);
            } else {
                trial.F = minimize_exact(ctx, trial.F, trial.D, trial.R);
            }
            // The gain is measured against the cover as given: 20 cubes that shrink to 17 give 3.
            cost[U(i)][U(j)] = pla.F.Count() - trial.F.Count();
            ws.ctx.g = g;
        }
    return cost;
}

// Takes the dearest remaining pair each time and never revises it. With costs 6 for (1 3), 2 for
// (1 2), 5 for (3 4) and 0 elsewhere, it takes (1 3) and then (2 4) for a total of 6, although (1
// 2)(3 4) would give 7.
int greedy_best_cost(const CostArray& cost, Pair& pair) {
    int n = static_cast<int>(cost.size());
    std::vector<char> candidate(U(n), 1);
    int remaining = n, total = 0;
    while (remaining > 1) {
        // Starting from -1 lets a pair of cost 0 be taken, while negative costs are passed over.
        // Among equal costs the first in index order wins.
        int best = -1, bi = -1, bj = -1;
        for (int i = 0; i < n; ++i)
            for (int j = i + 1; j < n; ++j)
                if (candidate[U(i)] && candidate[U(j)] && cost[U(i)][U(j)] > best) {
                    best = cost[U(i)][U(j)];
                    bi = i;
                    bj = j;
                }
        // No pair left that gains anything: pairing stops.
        if (bi < 0) break;
        pair.var1.push_back(bi + 1);
        pair.var2.push_back(bj + 1);
        candidate[U(bi)] = candidate[U(bj)] = 0;
        remaining -= 2;
        total += best;
    }
    return total;
}

// Pairs the first free input with each later one and recurses on the rest, so no pairing is
// produced twice. Four inputs give 3 pairings; three inputs also give 3: (1 2), (1 3) and (2 3).
// `pair` and `candidate` are restored on return, so an action that keeps the pairing must copy it.
void generate_all_pairs(Pair& pair, int n, std::vector<char>& candidate,
                        const std::function<void(const Pair&)>& action) {
    int count = 0, first = -1;
    for (int i = 0; i < n; ++i)
        if (candidate[U(i)]) {
            if (first < 0) first = i;
            ++count;
        }
    if (count < 2) return action(pair);
    candidate[U(first)] = 0;
    for (int j = first + 1; j < n; ++j) {
        if (!candidate[U(j)]) continue;
        candidate[U(j)] = 0;
        pair.var1.push_back(first + 1);
        pair.var2.push_back(j + 1);
        generate_all_pairs(pair, n, candidate, action);
        pair.var1.pop_back();
        pair.var2.pop_back();
        candidate[U(j)] = 1;
    }
    // With an odd count one input has to stay single. The first is still unmarked here, so this
    // call covers the pairings without it.
    if (count % 2 == 1) generate_all_pairs(pair, n, candidate, action);
    candidate[U(first)] = 1;
}

std::optional<Pair> pair_best_cost(Workspace& ws, const CostArray& cost) {
    int n = static_cast<int>(cost.size());
    int best_cost = -1;
    std::optional<Pair> best;
    Pair pair;
    std::vector<char> candidate(U(n), 1);
    generate_all_pairs(pair, n, candidate, [&](const Pair& p) {
        int sum = 0;
        // Pairs are generated with the smaller input first, so only the filled half of the matrix
        // is read.
        for (int k = 0; k < p.cnt(); ++k)
            sum += cost[U(p.var1[U(k)] - 1)][U(p.var2[U(k)] - 1)];
        if ((ws.settings.debug & 2048) && ws.settings.trace) {
            ws.out << "cost is " << sum << ' ';
            print_pair(ws.out, p);
        }
        if (sum > best_cost) {
            best_cost = sum;
            best = p;
        }
    });
    // With fewer than two inputs the single pairing tried is the empty one, whose sum 0 beats -1;
    // it is reported as none.
    if (best && best->cnt() == 0) return std::nullopt;
    return best;
}

void find_optimal_pairing(Workspace& ws, Pla& pla, int strategy) {
    CostArray cost = find_pairing_cost(ws, pla, strategy);
    int n = static_cast<int>(cost.size());
    if (ws.settings.summary) {
        char cell[16];
        ws.out << "    ";
        for (int j = 0; j < n; ++j) {
            std::snprintf(cell, sizeof cell, "%3d ", j);
            ws.out << cell;
        }
        ws.out << '\n';
        for (int i = 0; i < n; ++i) {
            std::snprintf(cell, sizeof cell, "%3d ", i);
            ws.out << cell;
            for (int j = 0; j < n; ++j) {
                std::snprintf(cell, sizeof cell, "%3d ", cost[U(i)][U(j)]);
                ws.out << cell;
            }
            ws.out << '\n';
        }
    }
    std::optional<Pair> pair;
    // The full search grows fast: 14 inputs have 135135 pairings, 15 already 2027025, so larger
    // inputs use the greedy choice.
    if (n > 14) {
        Pair greedy;
        (void)greedy_best_cost(cost, greedy);
        if (greedy.cnt() > 0) pair = std::move(greedy);
    } else {
        pair = pair_best_cost(ws, cost);
    }
    // With no pairing found, the PLA and the geometry are as they were on entry.
    if (!pair) return;
    ws.out << "# ";
    print_pair(ws.out, *pair);
    pla.pair = std::move(pair);
    set_pair(ws, pla);
    Context& ctx = ws.ctx;
    bool exact = ws.ctx.sw.mincov_exact;
    pla.F = exact ? minimize_exact(ctx, pla.F, pla.D, pla.R) : minimize_heuristic(ctx, pla.F, pla.D, pla.R);
    if (ws.settings.summary)
        ws.out << (exact ? "EXACT     " : "HEURISTIC ") << print_cost(ws.g(), pla.F) << '\n';
}

void pair_all(Workspace& ws, Pla& pla, int strategy) {
    struct Best {
        // One more than the current count, so a pairing that merely keeps the number of cubes is
        // accepted. Later ones must be strictly smaller to replace it.
        int cost;
        std::optional<Pair> pair;
        std::optional<Set> phase;
        SetFamily F, D, R;
    } best{pla.F.Count() + 1, std::nullopt, std::nullopt, {}, {}, {}};
    const Geometry g = ws.g();
    int n = g.num_binary_vars;
    Pair pair;
    std::vector<char> candidate(U(n), 1);
    generate_all_pairs(pair, n, candidate, [&](const Pair& p) {
        Pla trial = pla;
        trial.pair = p;
        set_pair1(ws, trial, false);
        if (ws.settings.summary) print_pair(ws.out, p);
        Context& ctx = ws.ctx;
        if (strategy == 0) {
            trial.F = minimize_heuristic(ctx, trial.F, trial.D, trial.R);
            if (ws.settings.summary) ws.out << "HEURISTIC " << print_cost(ws.g(), trial.F) << '\n';
        } else if (strategy == 1) {
            trial.F = minimize_exact(ctx, trial.F, trial.D, trial.R);
            if (ws.settings.summary) ws.out << "EXACT     " << print_cost(ws.g(), trial.F) << '\n';
        } else {
            phase_assignment(ws, trial, 0, 0);
            if (ws.settings.summary) {
                ws.out << "OPO       " << print_cost(ws.g(), trial.F) << '\n';
                ws.out << "# phase is " << fmt_cube(ws.g(), *trial.phase, kMapPlain) << '\n';
            }
        }
        if (trial.F.Count() < best.cost) {
            // A braced list is evaluated from left to right, so the count is read before F is
            // moved away.
            best = {trial.F.Count(),   p, trial.phase, std::move(trial.F), std::move(trial.D),
                    std::move(trial.R)};
        }
        ws.ctx.g = g;
    });
    if (!best.pair) return;
    pla.pair = best.pair;
    // Called for the geometry and the labels, which the trials did not keep. It also rewrites the
    // covers, so the stored ones, already in paired columns, must be assigned after it.
    set_pair(ws, pla);
    ws.out << "# ";
    print_pair(ws.out, *pla.pair);
    pla.phase = std::move(best.phase);
    pla.F = std::move(best.F);
    pla.D = std::move(best.D);
    pla.R = std::move(best.R);
}

}  // namespace orvex::reducer::pla
