// The VX array parts, programmed as the compiler configures cells and places terms (literal
// columns from the device table, OR fuses from the tests' own formulas), against reference
// behaviour written out in the tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "pld/device.h"
#include "pld/logic/chip.h"

namespace orvex::pld::logic {
namespace {

struct VxFacts {
    const char* name;
    LayoutId layout;
    int clock1, clock2;
    std::array<int, 4> inputs;   // a, b, c, e
    std::array<int, 3> outputs;  // y1, y2 in the first half or group; y3 in the other one
    int preloadPin;
    int registerOffset;  // r of the cell formulas
    int passLimit;
};

const std::vector<VxFacts>& AllVx() {
    static const std::vector<VxFacts> facts{
        {"VX5312", LayoutId::Vx5312, 1, 13, {2, 3, 4, 16}, {6, 7, 20}, 13, 0, 100},
        {"VX5416", LayoutId::Vx5416, 1, 28, {2, 3, 4, 5}, {15, 16, 22}, 1, 4, 100},
        {"VX5420", LayoutId::Vx5420, 1, 21, {2, 3, 4, 17}, {5, 6, 25}, 21, 4, 150},
    };
    return facts;
}

struct Literal {
    int pin;
    bool negated = false;
    bool node = false;  // the cell's feedback rather than the pin
};
using Term = std::vector<Literal>;

enum class Line { A, B, C, D };

// A small fitter: cell words as the declarations set them, one product-term row per term.
class VxBuilder {
  public:
    explicit VxBuilder(const VxFacts& facts)
        : f_(facts), layout_(LayoutOf(facts.layout)), vx_(*layout_.vx), map_(SelectionMap(layout_)) {
        next_.resize(vx_.orArrays.size());
        for (std::size_t i = 0; i < next_.size(); ++i)
            next_[i] = vx_.orArrays[i].firstRow;
    }

    // The OR fuse of (row, column), by the tests' own account of each layout.
    std::size_t OrFuse(int row, int column) const {
        switch (f_.layout) {
            case LayoutId::Vx5312:
                return 168 * row + 84 + column;
            case LayoutId::Vx5416:
                return 126 * row + 76 + column;
            default:
                return column < 52 ? 248 + 176 * (row - 2) + 124 + column
                                   : 248 + 176 * (row - 2) + (227 - column);
        }
    }

    void Literals(std::size_t first, const Term& term) {
        map_.Fill(first, vx_.andLength, true);
        for (const Literal& l : term) {
            int column = *AndColumn(layout_, l.pin, l.negated, l.node);
            if (f_.layout == LayoutId::Vx5420) column += column % 2 ? -1 : 1;
            map_.Set(first + column, false);
        }
    }

    // A sum of terms on an OR column.
    void Sum(int column, const std::vector<Term>& terms) {
        std::size_t plane = 0;
        while (column > vx_.orArrays[plane].lastColumn)
            ++plane;
        for (const Term& term : terms) {
            const int row = next_[plane]++;
            Literals(RowStart(layout_, row), term);
            map_.Set(OrFuse(row, column), false);
        }
    }
    void Sum(int pin, Line line, const std::vector<Term>& terms) {
        Sum(*OrColumn(layout_, pin, static_cast<int>(line)), terms);
    }
    void Global(std::string_view name, const std::vector<Term>& terms) {
        for (const GlobalControl& g : vx_.globalControls) {
            if (g.name != name) continue;
            if (g.orColumn) return Sum(*g.orColumn, terms);
            for (const GlobalRow& row : vx_.globalRows) {
                if (row.row == *g.globalRow) Literals(row.firstFuse, terms.at(0));
            }
            return;
        }
        FAIL() << name;
    }

