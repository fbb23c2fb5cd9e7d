// Sharp products and cover intersection against truth tables, exact minimisation against a
// brute-force minimum, and the phase strategies against the minima of each output's two phases.
#include <gtest/gtest.h>

#include <sstream>

#include "evaluator.h"
#include "reducer/intersect.h"
#include "reducer/minimize.h"
#include "reducer/phase.h"
#include "reducer/pla/sharp.h"

namespace orvex::reducer::pla {
namespace {

using test::Space;
using test::Table;

// Random cubes: every variable a random non-empty set of its parts.
SetFamily RandomCubes(std::mt19937& rng, const Space& space, int count) {
    // The offset of a variable is the number of its first part, so part p of variable v is at[v] +
    // p.
    std::vector<int> at = space.Offsets();
    SetFamily f(space.Parts());
    for (int k = 0; k < count; ++k) {
        Set c(space.Parts());
        for (std::size_t v = 0; v < space.sizes.size(); ++v) {
            int n = space.sizes[v];
            unsigned pick = 0;
            // Draws again while no part is chosen, because a variable without parts would make the
            // whole cube empty. For n = 3 the mask is 7, so the picks are 1 to 7.
            while (pick == 0)
                pick = static_cast<unsigned>(rng()) & ((1U << n) - 1);
            for (int p = 0; p < n; ++p)
                if (pick & (1U << p)) c.Insert(at[v] + p);
        }
        f.Add(std::move(c));
    }
    return f;
}

// Calls check(a holds, b holds, result holds) at every point and output.
void EveryPoint(const Space& space, const SetFamily& a, const SetFamily& b, const SetFamily& result,
                const std::function<bool(bool, bool)>& want) {
    // ASSERT_EQ returns from the lambda alone: after a difference the remaining outputs of that
    // point are skipped, but the next points are still checked.
    space.ForEachInput([&](const std::vector<int>& in) {
        for (int j = 0; j < space.sizes.back(); ++j)
            ASSERT_EQ(test::Holds(space, result, in, j),
                      want(test::Holds(space, a, in, j), test::Holds(space, b, in, j)));
    });
}

// cdist0 tells whether two cubes meet in all variables, so a single pair for which it holds is an
// overlap. A family of no or one cube passes.
bool PairwiseDisjoint(const Geometry& g, const SetFamily& f) {
    for (int i = 0; i < f.Count(); ++i)
        for (int j = i + 1; j < f.Count(); ++j)
            if (cdist0(g, f[i], f[j])) return false;
    return true;
}

TEST(SharpProducts, AgainstTruthTables) {
    const Space space{{2, 2, 3, 2}};
    // Four variables, of which the first two are binary; the third has three values and the last
    // is the output variable with two parts.
    const Geometry g = Geometry::Setup(4, 2, space.sizes);
    std::ostringstream out, err;
    Workspace ws(out, err);
    // The recursive products take their geometry from the workspace and the others get it as an
    // argument. Both must be the same for the results to be comparable.
    ws.ctx.g = g;
    std::mt19937 rng(21);
    auto aNotB = [](bool a, bool b) { return a && !b; };
    for (int round = 0; round < 30; ++round) {
        // a gets 1 to 4 cubes, so a[0] exists. b gets 0 to 4, so in one round of five nothing is
        // taken away.
        SetFamily a = RandomCubes(rng, space, 1 + round % 4), b = RandomCubes(rng, space, round % 5);
        SCOPED_TRACE("round " + std::to_string(round));
        EveryPoint(space, a, b, cv_sharp(g, a, b), aNotB);
        // ds is judged by its function alone. Being pairwise disjoint is asked of the products of
        // a single cube and of make_disjoint.
        SetFamily ds = cv_dsharp(g, a, b);
        EveryPoint(space, a, b, ds, aNotB);
        EveryPoint(space, a, b, cv_intersect(g, a, b), [](bool x, bool y) { return x && y; });
        SetFamily single = cb_dsharp(g, a[0], b);
        EXPECT_TRUE(PairwiseDisjoint(g, single));
        // a[0] again as a family of one cube, the form in which EveryPoint takes its operands.
        SetFamily one(g.size, 1);
        one.Add(a[0]);
        EveryPoint(space, one, b, single, aNotB);
        // The recursive forms work on the range of b's cubes from 0 to Count() - 1, both ends
        // included, which an empty b does not have.
        if (!b.Empty()) {
            EveryPoint(space, one, b, cb_recur_sharp(ws, a[0], b, 0, b.Count() - 1, 0), aNotB);
            SetFamily rd = cb_recur_dsharp(ws, a[0], b, 0, b.Count() - 1, 0);
            EveryPoint(space, one, b, rd, aNotB);
            EXPECT_TRUE(PairwiseDisjoint(g, rd));
        }
        SetFamily disjoint = make_disjoint(g, a);
        EXPECT_TRUE(PairwiseDisjoint(g, disjoint));
        EveryPoint(space, a, a, disjoint, [](bool x, bool) { return x; });
    }
}

TEST(SharpProducts, TheSmallestCase) {
    const Geometry g = Geometry::Setup(2, 2, {2, 2});
    // Part 1 of each variable stands for the value 1, so `ones` is the cube 1 1, to be taken out
    // of the full space.
    Set full = g.fullset, ones(g.size);
    ones.Insert(1);
    ones.Insert(3);
    std::vector<std::string> s, d;
    // Bit 0 of the index is set by the part for 0, bit 1 by the part for 1: both give 3 and '-',
    // neither gives 0 and '?'.
    auto text = [&](const Set& c) {
        std::string t;
        for (int v = 0; v < 2; ++v)
            t += "?01-"[(c.Test(2 * v) ? 1 : 0) | (c.Test(2 * v + 1) ? 2 : 0)];
        return t;
    };
    for (const Set& c : sharp(g, full, ones))
        s.push_back(text(c));
    for (const Set& c : dsharp(g, full, ones))
        d.push_back(text(c));
    // Both results cover 0 0, 0 1 and 1 0. The plain product's cubes overlap at 0 0, while the
    // disjoint one narrows its second cube to 1 0.
    EXPECT_EQ(s, (std::vector<std::string>{"0-", "-0"}));
    EXPECT_EQ(d, (std::vector<std::string>{"0-", "10"}));
}

// The fewest cubes that cover the table's ON-set and meet no OFF point, by trying them all:
// every cube of inputs and output subset that is an implicant, then a search over the ON points.
int BruteForceMinimum(const Space& space, const Table& t) {
    int inputs = static_cast<int>(space.sizes.size()) - 1, outputs = space.sizes.back();
    std::vector<std::vector<int>> points;
    space.ForEachInput([&](const std::vector<int>& in) { points.push_back(in); });
    struct Cube {
        std::vector<int> in;  // 0, 1 or 2 for both
        unsigned out;
    };
    // Looks at the inputs of point k alone; the callers test the output mask themselves.
    auto holds = [&](const Cube& c, std::size_t k) {
        for (int i = 0; i < inputs; ++i)
            if (c.in[static_cast<std::size_t>(i)] != 2 &&
                c.in[static_cast<std::size_t>(i)] != points[k][static_cast<std::size_t>(i)])
                return false;
        return true;
    };
    std::vector<Cube> implicants;
    int combos = 1;
    for (int i = 0; i < inputs; ++i)
        combos *= 3;
    // The base-3 digits of code, lowest first, are the cube's inputs: with three inputs code 5
    // gives 2, 1, 0, that is free, 1, 0. The range up to 3 to the power of inputs thus yields each
    // input cube once.
    for (int code = 0; code < combos; ++code) {
        Cube c{std::vector<int>(static_cast<std::size_t>(inputs)), 0};
        for (int i = 0, x = code; i < inputs; ++i, x /= 3)
            c.in[static_cast<std::size_t>(i)] = x % 3;
        // The mask runs through the non-empty sets of outputs. A cube is kept unless it holds at a
        // point where one of its outputs is 0; entries of 2 do not stand in the way.
        for (unsigned out = 1; out < (1U << outputs); ++out) {
            c.out = out;
            bool ok = true;
            for (std::size_t k = 0; k < points.size() && ok; ++k)
                for (int j = 0; j < outputs && ok; ++j)
                    if ((out & (1U << j)) && holds(c, k) && t[k][static_cast<std::size_t>(j)] == 0)
                        ok = false;
            if (ok) implicants.push_back(c);
        }
    }
    std::vector<std::pair<std::size_t, int>> on;
    for (std::size_t k = 0; k < points.size(); ++k)
        for (int j = 0; j < outputs; ++j)
            if (t[k][static_cast<std::size_t>(j)] == 1) on.emplace_back(k, j);
    // One cube for each ON point is enough, since a minterm with a single output is an implicant.
    // With no ON point the bound is 0 and the search returns at once.
    int best = static_cast<int>(on.size());
    std::function<void(std::vector<char>&, int)> search = [&](std::vector<char>& covered, int used) {
        // A branch that has already used as many cubes as the best cover cannot improve on it.
        // Without this cut the search would not end in reasonable time.
        if (used >= best) return;
        // Some cube of a complete cover must hold the first uncovered point, so it is enough to
        // branch on the implicants that do, and no minimum is missed.
        std::size_t pick = on.size();
        for (std::size_t m = 0; m < on.size(); ++m)
            if (!covered[m]) {
                pick = m;
                break;
            }
        if (pick == on.size()) {
            best = used;
            return;
        }
        for (const Cube& c : implicants) {
            if (!(c.out & (1U << on[pick].second)) || !holds(c, on[pick].first)) continue;
            // A copy, so that the next implicant tried at this depth starts from the same covered
            // points.
            std::vector<char> next = covered;
            for (std::size_t m = 0; m < on.size(); ++m)
                if ((c.out & (1U << on[m].second)) && holds(c, on[m].first)) next[m] = 1;
            search(next, used + 1);
        }
    };
    std::vector<char> covered(on.size(), 0);
    search(covered, 0);
    return best;
}

TEST(ExactMinimisation, ReachesTheBruteForceMinimum) {
    std::mt19937 rng(17);
    // Sizes include the outputs: three inputs with two outputs, four inputs with one, two inputs
    // with one.
    for (const Space& space : {Space{{2, 2, 2, 2}}, Space{{2, 2, 2, 2, 1}}, Space{{2, 2, 1}}}) {
        int inputs = static_cast<int>(space.sizes.size()) - 1;
        for (int round = 0; round < 12; ++round) {
            Table t = test::RandomTable(rng, space, round % 3 == 0 ? 0 : 25);
            SCOPED_TRACE(std::to_string(inputs) + " inputs, round " + std::to_string(round));
            Context ctx;
            ctx.g = Geometry::ForGroup(inputs, space.sizes.back());
            SetFamily d = test::Minterms(space, t, 2), r = test::Minterms(space, t, 0);
            SetFamily f = minimize_exact(ctx, test::Minterms(space, t, 1), d, r);
            // The count means something only together with this check, as a cover that lost a
            // point could be smaller than the minimum.
            EXPECT_TRUE(test::Realises(space, t, f));
            EXPECT_EQ(f.Count(), BruteForceMinimum(space, t));
        }
    }
}

TEST(ExactMinimisation, CoveringTables) {
    // Rows {0,1} {1,2} {2,3} {3,0} {4}: two columns cover the ring, one more the last row.
    SetFamily table(5);
    for (auto [x, y] : {std::pair{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}}) {
        Set row(5);
        row.Insert(x);
        row.Insert(y);
        table.Add(std::move(row));
    }
    Set chosen = minimum_cover(table, true);
    // Columns 0 and 2 meet the four rows of the ring, as do 1 and 3, and the last row can be met
    // by column 4 alone.
    EXPECT_EQ(chosen.Count(), 3);
    for (const Set& row : table)
        EXPECT_FALSE(row.Disjoint(chosen));
    // A row without columns cannot be met by any choice, which must end in the exception and not
    // in a partial cover.
    SetFamily impossible(2);
    impossible.Add(Set(2));
    EXPECT_THROW((void)minimum_cover(impossible, true), FatalError);
}

TEST(PhaseStrategies, EachOutputTakesItsCheaperPhase) {
    const Space space{{2, 2, 2, 3}};
    std::mt19937 rng(29);
    for (int round = 0; round < 6; ++round) {
        Table t = test::RandomTable(rng, space, round % 2 ? 20 : 0);
        // Gives the three outputs at least one ON point.
        t[0] = {1, 1, 1};
        for (std::size_t k = 1; k < t.size(); ++k)
            t[k][2] = t[k][2] == 2 ? 2 : 1;  // an output almost always on: cheaper from its OFF-set
        // Must follow the loop, which would turn this 0 into a 1. It leaves the third output a
        // single OFF point, so its complement needs just one cube.
        t[3][2] = 0;
        for (int strategy : {int{kOpoRepeated}, int{kOpoExact}, kOpoExact | kOpoNoMakeSparse}) {
            SCOPED_TRACE("strategy " + std::to_string(strategy) + " round " + std::to_string(round));
            std::ostringstream out, err;
            Workspace ws(out, err);
            ws.ctx.g = Geometry::ForGroup(3, 3);
            Pla pla;
            pla.F = test::Minterms(space, t, 1);
            pla.D = test::Minterms(space, t, 2);
            pla.R = test::Minterms(space, t, 0);
            phase_assignment(ws, pla, strategy, 0);
            ASSERT_TRUE(pla.phase);
            std::vector<char> positive = PhaseFlags(ws.g(), pla);
            EXPECT_FALSE(positive[2]);
            // Becomes the table the cover must realise: columns of outputs in negative phase are
            // complemented and don't cares kept.
            Table want = t;
            int sum = 0;
            for (std::size_t j = 0; j < 3; ++j) {
                Table on, off;
                for (auto& row : want) {
                    on.push_back({row[j]});
                    off.push_back({row[j] == 2 ? 2 : 1 - row[j]});
                    if (!positive[j] && row[j] != 2) row[j] = 1 - row[j];
                }
                const Space single{{2, 2, 2, 1}};
                // The cheaper phase of an output is found by minimising it alone. The sum allows
                // for no cubes shared between outputs.
                sum += std::min(BruteForceMinimum(single, on), BruteForceMinimum(single, off));
            }
            EXPECT_TRUE(test::Realises(space, want, pla.F));
            // The exact strategies must reach that sum. The repeated one is held to the right
            // function and to the phase of the third output.
            if (strategy & kOpoExact) {
                EXPECT_EQ(pla.F.Count(), sum);
            }
        }
    }
}

}  // namespace
}  // namespace orvex::reducer::pla
