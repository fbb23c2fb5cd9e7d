// The logic arrays programmed by hand from small equations, with the tests' own account of where
// each fuse lies, and driven through every input combination.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pld/logic/chip.h"

namespace orvex::pld::logic {
namespace {

// Leaving out the flag gives the true literal, so {1} stands for pin 1 and {2, true} for its
// complement.
struct Literal {
    int pin;
    bool negated = false;
};
using Term = std::vector<Literal>;

// Where the fuses of one array lie.
struct ArrayFacts {
    LayoutId layout;
    const char* name;
    int fuses;
    // A row is its AND fuses followed by its OR fuses. With paired sums ten outputs need 20 OR
    // fuses, 44 + 20 = 64; otherwise they need ten, 44 + 10 = 54.
    int rowWidth;
    int andFuses;
    bool pairedSums;  // OR lines 2k enable, 2k + 1 data; else one data line and an enable row
    int enableBase;   // first fuse of the enable rows (32-row parts)
    int polarityBase;
    std::map<int, int> pairOfPin;
    std::map<int, int> outputOfPin;
};

// Numbers the pins by their place in the list, which is what decides the fuse positions. In
// kPins24 pin 13 follows pin 11 and so gets 11, and its pair lies at fuses 22 and 23 of a row.
std::map<int, int> Numbered(std::vector<int> pins) {
    std::map<int, int> m;
    for (int i = 0; i < static_cast<int>(pins.size()); ++i)
        m[pins[i]] = i;
    return m;
}

const std::vector<int> kPins24{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
const std::vector<int> kPins20{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19};

std::vector<ArrayFacts> AllArrays() {
    return {
        {LayoutId::Terv563, "TERV563", 2714, 64, 44, true, 0, 2688, Numbered(kPins24),
         Numbered({23, 22, 21, 20, 19, 18, 17, 16, 15, 14})},
        {LayoutId::Terv561, "TERV561", 2378, 56, 36, true, 0, 2352, Numbered(kPins20),
         Numbered({19, 18, 17, 16, 15, 14, 13, 12, 11, 9})},
        {LayoutId::Terv463, "TERV463", 2178, 54, 44, false, 1728, 2168, Numbered(kPins24),
         Numbered({23, 22, 21, 20, 19, 18, 17, 16, 15, 14})},
        {LayoutId::Terv461, "TERV461", 1842, 46, 36, false, 1472, 1832, Numbered(kPins20),
         Numbered({19, 18, 17, 16, 15, 14, 13, 12, 11, 9})},
    };
}

// Programs a map: every term row starts all open (1) with no OR connection.
class ArrayBuilder {
  public:
    explicit ArrayBuilder(const ArrayFacts& facts) : f_(facts), map_(facts.fuses) {
        // A row left open is a term that is always true, but without an OR connection it reaches
        // no output. That makes rows that are never programmed harmless.
        map_.Fill(true);
        // The enable rows of the 32-row parts start connected everywhere: always off.
        if (!f_.pairedSums) map_.Fill(f_.enableBase, 10 * f_.andFuses, false);
        // Polarity 0 is active high, so an output is inverted only after ActiveLow has set its
        // fuse.
        for (int k = 0; k < 10; ++k)
            map_.Set(f_.polarityBase + k, false);
    }
    // Each pin has two fuses, the true one first. On any of these arrays !pin 2 is pair 1 and
    // connects fuse 3 of the row. An empty term connects nothing and stays always true, and a pin
    // without a pair makes at() throw.
    void Connect(int firstFuse, const Term& term) {
        for (const Literal& l : term)
            map_.Set(firstFuse + 2 * f_.pairOfPin.at(l.pin) + (l.negated ? 1 : 0), false);
    }
    // Each call takes the next free row, so several calls for one pin are ORed. For output 1 of
    // TERV563 the connection is fuse 44 + 3 = 47 of the row, for TERV463 it is 44 + 1 = 45.
    void Data(int pin, const Term& term) {
        const int row = next_++;
        Connect(row * f_.rowWidth, term);
        const int k = f_.outputOfPin.at(pin);
        map_.Set(row * f_.rowWidth + f_.andFuses + (f_.pairedSums ? 2 * k + 1 : k), false);
    }
    // With paired sums an enable uses up a product row from the same count as Data. The other
    // parts keep one fixed row for each output, so a second call replaces the first term.
    void Enable(int pin, const Term& term) {
        const int k = f_.outputOfPin.at(pin);
        if (f_.pairedSums) {
            const int row = next_++;
            Connect(row * f_.rowWidth, term);
            map_.Set(row * f_.rowWidth + f_.andFuses + 2 * k, false);
        } else {
            // The enable rows run from output 9 down to output 0. On TERV463 output 0 has the last
            // one, at 1728 + 9 * 44 = 2124.
            const int first = f_.enableBase + (9 - k) * f_.andFuses;
            // The row was connected everywhere at the start. Unless it is opened first, the term
            // would stay false whatever is connected next.
            map_.Fill(first, f_.andFuses, true);
            Connect(first, term);
        }
    }
    void ActiveLow(int pin) { map_.Set(f_.polarityBase + f_.outputOfPin.at(pin), true); }
    const FuseMap& Map() const { return map_; }

  private:
    // Only a reference is kept, so the facts must outlive the builder.
    const ArrayFacts& f_;
    FuseMap map_;
    int next_ = 0;
};

// Sets the inputs, steps once and returns the level on `pin`.
char Drive(Chip& chip, const std::map<int, char>& inputs, int pin) {
    // Pins that are not named get X: they are neither driven as inputs nor compared with a level.
    std::string vector(static_cast<std::size_t>(chip.Pins()), 'X');
    for (auto [p, v] : inputs)
        vector[static_cast<std::size_t>(p - 1)] = v;
    const StepResult r = chip.Step(vector, StepMode::Compare);
    EXPECT_FALSE(r.unstable);
    return chip.Pin(pin);
}

TEST(LogicArray, OutputsFollowTheirEquations) {
    for (const ArrayFacts& facts : AllArrays()) {
        SCOPED_TRACE(facts.name);
        // a = pin 1, b = pin 2, c = pin 3, e = pin 4.
        const int y0 = facts.outputOfPin.rbegin()->first == 23 ? 23 : 19;  // output 0
        const int y1 = y0 - 1;                                             // output 1
        const int y2 = y0 - 2;                                             // output 2
        const int y9 = facts.outputOfPin.begin()->first;                   // output 9
        ArrayBuilder b(facts);
        // y0 = a & !b # c, always on.
        b.Data(y0, {{1}, {2, true}});
        b.Data(y0, {{3}});
        b.Enable(y0, {});
        // y1 = !(a & b), active low, on while e.
        b.Data(y1, {{1}, {2}});
        b.ActiveLow(y1);
        b.Enable(y1, {{4}});
        // y2 = y0 & !e through the pin of y0, always on.
        b.Data(y2, {{y0}, {4, true}});
        // An empty term is always true, which keeps the output on.
        b.Enable(y2, {});
        // y9 = b, on while !e.
        b.Data(y9, {{2}});
        b.Enable(y9, {{4, true}});
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        for (int m = 0; m < 16; ++m) {
            const bool a = m & 1, bb = m & 2, c = m & 4, e = m & 8;
            const std::map<int, char> in{
                {1, a ? '1' : '0'}, {2, bb ? '1' : '0'}, {3, c ? '1' : '0'}, {4, e ? '1' : '0'}};
            const auto level = [](bool v) { return v ? '1' : '0'; };
            const bool v0 = (a && !bb) || c;
            SCOPED_TRACE(m);
            // The call to Drive steps the chip; the checks after it read other pins of that same
            // settled state and must follow it.
            EXPECT_EQ(Drive(*chip, in, y0), level(v0));
            EXPECT_EQ(chip->Pin(y1), e ? level(!(a && bb)) : 'Z');
            EXPECT_EQ(chip->Pin(y2), level(v0 && !e));
            EXPECT_EQ(chip->Pin(y9), e ? 'Z' : level(bb));
            EXPECT_EQ(chip->Drives(y1), e);
        }
    }
}

// Every pair, true and complemented, copied to an output.
TEST(LogicArray, EveryPairCarriesItsPin) {
    for (const ArrayFacts& facts : AllArrays()) {
        for (auto [p, pair] : facts.pairOfPin) {
            for (bool negated : {false, true}) {
                SCOPED_TRACE(std::string(facts.name) + " pin " + std::to_string(p) + (negated ? " !" : ""));
                // The output must not be the pin under test, since the test drives that pin. The
                // highest output serves for every pin but itself: on TERV563 pin 23 is copied to
                // 14 and the others to 23.
                const int y = facts.outputOfPin.count(p) && p == facts.outputOfPin.rbegin()->first
                                  ? facts.outputOfPin.begin()->first
                                  : facts.outputOfPin.rbegin()->first;
                ArrayBuilder b(facts);
                b.Data(y, {{p, negated}});
                b.Enable(y, {});
                auto chip = MakeChip(facts.name, b.Map());
                ASSERT_NE(chip, nullptr);
                // Going low, high and low again checks both changes of level on one chip, not just
                // its first state.
                for (bool level : {false, true, false}) {
                    EXPECT_EQ(Drive(*chip, {{p, level ? '1' : '0'}}, y), (level != negated) ? '1' : '0');
                }
            }
        }
    }
}

// A random sum of products on every output, with random polarity and enable, over all
// combinations of five inputs.
TEST(LogicArray, RandomEquationsOnEveryOutput) {
    // None of these pins is an output on any of the arrays, so the test's levels never meet a
    // driven pin.
    const std::vector<int> inputs{1, 2, 3, 4, 5};
    for (const ArrayFacts& facts : AllArrays()) {
        SCOPED_TRACE(facts.name);
        std::mt19937 random(31);
        const auto randomTerm = [&] {
            Term term;
            for (int l = 0, n = 1 + static_cast<int>(random() % 3); l < n; ++l) {
                // Braces evaluate from left to right, so the draws fall in a fixed order. A pin
                // may come up twice, even in both polarities; the term is then false in the chip
                // and in the model alike.
                term.push_back({inputs[random() % inputs.size()], (random() & 1) != 0});
            }
            return term;
        };
        struct Equation {
            int pin;
            bool activeLow;
            std::vector<Term> terms;
            Term enable;
        };
        std::vector<Equation> equations;
        ArrayBuilder b(facts);
        for (auto [pin, k] : facts.outputOfPin) {
            Equation eq{pin, (random() & 1) != 0, {}, randomTerm()};
            // At most three terms on ten outputs take 30 rows, and paired sums add ten for the
            // enables. That fits the 32 rows of the one kind and the 42 of the other; more terms
            // would run into the fuses behind the rows.
            for (int t = 0, n = 1 + static_cast<int>(random() % 3); t < n; ++t)
                eq.terms.push_back(randomTerm());
            for (const Term& term : eq.terms)
                b.Data(pin, term);
            b.Enable(pin, eq.enable);
            if (eq.activeLow) b.ActiveLow(pin);
            equations.push_back(eq);
        }
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        for (int m = 0; m < 32; ++m) {
            std::map<int, char> drive;
            std::map<int, bool> level;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                level[inputs[i]] = (m >> i) & 1;
                drive[inputs[i]] = level[inputs[i]] ? '1' : '0';
            }
            // Called for its step alone; the level it returns for pin 1 is not used.
            Drive(*chip, drive, 1);
            const auto product = [&](const Term& term) {
                bool v = true;
                for (const Literal& l : term)
                    v = v && (level[l.pin] != l.negated);
                return v;
            };
            for (const Equation& eq : equations) {
                bool sum = false;
                for (const Term& term : eq.terms)
                    sum = sum || product(term);
                // The enable decides first. After that the polarity inverts the sum: a true sum on
                // an active low output gives 0.
                const char expected = !product(eq.enable) ? 'Z' : (sum != eq.activeLow) ? '1' : '0';
                ASSERT_EQ(chip->Pin(eq.pin), expected) << eq.pin << " " << m;
            }
        }
    }
}

TEST(LogicArray, OscillationNamesThePin) {
    for (const ArrayFacts& facts : AllArrays()) {
        SCOPED_TRACE(facts.name);
        const int y = facts.outputOfPin.begin()->first;
        ArrayBuilder b(facts);
        // y = !y & pin 1. With pin 1 low the term is false whatever y shows, so the first step
        // leaves y at a known 0; with pin 1 high each new level of y calls for the opposite one.
        b.Data(y, {{y, true}, {1}});
        b.Enable(y, {});
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        std::string v(static_cast<std::size_t>(chip->Pins()), 'X');
        v[0] = '0';
        EXPECT_FALSE(chip->Step(v, StepMode::Compare).failed);
        v[0] = '1';
        const StepResult r = chip->Step(v, StepMode::Compare);
        EXPECT_TRUE(r.unstable);
        EXPECT_EQ(r.unstableItems, std::vector<int>{y});
    }
}

TEST(LogicArray, UnprogrammedMapDrivesNothingAndBlankRowsAreFalse) {
    for (const ArrayFacts& facts : AllArrays()) {
        SCOPED_TRACE(facts.name);
        // Each term connects both polarities of its pins and is false, and so are the sums and
        // enables made from it.
        FuseMap map(facts.fuses);  // every fuse connected: every term false
        auto chip = MakeChip(facts.layout, map);
        ASSERT_NE(chip, nullptr);
        for (auto [pin, k] : facts.outputOfPin) {
            Drive(*chip, {{1, '1'}}, pin);
            EXPECT_FALSE(chip->Drives(pin)) << pin;
        }
        EXPECT_EQ(MakeChip(facts.layout, FuseMap(facts.fuses - 1)), nullptr);
    }
}

}  // namespace
}  // namespace orvex::pld::logic