    void Ioc(int pin, bool positive, std::string_view mode) {
        const std::size_t a = *IocBase(layout_, pin);
        map_.Set(a, positive);
        const std::map<std::string_view, std::array<int, 3>> modes{
            {"IO", {0, 0, -1}},    {"LAT", {0, 1, -1}},   {"REG", {1, 0, -1}},   {"OUT", {1, 1, -1}},
            {"INREG", {1, 0, -1}}, {"INLAT", {0, 1, -1}}, {"DCOM", {-1, -1, 1}},
        };
        const auto& bits = modes.at(mode);
        for (int i = 0; i < 3; ++i) {
            if (bits[i] >= 0) map_.Set(a + 1 + i, bits[i] != 0);
        }
    }

    void Lcc(int pin, std::string_view type, std::string_view clock, std::string_view feedback,
             std::string_view output) {
        const std::size_t a = *LccBase(layout_, pin);
        const std::size_t r = f_.registerOffset;
        const std::map<std::string_view, std::array<int, 3>> types{
            {"D", {0, 0, 1}},  {"DT", {0, 0, 0}}, {"DJK", {0, 1, 0}}, {"T", {1, 0, 1}},
            {"TD", {1, 0, 0}}, {"JK", {1, 1, 1}}, {"JKD", {1, 1, 0}},
        };
        const auto& t = types.at(type);
        map_.Set(a, t[0]);
        map_.Set(a + 1, t[1]);
        map_.Set(a - r + 16, t[2]);
        const std::map<std::string_view, std::array<int, 2>> clocks{
            {"NEG", {0, 0}}, {"POS", {0, 1}}, {"SUMC", {1, 0}}, {"SUMD", {1, 1}}};
        map_.Set(a + 2, clocks.at(clock)[0]);
        map_.Set(a + 3, clocks.at(clock)[1]);
        const bool is5312 = f_.layout == LayoutId::Vx5312;
        const auto source = [&](std::string_view w) -> std::array<int, 2> {
            if (w == "REG") return {0, 0};
            if (w == "SUMC") return {1, 1};
            return (w == "SUMA") == is5312 ? std::array<int, 2>{0, 1} : std::array<int, 2>{1, 0};
        };
        map_.Set(a - r + 8, source(feedback)[0]);
        map_.Set(a - r + 9, source(feedback)[1]);
        map_.Set(a - r + 10, source(output)[0]);
        map_.Set(a - r + 11, source(output)[1]);
    }

    void Inc(int pin, std::string_view word) {
        for (const InputCellGroup& g : vx_.inputCells) {
            if (pin >= g.firstPin && pin <= g.lastPin)
                map_.Set(g.base + 2 * pin + (word == "REG" ? 0 : 1), true);
        }
    }

    // A global clock cell: group offset 0 (A), the B or C offset; clock word K, source word S.
    void Gbc(int offset, std::string_view k, std::string_view s) {
        const std::size_t g = vx_.gbcBase + offset;
        if (!k.empty()) map_.Set(g, k == "CLK2");
        const std::map<std::string_view, std::array<int, 3>> sources{
            {"!CLK1", {0, 0, 0}}, {"CLK1", {0, 0, 1}},  {"!CLK2", {0, 1, 0}},
            {"CLK2", {0, 1, 1}},  {"!PCLK", {1, 0, 0}}, {"PCLK", {1, 0, 1}},
        };
        for (int i = 0; i < 3; ++i)
            map_.Set(g + 1 + i, sources.at(s)[i] != 0);
    }

    FuseMap& Map() { return map_; }

