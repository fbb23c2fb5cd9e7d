// Pairing and symbolic mapping judged by decoding: every point of the old space, carried into the
// new one by the rule of the rewrite, must give the function of the truth table.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include "evaluator.h"
#include "reducer/pla/hack.h"
#include "reducer/pla/pair.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {
namespace {

using test::Space;
using test::Table;

using test::Fixture;

// The table as a PLA text of minterms with .ilb, of type fdr, so nothing is left unspecified.
std::string TableText(const Space& space, const Table& t, const std::string& extra) {
    // The last entry of sizes counts the outputs, so {2, 2, 2, 1} stands for three binary inputs
    // and one output.
    int inputs = static_cast<int>(space.sizes.size()) - 1;
    std::string text =
        ".type fdr\n.i " + std::to_string(inputs) + "\n.o " + std::to_string(space.sizes.back()) + "\n.ilb";
    for (int i = 0; i < inputs; ++i)
        text += " " + std::string(1, static_cast<char>('a' + i));
    // The extra directives go between the .ilb line and the rows, because .symbolic names the
    // inputs by the letters given there.
    text += "\n" + extra;
    // k counts the points in ForEachInput's order, which is also the order of the table's rows.
    // Decodes walks the two side by side in the same way.
    std::size_t k = 0;
    space.ForEachInput([&](const std::vector<int>& in) {
        for (int v : in)
            text += static_cast<char>('0' + v);
        text += ' ';
        // An entry of 0, 1 or 2 picks its character from the string, so a don't care, held as 2,
        // is written '-'.
        for (int j : t[k])
            text += "01-"[j];
        text += '\n';
        ++k;
    });
    return text + ".e\n";
}

// Checks the rewritten cover at every old point; `carry` gives the point in the new space.
::testing::AssertionResult Decodes(const Space& oldSpace, const Table& t, const Space& newSpace,
                                   const SetFamily& f,
                                   const std::function<std::vector<int>(const std::vector<int>&)>& carry,
                                   const std::vector<char>& positive = {}) {
    std::size_t k = 0;
    // Keeps the first difference. Once it is set the inner loop does no more work, although
    // ForEachInput still runs through the remaining points.
    std::string fault;
    oldSpace.ForEachInput([&](const std::vector<int>& in) {
        std::vector<int> at = carry(in);
        for (std::size_t j = 0; j < t[k].size() && fault.empty(); ++j) {
            int want = t[k][j];
            if (want == 2) continue;
            bool holds = test::Holds(newSpace, f, at, static_cast<int>(j));
            // An empty `positive` means that no output is inverted. A zero at j says that the
            // cover holds the complement of output j: a wanted 1 then makes the right side below
            // false, so the cover must not hold at that point.
            bool inverted = !positive.empty() && !positive[j];
            if (holds != ((want == 1) != inverted))
                fault = "point " + std::to_string(k) + " output " + std::to_string(j);
        }
        ++k;
    });
    if (fault.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs at " << fault;
}

// The part sizes of a geometry already have the layout of a Space, inputs first and outputs last,
// so a rewritten cover can be evaluated in its own space.
Space SpaceOf(const Geometry& g) {
    return Space{g.part_size};
}

// The point of a paired space: unpaired inputs in order, then each pair's part (3 for 0 0 down
// to 0 for 1 1).
std::vector<int> CarryPaired(const Pair& pair, int inputs, const std::vector<int>& in) {
    // The pair's variable numbers count from 1, hence the - 1 wherever they serve as an index.
    std::vector<char> paired(static_cast<std::size_t>(inputs), 0);
    for (int k = 0; k < pair.cnt(); ++k)
        paired[static_cast<std::size_t>(pair.var1[k] - 1)] =
            paired[static_cast<std::size_t>(pair.var2[k] - 1)] = 1;
    std::vector<int> at;
    for (int i = 0; i < inputs; ++i)
        if (!paired[static_cast<std::size_t>(i)]) at.push_back(in[static_cast<std::size_t>(i)]);
    // The first member of a pair weighs 2 and the second 1: inputs 1 0 give 3 - 2 - 0 = 1, inputs
    // 0 1 give 3 - 0 - 1 = 2. Swapping the members would therefore swap parts 1 and 2, and the
    // parts follow the order in which the pairs are listed.
    for (int k = 0; k < pair.cnt(); ++k)
        at.push_back(3 - 2 * in[static_cast<std::size_t>(pair.var1[k] - 1)] -
                     in[static_cast<std::size_t>(pair.var2[k] - 1)]);
    return at;
}

TEST(Pairing, AppliedPairingsKeepTheFunction) {
    const Space space{{2, 2, 2, 2, 2}};
    std::mt19937 rng(3);
    // The first list is var1 and the second var2. The three cases are a single pair, two pairs
    // that use up all four inputs and are not listed in input order, and a pair whose first member
    // has the higher number.
    const Pair pairings[] = {{{1}, {3}}, {{2, 1}, {4, 3}}, {{4}, {1}}};
    for (const Pair& p : pairings) {
        Table t = test::RandomTable(rng, space, 15);
        Fixture x;
        test::Read r = test::ReadText(x.ws, TableText(space, t, ""), kOnSet);
        ASSERT_EQ(r.result, 1);
        r.pla.pair = p;
        set_pair(x.ws, r.pla);
        const Geometry& g = x.ws.g();
        // A pair takes away two binary variables and adds one of four parts. With one pair 4
        // binary variables become 2 and the 5 variables, outputs included, become 4; with two
        // pairs no binary variable is left.
        EXPECT_EQ(g.num_binary_vars, 4 - 2 * p.cnt());
        EXPECT_EQ(g.num_vars, 5 - p.cnt());
        auto carry = [&](const std::vector<int>& in) { return CarryPaired(p, 4, in); };
        EXPECT_TRUE(Decodes(space, t, SpaceOf(g), r.pla.F, carry));
        // The OFF-set is judged against the complement of the table. Its don't cares stay 2 and
        // are skipped by Decodes, so they are left to the check of D.
        Table off = t, dc = t;
        for (auto& row : off)
            for (int& v : row)
                v = v == 2 ? 2 : 1 - v;
        EXPECT_TRUE(Decodes(space, off, SpaceOf(g), r.pla.R, carry));
        // Here the don't cares become 1 and everything else 0. No entry is 2 any more, so D must
        // hold at the don't care points and nowhere else.
        for (auto& row : dc)
            for (int& v : row)
                v = v == 2 ? 1 : 0;
        EXPECT_TRUE(Decodes(space, dc, SpaceOf(g), r.pla.D, carry));
    }
}

TEST(Pairing, PartsAndLabelsOfAPairedVariable) {
    Fixture x;
    test::Read r = test::ReadText(x.ws, ".i 3\n.o 1\n.ilb a b c\n10- 1\n-01 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    Pair p{{1}, {2}};
    // pairvar leaves the three binary variables in place at parts 0 to 5 and puts the four parts
    // of the pair after them, which is why the loop reads from part 6.
    SetFamily paired = pairvar(x.ws.g(), r.pla.F, p);
    // 1 0 sets only part 1 (a1 b0); don't care, 0 sets parts 3 and 1.
    std::string first, second;
    for (int i = 0; i < 4; ++i) {
        first += paired[0].Test(6 + i) ? '1' : '0';
        second += paired[1].Test(6 + i) ? '1' : '0';
    }
    EXPECT_EQ(first, "0100");
    EXPECT_EQ(second, "0101");

    r.pla.pair = p;
    // Unlike pairvar alone, set_pair also drops a and b as variables of their own, so the labels
    // begin with the two parts of c.
    set_pair(x.ws, r.pla);
    std::vector<std::string> labels;
    for (const std::string& l : r.pla.label)
        labels.push_back(l.empty() ? "?" : l);
    // The label of a pair's part is the sum that is false at just that part's point. Part 0 stands
    // for 1 1, where a.bar+b.bar is false; part 3 stands for 0 0, where a+b is false.
    EXPECT_EQ(labels,
              (std::vector<std::string>{"c.bar", "c", "a.bar+b.bar", "a.bar+b", "a+b.bar", "a+b", "v3.0"}));
}

TEST(Pairing, EveryPairingIsTriedOnce) {
    // Four inputs can be split into pairs in 3 ways. With five, one of 5 inputs stays out and the
    // other four again give 3 ways, so 15. A single input still gets one call, with an empty
    // pairing.
    for (auto [n, expected] : {std::pair{5, 15}, std::pair{4, 3}, std::pair{3, 3}, std::pair{1, 1}}) {
        Pair pair;
        std::vector<char> candidate(static_cast<std::size_t>(n), 1);
        std::set<std::vector<std::pair<int, int>>> seen;
        int calls = 0;
        generate_all_pairs(pair, n, candidate, [&](const Pair& p) {
            ++calls;
            std::vector<std::pair<int, int>> key;
            std::set<int> used;
            for (int k = 0; k < p.cnt(); ++k) {
                key.emplace_back(p.var1[k], p.var2[k]);
                // insert reports false for a number that is already there, so an input that occurs
                // twice within one pairing is caught here.
                EXPECT_TRUE(used.insert(p.var1[k]).second && used.insert(p.var2[k]).second);
            }
            // The division rounds down: five inputs give two pairs and leave one input unpaired.
            EXPECT_EQ(p.cnt(), n / 2);
            seen.insert(key);
        });
        EXPECT_EQ(calls, expected) << n << " inputs";
        EXPECT_EQ(static_cast<int>(seen.size()), expected);
    }
}

TEST(Pairing, SearchedPairingsKeepTheFunction) {
    const Space space{{2, 2, 2, 2, 2}};
    std::mt19937 rng(5);
    for (int strategy = 0; strategy < 3; ++strategy) {
        Table t = test::RandomTable(rng, space, 10);
        for (bool all : {false, true}) {
            SCOPED_TRACE("strategy " + std::to_string(strategy) + (all ? " pair_all" : " optimal"));
            // Both searches get the same table, but a fixture of their own, since a pairing
            // rewrites the geometry in the workspace.
            Fixture x;
            test::Read r = test::ReadText(x.ws, TableText(space, t, ""), kOnSet);
            ASSERT_EQ(r.result, 1);
            if (all)
                pair_all(x.ws, r.pla, strategy);
            else
                find_optimal_pairing(x.ws, r.pla, strategy);
            if (!r.pla.pair) continue;  // no pairing gained anything: nothing changed
            EXPECT_EQ(x.out.str().rfind("# pair is", 0), 0U) << x.out.str();
            const Geometry& g = x.ws.g();
            // A search may also have chosen phases. The flags stay positive when it did not;
            // otherwise they are read from the phase set, where the outputs start at the first
            // part of the output variable.
            std::vector<char> positive(2, 1);
            if (r.pla.phase)
                for (int j = 0; j < 2; ++j)
                    positive[static_cast<std::size_t>(j)] = r.pla.phase->Test(g.first_part[g.output] + j);
            auto carry = [&](const std::vector<int>& in) { return CarryPaired(*r.pla.pair, 4, in); };
            EXPECT_TRUE(Decodes(space, t, SpaceOf(g), r.pla.F, carry, positive));
        }
    }
}

TEST(Pairing, NoGainLeavesThePlaAlone) {
    // With negative costs throughout, pairing gains nothing, so the greedy search must return 0
    // and an empty pairing and the full search no pairing at all. A single variable has no partner
    // and ends the same way.
    CostArray negative(4, std::vector<int>(4, -2));
    Pair greedy;
    EXPECT_EQ(greedy_best_cost(negative, greedy), 0);
    EXPECT_EQ(greedy.cnt(), 0);
    Fixture x;
    EXPECT_FALSE(pair_best_cost(x.ws, negative).has_value());
    EXPECT_FALSE(pair_best_cost(x.ws, CostArray(1, std::vector<int>(1, 0))).has_value());

    // Entry [i][j] with i < j is the gain of pairing inputs i + 1 and j + 1. The greatest is 5 for
    // inputs 1 and 3, which leaves 2 and 4 with a gain of 4, together 9. The other splits give 1 +
    // 2 and 0 + 0.
    CostArray cost{{0, 1, 5, 0}, {0, 0, 0, 4}, {0, 0, 0, 2}, {0, 0, 0, 0}};
    EXPECT_EQ(greedy_best_cost(cost, greedy), 9);
    EXPECT_EQ(greedy.var1, (std::vector<int>{1, 2}));
    EXPECT_EQ(greedy.var2, (std::vector<int>{3, 4}));
    std::optional<Pair> best = pair_best_cost(x.ws, cost);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->var1, (std::vector<int>{1, 2}));
}

TEST(SymbolicMapping, InputsBecomeOneVariable) {
    const Space space{{2, 2, 2, 1}};
    std::mt19937 rng(9);
    for (int round = 0; round < 3; ++round) {
        Table t = test::RandomTable(rng, space, 10);
        Fixture x;
        test::Read r = test::ReadText(x.ws, TableText(space, t, ".symbolic a b ; A B C D ;\n"), kOnSet);
        ASSERT_EQ(r.result, 1);
        const Geometry& g = x.ws.g();
        // a and b are gone, c moves to the front, and the new variable has one part for each of
        // the four values of a b. Its labels therefore sit at 2 to 5, after the two parts of c.
        ASSERT_EQ(g.part_size, (std::vector<int>{2, 4, 1}));
        EXPECT_EQ(r.pla.label[2], "A");
        EXPECT_EQ(r.pla.label[5], "D");
        EXPECT_EQ(r.pla.label[1], "c");
        // The input named first in .symbolic is the high bit: a b = 1 0 becomes value 2, labelled
        // C.
        auto carry = [](const std::vector<int>& in) { return std::vector<int>{in[2], 2 * in[0] + in[1]}; };
        EXPECT_TRUE(Decodes(space, t, SpaceOf(g), r.pla.F, carry));
    }

    Fixture x;
    test::Read r = test::ReadText(x.ws, ".i 3\n.o 1\n.ilb a b c\n.symbolic c a b ; P Q ;\n1-0 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    // c a b = 0 1 -: values 2 and 3; the labels run out after Q.
    std::string values;
    // The three inputs all went into the symbolic variable, so its eight values start at part 0.
    for (int i = 0; i < 8; ++i)
        values += r.pla.F[0].Test(i) ? '1' : '0';
    EXPECT_EQ(values, "00110000");
    std::vector<std::string> labels;
    for (int i = 0; i < 8; ++i)
        labels.push_back(r.pla.label[static_cast<std::size_t>(i)]);
    EXPECT_EQ(labels, (std::vector<std::string>{"P", "Q", "X2", "X3", "X4", "X5", "X6", "X7"}));
}

TEST(SymbolicMapping, OutputsBecomeOneHot) {
    const Space space{{2, 2, 2, 3}};
    std::mt19937 rng(13);
    for (int round = 0; round < 4; ++round) {
        Table t = test::RandomTable(rng, space, round < 2 ? 0 : 20);
        t[0] = {0, 0, 0};  // a point where no output is on: the code 00 must hold there too
        t[1] = {1, 2, 0};  // p keeps its minterm where q is don't care
        Fixture x;
        test::Read r =
            test::ReadText(x.ws, TableText(space, t, ".ob p q s\n.symbolic-output q s ; C0 C1 C2 C3 ;\n"));
        ASSERT_EQ(r.result, 1);
        const Geometry& g = x.ws.g();
        // q and s give way to four value columns, one for each code, and p follows them: 4 + 1 = 5
        // outputs. The inputs fill parts 0 to 5, so C0 is label 6 and p label 10.
        ASSERT_EQ(g.part_size, (std::vector<int>{2, 2, 2, 5}));
        EXPECT_EQ(r.pla.label[6], "C0");
        EXPECT_EQ(r.pla.label[10], "p");
        // Decoded: the value column of q s is on, the others off, p as it was.
        Table want;
        // A row p q s = 1 0 1 has the code 2 * 0 + 1 = 1 and becomes 0 1 0 0 1. A don't care in q
        // or s leaves the code open, but p must still be right.
        for (const auto& row : t) {
            std::vector<int> w(5, 0);
            if (row[1] == 2 || row[2] == 2)
                std::fill(w.begin(), w.begin() + 4, 2);  // any code will do
            else
                w[static_cast<std::size_t>(2 * row[1] + row[2])] = 1;
            w[4] = row[0];
            want.push_back(w);
        }
        EXPECT_TRUE(Decodes(space, want, SpaceOf(g), r.pla.F, [](const std::vector<int>& in) { return in; }));
    }
}

TEST(SymbolicMapping, ADontCareInputBecomesTheDcSet) {
    Fixture x;
    // x&a # !x&a: the function does not depend on x and keeps a.
    test::Read same = test::ReadText(x.ws, ".i 2\n.o 1\n.ilb DONT_CARE_X a\n11 1\n01 1\n.e\n");
    ASSERT_EQ(same.result, 1);
    // The function is compared with the don't care input at 0 and at 1. Here the two agree, so no
    // don't care arises and the input simply disappears, leaving one binary variable.
    map_dcset(x.ws, same.pla);
    const Space two{{2, 1}};
    EXPECT_EQ(x.ws.g().num_binary_vars, 1);
    EXPECT_TRUE(test::Realises(two, Table{{0}, {1}}, same.pla.F));
    EXPECT_TRUE(same.pla.D.Empty());
    EXPECT_TRUE(test::Realises(two, Table{{1}, {0}}, same.pla.R));

    Fixture y;
    // x&a | b: differs where a&!b, which becomes don't care; b stays.
    test::Read r = test::ReadText(y.ws, ".i 3\n.o 1\n.ilb a DONTCARE b\n.phase 1\n11- 1\n--1 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    map_dcset(y.ws, r.pla);
    const Space space{{2, 2, 1}};  // a, b
    EXPECT_EQ(r.pla.label[2], "b.bar");
    // The rows run with the first input changing fastest: a b = 0 0, 1 0, 0 1, 1 1. The second row
    // is a&!b, the point that turned into a don't care; the tables for D and R below use the same
    // order.
    EXPECT_TRUE(test::Realises(space, Table{{0}, {2}, {1}, {1}}, r.pla.F));
    EXPECT_TRUE(test::Realises(space, Table{{0}, {1}, {0}, {0}}, r.pla.D));
    EXPECT_TRUE(test::Realises(space, Table{{1}, {0}, {0}, {0}}, r.pla.R));
    ASSERT_TRUE(r.pla.phase);
    // The phase set has to shrink with the geometry: the output was part 6 behind three inputs and
    // is part 4 behind two.
    EXPECT_TRUE(r.pla.phase->Test(4));
}

TEST(SymbolicMapping, StateTableIsSplit) {
    Fixture x;
    test::Read r = test::ReadText(x.ws, ".mv 3 1 2 3\n1 11 101\n0 10 010\n.e\n");
    ASSERT_EQ(r.result, 1);
    disassemble_fsm(x.ws, r.pla);
    // The last variable, of size 3, is split into a next state as large as the present state, 2,
    // and the 1 output left over.
    EXPECT_EQ(x.ws.g().part_size, (std::vector<int>{2, 2, 2, 1}));
    // The first row sets a next-state bit and the output, the second just a next-state bit: 2 + 1
    // = 3 cubes.
    EXPECT_EQ(r.pla.F.Count(), 3);

    Fixture y;
    test::Read three = test::ReadText(y.ws, ".mv 4 1 2 2 3\n1 11 10 101\n.e\n");
    ASSERT_EQ(three.result, 1);
    // A try block instead of EXPECT_THROW, because both the text of the exception and the hint on
    // the error stream are compared. Reaching ADD_FAILURE means that nothing was thrown.
    try {
        disassemble_fsm(y.ws, three.pla);
        ADD_FAILURE() << "three multiple-valued variables were taken";
    } catch (const FatalError& e) {
        EXPECT_EQ(e.message, "disassemble_pla: need two multiple-valued variables\n");
        EXPECT_EQ(y.err.str(),
                  "use .symbolic and .symbolic-output to specify\nthe present state and next state field "
                  "information\n");
    }
}

}  // namespace
}  // namespace orvex::reducer::pla
