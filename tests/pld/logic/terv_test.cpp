// The TERV macrocell parts, programmed the way the compiler configures a cell and places a
// literal, with the tests' own fuse formulas, and compared with a reference model of the cell.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "pld/device.h"
#include "pld/logic/chip.h"

namespace orvex::pld::logic {
namespace {

enum class Generation { First, Second, SecondTwoFuse };

struct TervFacts {
    const char* name;
    int fuses;
    int rowWidth;
    Generation generation;
    std::function<int(int)> column;     // even column of slot (pin) i
    std::function<int(int)> config;     // first cell fuse of output pin p
    std::function<int(int)> enableRow;  // of output pin p
    int presetRow;
    int clearRow;
    int topPin;
    int startOnes = 0;  // fuses from here to the end start at 1 (clock selection, signature)
};

int Column24(int i) {
    return i <= 11 ? 4 * i - 4 : i == 13 ? 42 : 94 - 4 * i;
}

int Mx12EnableRow(int p) {
    static const int rows[] = {122, 111, 98, 83, 66, 49, 34, 21, 10, 1};  // pins 14..23
    return rows[p - 14];
}

std::vector<TervFacts> AllTerv() {
    return {
        {"TERV14MX6", 2696, 36, Generation::First,
         [](int i) { return i <= 9    ? 4 * i - 4
                            : i == 11 ? 2
                                      : 82 - 4 * i; },
         [](int p) { return 2740 - 4 * p; }, [](int p) { return 83 - p; }, 72, 73, 19},
        {"TERV26MX6", 3289, 44, Generation::First,
         [](int i) {
             if (i <= 2) return 36 * i - 36;
             if (i <= 10) return 4 * i - 8;
             if (i == 11) return 38;
             if (i == 13) return 40;
             if (i == 14) return 2;
             if (i == 23) return 42;
             return 94 - 4 * i;
         },
         [](int p) { return 3344 - 4 * p; }, [](int p) { return 86 - p; }, 72, 73, 22},
        {"TERV24NK12", 4088, 44, Generation::Second, Column24, [](int p) { return 4140 - 4 * p; },
         [](int p) { return 208 - 9 * p; }, 91, 0, 23},
        {"TERV26MX12", 5828, 44, Generation::SecondTwoFuse, Column24,
         [](int p) { return 5808 + 2 * (23 - p); }, Mx12EnableRow, 131, 0, 23},
        {"TERV26MX12L", 5873, 44, Generation::Second, Column24, [](int p) { return 5900 - 4 * p; },
         Mx12EnableRow, 131, 0, 23},
        {"TERV26W12BL+", 5958, 44, Generation::Second, Column24, [](int p) { return 5944 - 4 * p; },
         Mx12EnableRow, 131, 0, 23, 5892},
    };
}

enum class Fb { Pin, Or, Reg };

struct CellSetup {
    bool negative = false;
    bool registered = false;
    Fb feedback = Fb::Pin;
};

struct Literal {
    int pin;
    bool negated = false;
};
using Term = std::vector<Literal>;

// A small compiler: cell fuses as an IOC declaration sets them, literals in the column that the
// compiler's inversion rule picks, rows all open before their literals are cleared.
class TervBuilder {
  public:
    explicit TervBuilder(const TervFacts& facts) : f_(facts), map_(facts.fuses) {
        if (f_.startOnes > 0) map_.Fill(f_.startOnes, f_.fuses - f_.startOnes, true);
        for (int p = 12; p <= 23; ++p) {
            if (!IsCell(p)) continue;
            const int c = f_.config(p);
            if (f_.generation == Generation::First) {
                map_.Set(c + 2, true);
                map_.Set(c + 3, true);
            } else {
                map_.Set(c, true);
                map_.Set(c + 1, true);
            }
        }
    }

    bool IsCell(int p) const {
        return p <= f_.topPin && p >= (f_.generation == Generation::First ? f_.topPin - 7 : 14);
    }

    void Configure(int p, CellSetup s) {
        const int c = f_.config(p);
        if (f_.generation == Generation::First) {
            if (s.negative) map_.Set(c, true);
            if (s.registered) map_.Set(c + 1, true);
            if (s.feedback == Fb::Reg) map_.Set(c + 2, false);
            if (s.feedback != Fb::Pin) map_.Set(c + 3, false);
            return;
        }
        if (s.negative) map_.Set(c, false);
        if (s.registered) map_.Set(c + 1, false);
        if (f_.generation == Generation::SecondTwoFuse) return;
        const bool reg = !map_.Get(c + 1);
        if (s.feedback == Fb::Pin && reg) map_.Set(c + 2, true);
        if (s.feedback == Fb::Or) {
            map_.Set(c + 2, true);
            map_.Set(c + 3, true);
        }
        if (s.feedback == Fb::Reg && !reg) map_.Set(c + 2, true);
    }