  private:
    const VxFacts& f_;
    const Layout& layout_;
    const VxArray& vx_;
    FuseMap map_;
    std::vector<int> next_;
};

char Level(bool v) {
    return v ? '1' : '0';
}
char Invert(char v) {
    return v == '0' ? '1' : v == '1' ? '0' : v;
}

StepResult Apply(Chip& chip, const std::vector<std::pair<int, char>>& pins) {
    std::string vector(static_cast<std::size_t>(chip.Pins()), 'X');
    for (auto [p, v] : pins)
        vector[static_cast<std::size_t>(p - 1)] = v;
    return chip.Step(vector, StepMode::Compare);
}

// The edge rule of a clock seen through its previous level.
struct EdgeTracker {
    char previous = 'X';
    bool inverted = false;
    bool first = true;
    bool Step(char pinLevel) {
        const char now = inverted ? Invert(pinLevel) : pinLevel;
        char old = previous == 'X' && !first ? '0' : previous;
        previous = now;
        first = false;
        return now == 'C' || (now == '1' && (old == '0' || (old == 'C' && !inverted)));
    }
};

// Output enable from sum D, polarity, node feedback of a sum and pin feedback, in both halves.
TEST(Vx, CombinatorialOutputsEnablesAndFeedback) {
    for (const VxFacts& f : AllVx()) {
        SCOPED_TRACE(f.name);
        const auto [a, b, c, e] = f.inputs;
        const auto [y1, y2, y3] = f.outputs;
        VxBuilder x(f);
        // y1 = a & !b # c, on while e; its node carries the same sum.
        x.Ioc(y1, true, "IO");
        x.Lcc(y1, "D", "POS", "SUMA", "SUMA");
        x.Sum(y1, Line::A, {{{a}, {b, true}}, {{c}}});
        x.Sum(y1, Line::D, {{{e}}});
        // y2 = !(node of y1), driven active low: the pin shows the sum again.
        x.Ioc(y2, false, "OUT");
        x.Lcc(y2, "D", "POS", "REG", "SUMA");
        x.Sum(y2, Line::A, {{{y1, true, true}}});
        // y3 = pin y2 & e, always on.
        x.Ioc(y3, true, "OUT");
        x.Lcc(y3, "D", "POS", "REG", "SUMA");
        x.Sum(y3, Line::A, {{{y2}, {e}}});
        auto chip = MakeChip(f.name, x.Map());
        ASSERT_NE(chip, nullptr);
        for (int m = 0; m < 16; ++m) {
            SCOPED_TRACE(m);
            const bool va = m & 1, vb = m & 2, vc = m & 4, ve = m & 8;
            const bool sum = (va && !vb) || vc;
            const StepResult r =
                Apply(*chip, {{a, Level(va)}, {b, Level(vb)}, {c, Level(vc)}, {e, Level(ve)}});
            EXPECT_FALSE(r.unstable);
            EXPECT_EQ(chip->Pin(y1), ve ? Level(sum) : 'Z');
            EXPECT_EQ(chip->Node(y1), Level(sum));
            EXPECT_EQ(chip->Pin(y2), Level(sum));
            EXPECT_EQ(chip->Pin(y3), Level(sum && ve));
        }
    }
}

// Every AND column, true and complemented, pin and node: an output that copies one literal
// follows the pin, or the sum that the node carries.
TEST(Vx, EveryColumnCarriesItsLiteral) {
    for (const VxFacts& f : AllVx()) {
        const Layout& layout = LayoutOf(f.layout);
        for (int p = 1; p <= layout.pinCount; ++p) {
            const auto role = RoleOf(layout, p);
            if (role != PinRole::Input && role != PinRole::InputCell && role != PinRole::Io) continue;
            for (int n = 0; n < 4; ++n) {
                const bool negated = n & 1, node = n & 2;
                if (node && role != PinRole::Io) continue;
                SCOPED_TRACE(std::string(f.name) + " pin " + std::to_string(p) + (negated ? " !" : " ") +
                             (node ? "node" : "pin"));
                const int y = p == f.outputs[0] ? f.outputs[2] : f.outputs[0];
                // A node copies input a through sum A; a pin literal reads the pin itself.
                const int source = node ? (p == f.inputs[0] ? f.inputs[1] : f.inputs[0]) : p;
                VxBuilder x(f);
                x.Ioc(y, true, "OUT");
                x.Lcc(y, "D", "POS", "REG", "SUMA");
                x.Sum(y, Line::A, {{{p, negated, node}}});
                if (node) {
                    x.Lcc(p, "D", "POS", "SUMA", "REG");
                    x.Sum(p, Line::A, {{{source}}});
                }
                auto chip = MakeChip(f.name, x.Map());
                ASSERT_NE(chip, nullptr);
                for (bool level : {false, true, false}) {
                    EXPECT_FALSE(Apply(*chip, {{source, Level(level)}}).unstable);
                    EXPECT_EQ(chip->Pin(y), Level(level != negated));
                }
            }
        }
    }
}

// A random sum of products on every I/O pin that is not an input, with a random polarity,
// over all combinations of five inputs.
TEST(Vx, RandomEquationsOnEveryOutput) {
    for (const VxFacts& f : AllVx()) {
        SCOPED_TRACE(f.name);
        const Layout& layout = LayoutOf(f.layout);
        std::vector<int> inputs(f.inputs.begin(), f.inputs.begin() + 3);
        inputs.push_back(f.layout == LayoutId::Vx5420 ? 18 : 6);
        inputs.push_back(f.layout == LayoutId::Vx5420 ? 37 : f.layout == LayoutId::Vx5416 ? 14 : 23);
        std::mt19937 random(37);
        struct Equation {
            int pin;
            bool negative;
            std::vector<Term> terms;
        };
        std::vector<Equation> equations;
        VxBuilder x(f);
        for (int p = 1; p <= layout.pinCount; ++p) {
            if (RoleOf(layout, p) != PinRole::Io || std::count(inputs.begin(), inputs.end(), p)) continue;
            Equation eq{p, (random() & 1) != 0, {}};
            for (int t = 0, n = 1 + static_cast<int>(random() % 3); t < n; ++t) {
                Term term;
                for (int l = 0, k = 1 + static_cast<int>(random() % 3); l < k; ++l) {
                    term.push_back({inputs[random() % inputs.size()], (random() & 1) != 0});
                }
                eq.terms.push_back(term);
            }
            x.Ioc(p, !eq.negative, "OUT");
            x.Lcc(p, "D", "POS", "REG", "SUMA");
            x.Sum(p, Line::A, eq.terms);
            equations.push_back(eq);
        }
        auto chip = MakeChip(f.name, x.Map());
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

// Every flip-flop type, with and without the mode term, on a random walk of the clock pin.
TEST(Vx, FlipFlopTypesFollowTheReference) {
    const std::vector<std::string_view> types{"D", "DT", "DJK", "T", "TD", "JK", "JKD"};
    for (const VxFacts& f : AllVx()) {
        for (int n = 0; n < 2 * static_cast<int>(types.size()); ++n) {
            const std::string_view type = types[static_cast<std::size_t>(n / 2)];
            const bool second = n % 2;
            SCOPED_TRACE(std::string(f.name) + " " + std::string(type) + (second ? " B" : " A"));
            const auto [a, b, c, e] = f.inputs;
            const int y = f.outputs[second ? 2 : 0];
            const bool jk = type == "DJK" || type == "JK" || type == "JKD";
            VxBuilder x(f);
            x.Ioc(y, true, "OUT");
            x.Lcc(y, type, "POS", "REG", "REG");
            x.Sum(y, Line::A, {{{a}}});
            if (jk) x.Sum(y, Line::B, {{{b}}});
            x.Global(f.layout == LayoutId::Vx5416 ? "RT" : second ? "RTB" : "RTA", {{{e}}});
            x.Gbc(0, "CLK1", "CLK1");
            auto chip = MakeChip(f.name, x.Map());
            ASSERT_NE(chip, nullptr);
            std::mt19937 random(17);
            EdgeTracker clock;
            char q = '0';
            for (int v = 0; v < 150; ++v) {
                const char ck = "01C"[random() % 3];
                const bool va = random() & 1, vb = random() & 1, ve = random() & 1;
                const std::string kind = type.size() == 1 || type == "JK" ? std::string(type)
                                         : ve ? std::string(type.substr(type[0] == 'J' ? 2 : 1))
                                              : std::string(type.substr(0, type[0] == 'J' ? 2 : 1));
                if (clock.Step(ck)) {
                    if (kind == "D") q = Level(va);
                    if (kind == "T" && va) q = Invert(q);
                    if (kind == "JK") {
                        if (va && vb)
                            q = Invert(q);
                        else if (va || vb)
                            q = Level(va);
                    }
                }
                const StepResult r =
                    Apply(*chip, {{f.clock1, ck}, {a, Level(va)}, {b, Level(vb)}, {e, Level(ve)}});
                ASSERT_FALSE(r.unstable);
                ASSERT_EQ(chip->Pin(y), q) << v;
            }
        }
    }
}

// Clock sources: either clock pin, either edge, sum C and sum D; a toggle through its own
// register feedback takes one edge per vector.
TEST(Vx, ClockSourcesAndOneEdgePerVector) {
    struct Case {
        const char* clockWord;
        const char* pinWord;  // K of the global cell
        bool second;          // the clock comes from the second clock pin
        bool inverted;
        bool fromSum;  // the clock is the sum that reads pin e
    };
    const Case cases[] = {
        {"POS", "CLK1", false, false, false}, {"NEG", "CLK1", false, true, false},
        {"POS", "CLK2", true, false, false},  {"SUMC", "CLK1", false, false, true},
        {"SUMD", "CLK1", false, false, true},
    };
    for (const VxFacts& f : AllVx()) {
        for (const Case& k : cases) {
            SCOPED_TRACE(std::string(f.name) + " " + k.clockWord + " " + k.pinWord);
            const auto [a, b, c, e] = f.inputs;
            const int y = f.outputs[2];
            VxBuilder x(f);
            x.Ioc(y, true, "OUT");
            x.Lcc(y, "D", k.clockWord, "REG", "REG");
            x.Sum(y, Line::A, {{{y, true, true}}});  // toggle
            if (k.fromSum) x.Sum(y, std::string_view(k.clockWord) == "SUMC" ? Line::C : Line::D, {{{e}}});
            x.Gbc(f.layout == LayoutId::Vx5312 ? 4 : 0, k.pinWord, "CLK1");
            if (f.layout == LayoutId::Vx5420) x.Gbc(4, k.pinWord, "CLK1");
            auto chip = MakeChip(f.name, x.Map());
            ASSERT_NE(chip, nullptr);
            const int clockPin = k.fromSum ? e : k.second ? f.clock2 : f.clock1;
            std::mt19937 random(5);
            EdgeTracker clock{k.fromSum ? '1' : 'X', k.inverted, !k.fromSum};
            char q = '0';
            for (int v = 0; v < 100; ++v) {
                const char ck = "01CX"[random() % 4];
                if (clock.Step(ck)) q = Invert(q);
                const StepResult r = Apply(*chip, {{clockPin, ck}});
                ASSERT_FALSE(r.unstable);
                ASSERT_EQ(chip->Pin(y), q) << v;
            }
        }
    }
}

// The cell's own reset (sum C) and preset (sum B) act at once, preset winning; a cell that
// uses those sums otherwise takes the global ones.
TEST(Vx, ResetAndPreset) {
    for (const VxFacts& f : AllVx()) {
        for (int mode = 0; mode < 4; ++mode) {
            const bool global = mode & 1, second = mode & 2;
            SCOPED_TRACE(std::string(f.name) + (global ? " global" : " own") + (second ? " B" : " A"));
            const auto [a, b, c, e] = f.inputs;
            const int y = f.outputs[second ? 2 : 0];
            VxBuilder x(f);
            x.Ioc(y, true, "OUT");
            if (global) {
                // A JK type uses sum B, and a feedback from sum C uses sum C.
                x.Lcc(y, "JK", "POS", "SUMC", "REG");
                const bool halves = f.layout != LayoutId::Vx5416;
                const std::string side = halves ? (second ? "B" : "A") : "";
                x.Global("RESET" + side, {{{b}}});
                x.Global("PRESET" + side, {{{c}}});
            } else {
                x.Lcc(y, "D", "POS", "REG", "REG");
                x.Sum(y, Line::C, {{{b}}});
                x.Sum(y, Line::B, {{{c}}});
            }
            auto chip = MakeChip(f.name, x.Map());
            ASSERT_NE(chip, nullptr);
            const auto step = [&](char reset, char preset) {
                EXPECT_FALSE(Apply(*chip, {{f.clock1, '0'}, {a, '0'}, {b, reset}, {c, preset}}).unstable);
                return chip->Pin(y);
            };
            EXPECT_EQ(step('0', '0'), '0');
            EXPECT_EQ(step('0', '1'), '1');
            EXPECT_EQ(step('0', '0'), '1');
            EXPECT_EQ(step('1', '0'), '0');
            EXPECT_EQ(step('1', '1'), '1');
            EXPECT_EQ(step('1', '0'), '0');
        }
    }
}

// Input registers and latches of the input cells and of the I/O cells.
TEST(Vx, InputRegistersAndLatches) {
    for (const VxFacts& f : AllVx()) {
        for (bool latch : {false, true}) {
            SCOPED_TRACE(std::string(f.name) + (latch ? " latch" : " register"));
            const auto [a, b, c, e] = f.inputs;
            const auto [y1, y2, y3] = f.outputs;
            const bool inputCells = f.layout != LayoutId::Vx5312;
            VxBuilder x(f);
            // y1 shows the array input of pin a (an input cell), y3 that of the I/O pin y2.
            if (inputCells) {
                x.Inc(a, latch ? "LAT" : "REG");
                x.Ioc(y1, true, "OUT");
                x.Lcc(y1, "D", "POS", "REG", "SUMA");
                x.Sum(y1, Line::A, {{{a}}});
            }
            x.Ioc(y2, true, latch ? "INLAT" : "INREG");
            x.Ioc(y3, true, "OUT");
            x.Lcc(y3, "D", "POS", "REG", "SUMA");
            x.Sum(y3, Line::A, {{{y2}}});
            // The I/O cells clock on pin 1, the input cells on the second clock pin.
            switch (f.layout) {
                case LayoutId::Vx5416:
                    x.Gbc(3, "", "CLK2");
                    x.Gbc(0, "CLK1", "CLK1");
                    break;
                case LayoutId::Vx5420:
                    x.Gbc(0, "CLK1", "CLK1");
                    x.Gbc(4, "CLK1", "CLK1");
                    x.Gbc(7, "", "CLK2");
                    break;
                default:
                    x.Gbc(0, "CLK1", "CLK1");
                    x.Gbc(4, "CLK1", "CLK1");
                    break;
            }
            auto chip = MakeChip(f.name, x.Map());
            ASSERT_NE(chip, nullptr);
            std::mt19937 random(3);
            EdgeTracker ioClock, inClock;
            char ioReg = '0', inReg = '0';
            for (int v = 0; v < 100; ++v) {
                const char c1 = "01C"[random() % 3], c2 = "01C"[random() % 3];
                const char da = Level(random() & 1), dy = Level(random() & 1);
                const auto load = [&](EdgeTracker& t, char ck, char& reg, char data) {
                    const bool edge = t.Step(ck);
                    if (latch ? ck == '1' || ck == 'C' : edge) reg = data;
                };
                load(ioClock, c1, ioReg, dy);
                load(inClock, c2, inReg, da);
                const StepResult r = Apply(*chip, {{f.clock1, c1}, {f.clock2, c2}, {a, da}, {y2, dy}});
                ASSERT_FALSE(r.unstable);
                ASSERT_EQ(chip->Pin(y3), ioReg) << v;
                if (inputCells) {
                    ASSERT_EQ(chip->Pin(y1), inReg) << v;
                }
            }
        }
    }
}

// A preload vector loads every register from its pin and is not iterated; a ring that never
// settles fails with the product terms that still moved.
TEST(Vx, PreloadAndOscillation) {
    for (const VxFacts& f : AllVx()) {
        SCOPED_TRACE(f.name);
        const auto [a, b, c, e] = f.inputs;
        const auto [y1, y2, y3] = f.outputs;
        VxBuilder x(f);
        for (int y : {y1, y3}) {
            x.Ioc(y, true, "OUT");
            x.Lcc(y, "D", "POS", "REG", "REG");
            x.Sum(y, Line::A, {{{y, false, true}}});  // holds its value on a clock
        }
        x.Ioc(y2, true, "OUT");
        x.Lcc(y2, "D", "POS", "REG", "SUMA");
        x.Sum(y2, Line::A, {{{y2, true}, {e}}});  // oscillates while e
        auto chip = MakeChip(f.name, x.Map());
        ASSERT_NE(chip, nullptr);
        EXPECT_FALSE(Apply(*chip, {{f.preloadPin, 'P'}, {y1, '1'}, {y3, '0'}}).failed);
        EXPECT_EQ(chip->Register(y1), '1');
        EXPECT_EQ(chip->Register(y3), '0');
        EXPECT_FALSE(Apply(*chip, {{f.clock1, 'C'}, {e, '0'}}).failed);
        EXPECT_EQ(chip->Pin(y1), '1');
        EXPECT_EQ(chip->Pin(y3), '0');
        const StepResult r = Apply(*chip, {{e, '1'}});
        EXPECT_TRUE(r.unstable);
        EXPECT_TRUE(r.failed);
        ASSERT_FALSE(r.unstableItems.empty());
        EXPECT_EQ(r.unstableItems.size(), 1u);
    }
}

// A clock choice coded 11 leaves the rest of the global cell unevaluated: here the mode term,
// so that a register switched by it loads nothing; coded 10 the clock is the product term.
TEST(Vx, GlobalCellStopsAtAClockChoiceOfEleven) {
    const VxFacts& f = AllVx()[1];
    const auto [a, b, c, e] = f.inputs;
    const int y = f.outputs[0];
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        VxBuilder x(f);
        x.Ioc(y, true, "OUT");
        x.Lcc(y, "DT", "POS", "REG", "REG");
        x.Sum(y, Line::A, {{{a}}});
        x.Global("RT", {{{e}}});
        x.Gbc(0, "CLK1", "PCLK");
        x.Map().Set(LayoutOf(f.layout).vx->gbcBase + 2, stop);
        auto chip = MakeChip(f.name, x.Map());
        ASSERT_NE(chip, nullptr);
        Apply(*chip, {{1, '0'}, {a, '1'}, {e, '0'}});
        Apply(*chip, {{1, 'C'}, {a, '1'}, {e, '0'}});
        EXPECT_EQ(chip->Pin(y), stop ? '0' : '1');
    }
}

// The lower half of the 40-pin part: a load term makes a clocked register take its pin from
// the vector, an observe term shows the register on a pin that otherwise shows a sum.
TEST(Vx, LoadAndObserveTerms) {
    const VxFacts& f = AllVx()[2];
    const auto [a, b, c, e] = f.inputs;
    const int y = f.outputs[0];
    VxBuilder x(f);
    x.Ioc(y, true, "OUT");
    x.Lcc(y, "D", "POS", "REG", "SUMA");
    x.Sum(y, Line::A, {{{a}}});
    x.Global("PRELOADA", {{{b}}});
    x.Global("UNLOADA", {{{c}}});
    auto chip = MakeChip(f.name, x.Map());
    ASSERT_NE(chip, nullptr);
    Apply(*chip, {{1, '0'}, {a, '1'}, {b, '0'}, {c, '0'}});
    EXPECT_EQ(chip->Pin(y), '1');  // the sum
    EXPECT_EQ(chip->Register(y), '0');
    Apply(*chip, {{1, 'C'}, {a, '0'}, {b, '1'}, {c, '0'}, {y, '1'}});
    EXPECT_EQ(chip->Register(y), '1');  // loaded from the vector, not from the sum
    Apply(*chip, {{1, '0'}, {a, '0'}, {b, '0'}, {c, '1'}});
    EXPECT_EQ(chip->Pin(y), '1');  // observed register
    Apply(*chip, {{1, '0'}, {a, '0'}, {b, '0'}, {c, '0'}});
    EXPECT_EQ(chip->Pin(y), '0');
}

}  // namespace
}  // namespace orvex::pld::logic
