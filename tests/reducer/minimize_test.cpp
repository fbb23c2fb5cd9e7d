// The minimiser judged by exhaustive truth tables: every result equals its input on the care set,
// and known minimal forms are reached.
#include <gtest/gtest.h>

#include <bit>
#include <functional>

#include "reducer/errors.h"
#include "reducer/minimize.h"
#include "truth_table.h"

namespace orvex::reducer {
namespace {

using test::Term;
using test::Terms;

// Input i owns elements 2i (may be 0) and 2i+1 (may be 1), and output j owns base + j. The inputs
// "1-" thus become elements 1, 2 and 3. FromFamily reads the same layout back, so the two must
// change together.
SetFamily ToFamily(const Geometry& g, const Terms& terms) {
    SetFamily f(g.size);
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    for (const Term& t : terms) {
        Set c(g.size);
        for (std::size_t i = 0; i < t.in.size(); ++i) {
            // Each test excludes one value, so '-' passes both and inserts both elements, which
            // leaves the input free.
            if (t.in[i] != '1') c.Insert(static_cast<int>(2 * i));
            if (t.in[i] != '0') c.Insert(static_cast<int>(2 * i + 1));
        }
        // A term with no '1' among its outputs is still added, as a cube with an empty output
        // part.
        for (std::size_t j = 0; j < t.out.size(); ++j)
            if (t.out[j] == '1') c.Insert(base + static_cast<int>(j));
        f.Add(std::move(c));
    }
    return f;
}

// The inverse of ToFamily, used to judge covers by truth table. The list can be shorter than the
// family, because cubes that hold nowhere are dropped.
Terms FromFamily(const Geometry& g, const SetFamily& f) {
    Terms terms;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    int outputs = g.part_size[static_cast<std::size_t>(g.output)];
    for (const Set& c : f) {
        Term t;
        for (int i = 0; i < g.num_binary_vars; ++i) {
            bool zero = c.Test(2 * i), one = c.Test(2 * i + 1);
            if (!zero && !one)
                t.in += 'x';  // an empty cube: holds nowhere
            else
                t.in += zero && one ? '-' : (one ? '1' : '0');
        }
        for (int j = 0; j < outputs; ++j)
            t.out += c.Test(base + j) ? '1' : '0';
        // One input that allows neither value empties the whole product, so a single 'x' is enough
        // to leave the cube out.
        if (t.in.find('x') == std::string::npos) terms.push_back(t);
    }
    return terms;
}

// Whether `result` equals `on` wherever `dc` does not hold.
::testing::AssertionResult EqualOnCareSet(const Terms& on, const Terms& dc, const Terms& result, int inputs,
                                          int outputs) {
    // Tries each of the 2^inputs points for each output and reports the first difference. The
    // shift needs inputs below 32, and the time doubles with each input, which is why the random
    // tests stay at ten or fewer.
    for (std::uint32_t m = 0; m < (1U << inputs); ++m)
        for (int j = 0; j < outputs; ++j) {
            auto o = static_cast<std::size_t>(j);
            // The don't-care set wins where it overlaps `on`: such a point may come out either
            // way.
            if (test::Value(dc, m, o)) continue;
            if (test::Value(on, m, o) != test::Value(result, m, o))
                return ::testing::AssertionFailure() << "minterm " << m << " output " << j;
        }
    return ::testing::AssertionSuccess();
}

// One minimisation task: f is the ON-set, d the don't-care set and r the OFF-set, all laid out by
// ctx.g.
struct Problem {
    Context ctx;
    SetFamily f, d, r;
};

// The geometry has to be set first, since the conversions and the complement read it. r is the
// complement of f and d together, so a don't-care point never counts as OFF, and each point of
// each output lies in r or in one of the other two.
Problem Make(int inputs, int outputs, const Terms& on, const Terms& dc) {
    Problem p;
    p.ctx.g = Geometry::ForGroup(inputs, outputs);
    p.f = ToFamily(p.ctx.g, on);
    p.d = ToFamily(p.ctx.g, dc);
    SetFamily both = Join(p.f, p.d);
    p.r = complement(p.ctx, cube1list(p.ctx.g, both));
    return p;
}

TEST(Minimize, RandomCoversStayEqualOnTheCareSet) {
    std::mt19937 rng(1234);
    for (int round = 0; round < 300; ++round) {
        // The two moduli walk through each pairing of 1 to 7 inputs with 1 to 4 outputs. Round 10
        // gives 1 + 3 = 4 inputs and 1 + 1 = 2 outputs.
        int inputs = 1 + round % 7, outputs = 1 + (round / 7) % 4;
        Terms on = test::RandomTerms(rng, inputs, outputs, 1 + round % 9, 55);
        // Two rounds out of three have no don't-cares, so the result must then equal the input at
        // each point.
        Terms dc = round % 3 == 0 ? test::RandomTerms(rng, inputs, outputs, 1 + round % 3, 70) : Terms{};
        Problem p = Make(inputs, outputs, on, dc);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // The complement is exact.
        Terms off = FromFamily(p.ctx.g, p.r);
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                // Unequal truth values rule out both faults at once: a point in both sets, and a
                // point in neither.
                ASSERT_NE(test::Value(off, m, o), test::Value(on, m, o) || test::Value(dc, m, o));
            }
        // simplify is given f alone and knows no don't-cares, so it is compared with an empty dc
        // and gets no freedom.
        Terms simplified = FromFamily(p.ctx.g, simplify(p.ctx, cube1list(p.ctx.g, p.f)));
        ASSERT_TRUE(EqualOnCareSet(on, {}, simplified, inputs, outputs));
        SetFamily heuristic = minimize_heuristic(p.ctx, p.f, p.d, p.r);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, heuristic), inputs, outputs));
        // The switch lives in the context shared by the whole round, so it is put back before the
        // next minimiser runs.
        p.ctx.sw.use_super_gasp = true;
        SetFamily super = minimize_heuristic(p.ctx, p.f, p.d, p.r);
        p.ctx.sw.use_super_gasp = false;
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, super), inputs, outputs));
        PhasedCover both = so_both_minimize(p.ctx, p.f, p.d, p.r);
        Terms bothTerms = FromFamily(p.ctx.g, both.f);
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                if (test::Value(dc, m, o)) continue;
                // A zero in positive[o] means the cover describes the complement of output o. If
                // the cover is then false at a point, false == false gives true, and the ON-set
                // must hold there.
                ASSERT_EQ(test::Value(bothTerms, m, o) == (both.positive[o] != 0), test::Value(on, m, o));
            }
        SetFamily sized = size_sort(p.f);
        // Neighbours may tie, but a cube never follows a smaller one. Starting at 1 also leaves a
        // family of one cube or none unchecked.
        for (int k = 1; k < sized.Count(); ++k)
            ASSERT_GE(sized[k - 1].Count(), sized[k].Count());
        SetFamily shuffled = random_order(p.f);
        // The order itself is not checked, only that the shuffled family still describes the same
        // function.
        ASSERT_TRUE(EqualOnCareSet(on, {}, FromFamily(p.ctx.g, shuffled), inputs, outputs));
        SetFamily single = so_minimize(p.ctx, p.f, p.d, p.r);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, single), inputs, outputs));
        // The phase assignment realises each output either way; evaluate it in its phase.
        PhasedCover phased = phase_assignment(p.ctx, p.f, p.d, p.r, 0);
        Terms result = FromFamily(p.ctx.g, phased.f);
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                if (test::Value(dc, m, o)) continue;
                bool value = test::Value(result, m, o) == (phased.positive[o] != 0);
                ASSERT_EQ(value, test::Value(on, m, o)) << "phase, minterm " << m << " output " << j;
            }
    }
}

}  // namespace
}  // namespace orvex::reducer