    // The compiler's inversion rule for the feedback column of a cell pin.
    bool Inverted(int p) const {
        if (!IsCell(p)) return false;
        const int c = f_.config(p);
        const auto g = [&](int i) { return map_.Get(c + i); };
        switch (f_.generation) {
            case Generation::First:
                return !g(3) && g(0);
            case Generation::SecondTwoFuse:
                return g(0) && !g(1);
            case Generation::Second:
                return (g(3) || g(1) == g(2)) && g(3) != g(0);
        }
        return false;
    }

    void Row(int row, const Term& term) {
        map_.Fill(static_cast<std::size_t>(row * f_.rowWidth), f_.rowWidth, true);
        for (const Literal& l : term) {
            const int column = f_.column(l.pin) + (l.negated != Inverted(l.pin) ? 1 : 0);
            map_.Set(row * f_.rowWidth + column, false);
        }
    }
    void AlwaysOn(int p) { Row(f_.enableRow(p), {}); }
    void Terms(int p, const std::vector<Term>& terms) {
        for (std::size_t t = 0; t < terms.size(); ++t)
            Row(FirstTermRow(p) + static_cast<int>(t), terms[t]);
    }
    int FirstTermRow(int p) const {
        return f_.generation == Generation::First ? (f_.topPin - p) * 8 : f_.enableRow(p) + 1;
    }
    FuseMap& Map() { return map_; }

