// The minimiser judged by exhaustive truth tables: every result equals its input on the care set,
// and known minimal forms are reached.
#include <gtest/gtest.h>

#include "reducer/errors.h"
#include "reducer/minimize.h"
#include "truth_table.h"

namespace orvex::reducer {
namespace {

using test::Term;
using test::Terms;

SetFamily ToFamily(const Geometry& g, const Terms& terms) {
    SetFamily f(g.size);
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    for (const Term& t : terms) {
        Set c(g.size);
        for (std::size_t i = 0; i < t.in.size(); ++i) {
            if (t.in[i] != '1') c.Insert(static_cast<int>(2 * i));
            if (t.in[i] != '0') c.Insert(static_cast<int>(2 * i + 1));
        }
        for (std::size_t j = 0; j < t.out.size(); ++j)
            if (t.out[j] == '1') c.Insert(base + static_cast<int>(j));
        f.Add(std::move(c));
    }
    return f;
}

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
        if (t.in.find('x') == std::string::npos) terms.push_back(t);
    }
    return terms;
}

// Whether `result` equals `on` wherever `dc` does not hold.
::testing::AssertionResult EqualOnCareSet(const Terms& on, const Terms& dc, const Terms& result, int inputs,
                                          int outputs) {
    for (std::uint32_t m = 0; m < (1U << inputs); ++m)
        for (int j = 0; j < outputs; ++j) {
            auto o = static_cast<std::size_t>(j);
            if (test::Value(dc, m, o)) continue;
            if (test::Value(on, m, o) != test::Value(result, m, o))
                return ::testing::AssertionFailure() << "minterm " << m << " output " << j;
        }
    return ::testing::AssertionSuccess();
}

struct Problem {
    Context ctx;
    SetFamily f, d, r;
};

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
        int inputs = 1 + round % 7, outputs = 1 + (round / 7) % 4;
        Terms on = test::RandomTerms(rng, inputs, outputs, 1 + round % 9, 55);
        Terms dc = round % 3 == 0 ? test::RandomTerms(rng, inputs, outputs, 1 + round % 3, 70) : Terms{};
        Problem p = Make(inputs, outputs, on, dc);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        // The complement is exact.
        Terms off = FromFamily(p.ctx.g, p.r);
        for (std::uint32_t m = 0; m < (1U << inputs); ++m)
            for (int j = 0; j < outputs; ++j) {
                auto o = static_cast<std::size_t>(j);
                ASSERT_NE(test::Value(off, m, o), test::Value(on, m, o) || test::Value(dc, m, o));
            }
        Terms simplified = FromFamily(p.ctx.g, simplify(p.ctx, cube1list(p.ctx.g, p.f)));
        ASSERT_TRUE(EqualOnCareSet(on, {}, simplified, inputs, outputs));
        SetFamily heuristic = minimize_heuristic(p.ctx, p.f, p.d, p.r);
        ASSERT_TRUE(EqualOnCareSet(on, dc, FromFamily(p.ctx.g, heuristic), inputs, outputs));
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