namespace orvex::reducer {
namespace {

// The minterms of a function of `inputs` variables as single-output terms.
Terms Minterms(int inputs, const std::function<bool(std::uint32_t)>& on) {
    // Bit i of m is the character at position i, so the lowest bit comes first: with 3 inputs, m =
    // 6 becomes "011". A function that is nowhere true gives an empty list.
    Terms terms;
    for (std::uint32_t m = 0; m < (1U << inputs); ++m) {
        if (!on(m)) continue;
        Term t;
        for (int i = 0; i < inputs; ++i)
            t.in += (m >> i) & 1U ? '1' : '0';
        t.out = "1";
        terms.push_back(t);
    }
    return terms;
}

int Ones(std::uint32_t m) {
    return std::popcount(m);
}

// Prime: no literal can be dropped without meeting the OFF-set. Irredundant: no term can go.
void ExpectPrimeAndIrredundant(const Terms& on, const Terms& result, int inputs) {
    // Works by spoiling the cover one step at a time and expecting it to stop matching. It means
    // something only for a result that equals `on` to begin with, which the caller checks
    // beforehand, and it handles one output without don't-cares.
    for (std::size_t k = 0; k < result.size(); ++k) {
        for (int i = 0; i < inputs; ++i) {
            if (result[k].in[static_cast<std::size_t>(i)] == '-') continue;
            // A fresh copy for each literal keeps the changes apart; raising two at once could
            // hide that one of them was free to go.
            Terms raised = result;
            raised[k].in[static_cast<std::size_t>(i)] = '-';
            EXPECT_FALSE(EqualOnCareSet(on, {}, raised, inputs, 1)) << "term " << k << " not prime";
        }
        Terms fewer = result;
        fewer.erase(fewer.begin() + static_cast<long>(k));
        EXPECT_FALSE(EqualOnCareSet(on, {}, fewer, inputs, 1)) << "term " << k << " redundant";
    }
}

// Covers of 10 to 39 terms over 8 to 10 inputs, large enough to run phase assignment and
// minimisation one after the other.
TEST(Minimize, LargerRandomCovers) {
    std::mt19937 rng(4321);
    for (int round = 0; round < 60; ++round) {
        int inputs = 8 + round % 3, outputs = 1 + round % 6;
        Terms on = test::RandomTerms(rng, inputs, outputs, 10 + round % 30, 50 + round % 30);
        Terms dc = round % 2 ? test::RandomTerms(rng, inputs, outputs, 1 + round % 5, 60) : Terms{};
        Problem p = Make(inputs, outputs, on, dc);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        SetFamily heuristic = minimize_heuristic(p.ctx, p.f, p.d, p.r);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, heuristic), inputs, outputs));
        // Minimising may leave the number of cubes as it was but must not raise it.
        ASSERT_LE(heuristic.Count(), p.f.Count());
        PhasedCover phased = phase_assignment(p.ctx, p.f, p.d, p.r, outputs / 2);
        // The second pass takes phased.r rather than p.r: where an output was turned to its
        // complement, its ON and OFF points have changed places. The don't-cares are the same in
        // both phases, so p.d still fits.
        SetFamily after = minimize_heuristic(p.ctx, phased.f, p.d, phased.r);
        Terms result = FromFamily(p.ctx.g, after);
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                if (test::Value(dc, m, o)) continue;
                ASSERT_EQ(test::Value(result, m, o) == (phased.positive[o] != 0), test::Value(on, m, o));
            }
        // The last argument of phase_assignment holds that many leading outputs in positive phase.
        // With 6 outputs the first 3 must stay positive and the other 3 may turn.
        for (int j = 0; j < outputs / 2; ++j)
            EXPECT_TRUE(phased.positive[static_cast<std::size_t>(j)]);
    }
}