  private:
    const TervFacts& f_;
    FuseMap map_;
};

char Level(bool v) {
    return v ? '1' : '0';
}
char Invert(bool invert, char v) {
    return invert && (v == '0' || v == '1') ? (v == '0' ? '1' : '0') : v;
}

// Steps one vector with the given pins set, every other pin a don't-care.
StepResult Apply(Chip& chip, const std::vector<std::pair<int, char>>& pins) {
    std::string vector(static_cast<std::size_t>(chip.Pins()), 'X');
    for (auto [p, v] : pins)
        vector[static_cast<std::size_t>(p - 1)] = v;
    return chip.Step(vector, StepMode::Compare);
}

// Every combination of polarity, type and feedback on the top cell, whose data is
// a & !b # c (pins 2, 3, 4); the cell below copies the top cell's feedback. A seeded walk of
// clock levels, pulses and inputs is compared with the reference cell.
TEST(Terv, CellModesFollowTheReferenceCell) {
    for (const TervFacts& facts : AllTerv()) {
        for (int mode = 0; mode < 12; ++mode) {
            const CellSetup s{(mode & 1) != 0, (mode & 2) != 0, static_cast<Fb>(mode >> 2)};
            Fb fb = s.feedback;
            if (facts.generation == Generation::SecondTwoFuse) {
                if (fb != Fb::Pin) continue;
                fb = s.registered ? Fb::Reg : Fb::Pin;
            }
            SCOPED_TRACE(std::string(facts.name) + " mode " + std::to_string(mode));
            const int top = facts.topPin, copy = top - 1;
            TervBuilder b(facts);
            b.Configure(top, s);
            b.AlwaysOn(top);
            b.Terms(top, {{{2}, {3, true}}, {{4}}});
            b.AlwaysOn(copy);
            b.Terms(copy, {{{top}}});
            auto chip = MakeChip(facts.name, b.Map());
            ASSERT_NE(chip, nullptr);

            std::mt19937 random(static_cast<unsigned>(mode) * 7919u + 1u);
            char q = '0', previousClock = 'X';
            for (int v = 0; v < 120; ++v) {
                const char clock = "01CX"[random() % 4];
                const bool a = random() & 1, bb = random() & 1, c = random() & 1;
                const bool d = (a && !bb) || c;
                const char old = previousClock == 'X' && v > 0 ? '0' : previousClock;
                const bool edge = clock == 'C' || (clock == '1' && (old == '0' || old == 'C'));
                previousClock = clock;
                if (edge) q = Level(d);
                const StepResult r = Apply(*chip, {{1, clock}, {2, Level(a)}, {3, Level(bb)}, {4, Level(c)}});
                ASSERT_FALSE(r.unstable);
                const char pin = Invert(s.negative, s.registered ? q : Level(d));
                const char fed = fb == Fb::Pin ? pin : Invert(s.negative, fb == Fb::Or ? Level(d) : q);
                ASSERT_EQ(chip->Pin(top), pin) << v;
                ASSERT_EQ(chip->Pin(copy), fed) << v;
                ASSERT_EQ(chip->Register(top), q) << v;
            }
        }
    }
}

// Every input and cell pin, true and complemented, copied to an output.
TEST(Terv, EveryColumnCarriesItsPin) {
    for (const TervFacts& facts : AllTerv()) {
        const Layout& layout = LayoutOf(FindDevice(facts.name)->layout);
        for (int p = 1; p <= layout.pinCount; ++p) {
            const auto role = RoleOf(layout, p);
            if (role != PinRole::Input && role != PinRole::Io) continue;
            for (bool negated : {false, true}) {
                SCOPED_TRACE(std::string(facts.name) + " pin " + std::to_string(p) + (negated ? " !" : ""));
                const int y = p == facts.topPin ? facts.topPin - 1 : facts.topPin;
                TervBuilder b(facts);
                b.AlwaysOn(y);
                b.Terms(y, {{{p, negated}}});
                auto chip = MakeChip(facts.name, b.Map());
                ASSERT_NE(chip, nullptr);
                for (bool level : {false, true, false}) {
                    EXPECT_FALSE(Apply(*chip, {{p, Level(level)}}).unstable);
                    EXPECT_EQ(chip->Pin(y), Level(level != negated));
                }
            }
        }
    }
}

// A random sum of products on every cell, with a random polarity, over all combinations of
// five inputs.
TEST(Terv, RandomEquationsOnEveryCell) {
    const std::vector<int> inputs{2, 3, 4, 5, 6};
    for (const TervFacts& facts : AllTerv()) {
        SCOPED_TRACE(facts.name);
        std::mt19937 random(29);
        TervBuilder b(facts);
        struct Equation {
            int pin;
            bool negative;
            std::vector<Term> terms;
        };
        std::vector<Equation> equations;
        for (int p = 12; p <= facts.topPin; ++p) {
            if (!b.IsCell(p)) continue;
            Equation eq{p, (random() & 1) != 0, {}};
            const int terms = 1 + static_cast<int>(random() % 4);
            for (int t = 0; t < terms; ++t) {
                Term term;
                for (int l = 0, n = 1 + static_cast<int>(random() % 3); l < n; ++l) {
                    term.push_back({inputs[random() % inputs.size()], (random() & 1) != 0});
                }
                eq.terms.push_back(term);
            }
            b.Configure(p, {eq.negative, false, Fb::Pin});
            b.AlwaysOn(p);
            b.Terms(p, eq.terms);
            equations.push_back(eq);
        }
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        for (int m = 0; m < 32; ++m) {
            std::vector<std::pair<int, char>> drive;
            std::map<int, bool> level;
            for (std::size_t i = 0; i < inputs.size(); ++i) {
                level[inputs[i]] = (m >> i) & 1;
                drive.push_back({inputs[i], Level(level[inputs[i]])});
            }
            ASSERT_FALSE(Apply(*chip, drive).unstable);
            for (const Equation& eq : equations) {
                bool sum = false;
                for (const Term& term : eq.terms) {
                    bool product = true;
                    for (const Literal& l : term)
                        product = product && (level[l.pin] != l.negated);
                    sum = sum || product;
                }
                ASSERT_EQ(chip->Pin(eq.pin), Level(sum != eq.negative)) << eq.pin << " " << m;
            }
        }
    }
}

// A toggle through its own register feedback takes one edge per vector; the clear row empties
// it at once; the preset row sets it at the next edge; a preload loads it from the pin.
TEST(Terv, RegistersTakeOneEdgePerVectorAndObeyClearPresetPreload) {
    for (const TervFacts& facts : AllTerv()) {
        SCOPED_TRACE(facts.name);
        const int top = facts.topPin;
        TervBuilder b(facts);
        b.Configure(top, {false, true, Fb::Reg});
        b.AlwaysOn(top);
        b.Terms(top, {{{top, true}}});  // q := !q
        b.Row(facts.clearRow, {{5}});
        b.Row(facts.presetRow, {{6}});
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        const std::vector<std::pair<int, char>> quiet{{5, '0'}, {6, '0'}};
        auto step = [&](char clock, char clear, char preset) {
            const StepResult r = Apply(*chip, {{1, clock}, {5, clear}, {6, preset}});
            EXPECT_FALSE(r.unstable);
            return chip->Pin(top);
        };
        EXPECT_EQ(step('1', '0', '0'), '0');  // first vector: no edge
        EXPECT_EQ(step('C', '0', '0'), '1');
        EXPECT_EQ(step('C', '0', '0'), '0');
        EXPECT_EQ(step('0', '0', '0'), '0');
        EXPECT_EQ(step('1', '0', '0'), '1');
        EXPECT_EQ(step('1', '0', '0'), '1');  // a held level is no edge
        EXPECT_EQ(step('0', '1', '0'), '0');  // clear without a clock
        EXPECT_EQ(step('C', '1', '1'), '0');  // clear wins over the preset and the clock
        EXPECT_EQ(step('0', '0', '1'), '0');  // preset waits for the edge
        EXPECT_EQ(step('1', '0', '1'), '1');
        EXPECT_EQ(step('C', '0', '1'), '1');
        // Preload: 'P' on the clock pin loads the register from the level on its pin.
        EXPECT_FALSE(Apply(*chip, {{1, 'P'}, {top, '0'}}).failed);
        EXPECT_EQ(chip->Register(top), '0');
        EXPECT_EQ(step('0', '0', '0'), '0');
        EXPECT_EQ(step('C', '0', '0'), '1');
    }
}

// The enable row switches the pin off; an expected level on an off pin reads 'Z' and fails, and
// a pin that the vector drives against the chip is marked 'C'. An input-only cell passes its pin
// into the array.
TEST(Terv, EnableRowsAndMarks) {
    for (const TervFacts& facts : AllTerv()) {
        SCOPED_TRACE(facts.name);
        const int top = facts.topPin, in = top - 1, out = top - 2;
        TervBuilder b(facts);
        b.Row(facts.enableRow(top), {{5}});
        b.Terms(top, {{{2}}});
        b.AlwaysOn(out);
        b.Terms(out, {{{in, true}}});  // the input-only pin, inverted
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        std::string v(static_cast<std::size_t>(chip->Pins()), 'X');
        auto at = [&](int p) -> char& { return v[static_cast<std::size_t>(p - 1)]; };
        at(2) = '1';
        at(5) = '0';
        at(top) = 'H';
        at(in) = '1';
        at(out) = 'L';
        StepResult r = chip->Step(v, StepMode::Compare);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(chip->Mark(top), 'Z');
        EXPECT_EQ(chip->Mark(out), 0);
        at(5) = '1';
        at(in) = '0';
        at(out) = 'H';
        r = chip->Step(v, StepMode::Compare);
        EXPECT_FALSE(r.failed);
        at(top) = '0';
        r = chip->Step(v, StepMode::Compare);
        EXPECT_TRUE(r.failed);
        EXPECT_EQ(chip->Mark(top), 'C');
        // Capture writes the simulated levels.
        at(top) = 'X';
        at(out) = 'X';
        at(in) = '1';
        r = chip->Step(v, StepMode::Capture);
        EXPECT_EQ(at(top), 'H');
        EXPECT_EQ(at(out), 'L');
    }
}

// A cell that feeds its own pin back inverted never settles; the failure names its pin.
TEST(Terv, OscillationNamesThePin) {
    for (const TervFacts& facts : AllTerv()) {
        SCOPED_TRACE(facts.name);
        const int top = facts.topPin;
        TervBuilder b(facts);
        b.AlwaysOn(top);
        b.Terms(top, {{{top, true}, {2}}});
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        EXPECT_FALSE(Apply(*chip, {{2, '0'}}).failed);
        const StepResult r = Apply(*chip, {{2, '1'}});
        EXPECT_TRUE(r.unstable);
        EXPECT_EQ(r.unstableItems, std::vector<int>{top});
    }
}

// The product-term clock of the 26W12BL+, straight and inverted.
TEST(Terv, ClockRowAndClockPolarity) {
    const TervFacts facts = AllTerv().back();
    for (bool inverted : {false, true}) {
        SCOPED_TRACE(inverted);
        TervBuilder b(facts);
        b.Configure(23, {false, true, Fb::Reg});
        b.AlwaysOn(23);
        b.Terms(23, {{{2}}});
        b.Row(132, {{7}});
        b.Map().Set(5892, false);
        b.Map().Set(5893, !inverted);
        auto chip = MakeChip(facts.name, b.Map());
        ASSERT_NE(chip, nullptr);
        const char rise = inverted ? '0' : '1', fall = inverted ? '1' : '0';
        Apply(*chip, {{7, fall}, {2, '1'}});
        EXPECT_EQ(chip->Pin(23), '0');
        Apply(*chip, {{1, '1'}, {7, fall}, {2, '1'}});  // pin 1 no longer clocks
        EXPECT_EQ(chip->Pin(23), '0');
        Apply(*chip, {{7, rise}, {2, '1'}});
        EXPECT_EQ(chip->Pin(23), '1');
        Apply(*chip, {{7, fall}, {2, '0'}});
        EXPECT_EQ(chip->Pin(23), '1');
        Apply(*chip, {{7, rise}, {2, '0'}});
        EXPECT_EQ(chip->Pin(23), '0');
    }
}

}  // namespace
}  // namespace orvex::pld::logic