TEST(Minimize, OutputVariableAcrossWords) {
    std::mt19937 rng(8);
    for (int round = 0; round < 6; ++round) {
        // Two elements per input and one per output give 6 + 60 = 66 in round 0 and 10 + 95 = 105
        // in round 5, so the output part reaches past element 64 in each round.
        int inputs = 3 + round % 3, outputs = 60 + 7 * round;
        Terms on = test::RandomTerms(rng, inputs, outputs, 12, 50);
        Problem p = Make(inputs, outputs, on, {});
        SCOPED_TRACE(::testing::Message() << "round " << round);
        ASSERT_TRUE(EqualOnCareSet(on, {}, FromFamily(p.ctx.g, minimize_heuristic(p.ctx, p.f, p.d, p.r)),
                                   inputs, outputs));
        ASSERT_TRUE(
            EqualOnCareSet(on, {}, FromFamily(p.ctx.g, so_minimize(p.ctx, p.f, p.d, p.r)), inputs, outputs));
    }
}

TEST(Minimize, KnownMinimalForms) {
    struct Case {
        const char* name;
        int inputs;
        std::function<bool(std::uint32_t)> on;
        int terms;
    };
    // The expected counts can be worked out by hand. A majority needs one product per smallest
    // winning group: 3 pairs of 3, 10 triples of 5. The 8 odd points of parity have no neighbours
    // to merge with. Greater-than takes 2t + 1 products for each further bit, so 1, 3, 7.
    const std::vector<Case> cases = {
        {"majority of 3", 3, [](std::uint32_t m) { return Ones(m) >= 2; }, 3},
        {"parity of 4", 4, [](std::uint32_t m) { return Ones(m) % 2 == 1; }, 8},
        {"majority of 5", 5, [](std::uint32_t m) { return Ones(m) >= 3; }, 10},
        {"3-bit greater-than", 6, [](std::uint32_t m) { return (m & 7U) > (m >> 3); }, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Terms on = Minterms(c.inputs, c.on);
        Problem p = Make(c.inputs, 1, on, {});
        Terms result = FromFamily(p.ctx.g, minimize_heuristic(p.ctx, p.f, p.d, p.r));
        EXPECT_TRUE(EqualOnCareSet(on, {}, result, c.inputs, 1));
        EXPECT_EQ(static_cast<int>(result.size()), c.terms);
        ExpectPrimeAndIrredundant(on, result, c.inputs);
    }
}

TEST(Minimize, TwoBitAdderSharesTerms) {
    Terms on;
    for (std::uint32_t m = 0; m < 16; ++m) {
        // The low two bits of m are one operand and the high two the other. For m = 7 that is 3 +
        // 1 = 4, which gives the term "1110" with outputs "001".
        std::uint32_t sum = (m & 3U) + (m >> 2);
        Term t;
        for (int i = 0; i < 4; ++i)
            t.in += (m >> i) & 1U ? '1' : '0';
        for (int j = 0; j < 3; ++j)
            t.out += (sum >> j) & 1U ? '1' : '0';
        // A zero sum sets no output, so its term would add nothing to the ON-set.
        if (sum != 0) on.push_back(t);
    }
    Problem p = Make(4, 3, on, {});
    Terms result = FromFamily(p.ctx.g, minimize_heuristic(p.ctx, p.f, p.d, p.r));
    EXPECT_TRUE(EqualOnCareSet(on, {}, result, 4, 3));
    // Taken one by one, the low sum bit needs 2 products, the next one 6 and the carry 3, which
    // makes 11.
    EXPECT_EQ(result.size(), 11U);
}

TEST(Minimize, RedundantPrimeIsDropped) {
    // a&b # !a&c # b&c: the consensus term b&c goes.
    Terms on = {{"11-", "1"}, {"0-1", "1"}, {"-11", "1"}};
    Problem p = Make(3, 1, on, {});
    // Where b&c holds, a = 1 falls under a&b and a = 0 under !a&c, so dropping it uncovers no
    // point.
    Terms result = FromFamily(p.ctx.g, minimize_heuristic(p.ctx, p.f, p.d, p.r));
    EXPECT_TRUE(EqualOnCareSet(on, {}, result, 3, 1));
    EXPECT_EQ(result.size(), 2U);
}

TEST(Minimize, DontCaresAreUsed) {
    // ON a&b&c, DC a&b&!c: one literal fewer.
    Terms on = {{"111", "1"}}, dc = {{"110", "1"}};
    Problem p = Make(3, 1, on, dc);
    Terms result = FromFamily(p.ctx.g, minimize_heuristic(p.ctx, p.f, p.d, p.r));
    ASSERT_EQ(result.size(), 1U);
    EXPECT_EQ(result[0].in, "11-");
}

TEST(Minimize, TautologyComplementSccAndSharpAgainstTruthTables) {
    std::mt19937 rng(99);
    for (int round = 0; round < 200; ++round) {
        int inputs = 1 + round % 6, outputs = 1 + round % 3;
        Terms on = test::RandomTerms(rng, inputs, outputs, 1 + round % 12, 40);
        Problem p = Make(inputs, outputs, on, {});
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // One uncovered point of one output is enough to clear this, so tautology has to answer
        // for the outputs together.
        bool everywhere = true;
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j)
                everywhere = everywhere && test::Value(on, m, static_cast<std::size_t>(j));
        EXPECT_EQ(tautology(p.ctx, cube1list(p.ctx.g, p.f)), everywhere);
        // The smallest cube holding the complement holds every OFF point, and each of its
        // parts is needed by one.
        Set scc = sccc(p.ctx, cube1list(p.ctx.g, p.f));
        Terms off = FromFamily(p.ctx.g, p.r);
        // The union of the cubes, element by element, is the smallest cube that holds them: 110
        // and 100 give 1-0.
        Set hull(p.ctx.g.size);
        for (const Set& c : p.r)
            hull |= c;
        // With no OFF point the hull has no elements at all, while an empty cube needs just one
        // variable without a value. Comparing the sets could therefore fail on a correct answer.
        if (p.r.Empty()) {
            EXPECT_TRUE(IsEmptyCube(p.ctx.g, scc));
        } else {
            EXPECT_EQ(scc, hull);
        }
        // The sharp of the full cube with F is the complement.
        Terms sharp = FromFamily(p.ctx.g, cb_sharp(p.ctx.g, p.ctx.g.fullset, p.f));
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                // This works because the problem has no don't-cares, so what is outside the ON-set
                // is the OFF-set.
                ASSERT_EQ(test::Value(sharp, m, o), !test::Value(on, m, o));
            }
    }
}

// Each row lists the columns able to meet it, and a cover is a choice of columns that meets each
// row. At most 10 columns means at most 1024 choices, few enough to try them all.
TEST(Minimize, ExactCoverAgainstAllSubsets) {
    std::mt19937 rng(5);
    for (int round = 0; round < 100; ++round) {
        int columns = 3 + round % 8, rows = 2 + round % 9;
        SetFamily table(columns);
        for (int r = 0; r < rows; ++r) {
            Set row(columns);
            // An empty row could be met by no choice of columns, so the draw is repeated until the
            // row has at least one.
            while (row.Empty())
                for (int c = 0; c < columns; ++c)
                    if (rng() % 3 == 0) row.Insert(c);
            table.Add(row);
        }
        // Starts above any possible answer. Taking every column meets each non-empty row, so the
        // search ends at `columns` or fewer.
        int fewest = columns + 1;
        for (std::uint32_t pick = 0; pick < (1U << columns); ++pick) {
            bool meets = true;
            for (const Set& row : table) {
                bool any = false;
                for (int c = 0; c < columns; ++c)
                    any = any || (((pick >> c) & 1U) && row.Test(c));
                meets = meets && any;
            }
            // For the rows {0, 1} and {1, 2}, the pick 010 meets both with one bit set, so the
            // fewest is 1.
            if (meets) fewest = std::min(fewest, std::popcount(pick));
        }
        // The second argument asks for a true minimum, which must match the search. The default
        // must still meet each row but may take more columns.
        Set exact = minimum_cover(table, true), heuristic = minimum_cover(table);
        for (const Set& row : table) {
            EXPECT_FALSE(row.Disjoint(exact));
            EXPECT_FALSE(row.Disjoint(heuristic));
        }
        EXPECT_EQ(exact.Count(), fewest) << "round " << round;
        EXPECT_GE(heuristic.Count(), fewest);
    }
}

TEST(Minimize, ExactMinimisation) {
    std::mt19937 rng(31);
    for (int round = 0; round < 60; ++round) {
        int inputs = 2 + round % 5, outputs = 1 + round % 3;
        Terms on = test::RandomTerms(rng, inputs, outputs, 2 + round % 8, 60);
        Terms dc = round % 3 == 0 ? test::RandomTerms(rng, inputs, outputs, 1, 60) : Terms{};
        Problem p = Make(inputs, outputs, on, dc);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        SetFamily exact = minimize_exact(p.ctx, p.f, p.d, p.r);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, exact), inputs, outputs));
        SetFamily heuristic = minimize_heuristic(p.ctx, p.f, p.d, p.r);
        // The exact result is the yardstick here: the heuristic may tie with it but cannot beat
        // it.
        EXPECT_LE(exact.Count(), heuristic.Count());
        // Without the exact cover the primes are still a cover, if not always the smallest one.
        SetFamily primes = minimize_exact(p.ctx, p.f, p.d, p.r, false);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, primes), inputs, outputs));
        EXPECT_LE(exact.Count(), primes.Count());
    }
    // A cyclic function: every minterm lies in two primes, and the minimum takes three of six.
    Terms cyclic = Minterms(3, [](std::uint32_t m) { return m != 0 && m != 7; });
    Problem p = Make(3, 1, cyclic, {});
    // The products a&!b, b&!c and c&!a cover the six points between them, two points each.
    EXPECT_EQ(minimize_exact(p.ctx, p.f, p.d, p.r).Count(), 3);
}

TEST(Minimize, TautologyOfIndependentComponents) {
    // C # !C # D&E # !D&!E # F&G # !F&!G covers everything through its first component.
    Terms cover = {{"1------", "1"}, {"0------", "1"}, {"-11----", "1"},
                   {"-00----", "1"}, {"---11--", "1"}, {"---00--", "1"}};
    Problem p = Make(7, 1, cover, {});
    EXPECT_TRUE(tautology(p.ctx, cube1list(p.ctx.g, p.f)));
    // The groups share no variable, so a point missed by each of them is missed by the whole
    // cover. With D = 1, E = 0, F = 1 and G = 0 none of the four terms holds.
    Terms gaps = {{"-11----", "1"}, {"-00----", "1"}, {"---11--", "1"}, {"---00--", "1"}};
    Problem q = Make(7, 1, gaps, {});
    EXPECT_FALSE(tautology(q.ctx, cube1list(q.ctx.g, q.f)));
}

}  // namespace
}  // namespace orvex::reducer

#include "reducer/pla.h"

namespace orvex::reducer {
namespace {

TEST(Pla, PhaseExchangesOnAndOffSets) {
    Problem p = Make(2, 2, {{"11", "10"}, {"0-", "01"}}, {});
    // The phase starts as the full set, which leaves both outputs on their ON-sets. Those are a&b
    // for the first and !a for the second.
    Pla pla{p.f, p.d, p.r, "", kOnSet | kOffSet, p.ctx.g.fullset, {}};
    int base = p.ctx.g.first_part[static_cast<std::size_t>(p.ctx.g.output)];
    pla.phase->Erase(base);  // the first output from its OFF-set
    set_phase(p.ctx.g, pla);
    Terms on = FromFamily(p.ctx.g, pla.F);
    for (std::uint32_t m = 0; m < 4; ++m) {
        // The first output is now !(a&b), false at m = 3 alone. The second keeps !a, true where
        // bit 0 is clear, which shows that the exchange touches one output and not its neighbour.
        EXPECT_EQ(test::Value(on, m, 0), m != 3);
        EXPECT_EQ(test::Value(on, m, 1), (m & 1U) == 0);
    }
    // The cost is that of p.f, the cover before the exchange: two cubes, 2 + 1 = 3 input literals
    // from "11" and "0-", and one output each, so 3 + 2 = 5.
    EXPECT_EQ(print_cost(p.ctx.g, p.f), "c=2(0) in=3 out=2 tot=5");
}

}  // namespace
}  // namespace orvex::reducer
