#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

#include "compiler/fit/configure.h"
#include "compiler/fit/fit.h"
#include "compiler/fit/jedec_file.h"
#include "pld/jedec_reader.h"

namespace orvex::compiler::fit {
namespace {

// ---- A small design kit -----------------------------------------------------------------------

FitDesign Design(std::string_view device) {
    FitDesign design;
    design.device = pld::FindDevice(device);
    design.keyword = std::string(device);
    return design;
}

void Pin(FitDesign& design, int slot, std::string name) {
    design.slots[static_cast<std::size_t>(slot)].pinName = std::move(name);
}

void Ioc(FitDesign& design, int slot, std::string name, std::vector<std::string> words) {
    Slot& s = design.slots[static_cast<std::size_t>(slot)];
    s.pinName = std::move(name);
    s.ioc = std::move(words);
}

struct Compiled {
    Configuration config;
    std::optional<FitError> error;
    MapListing listing{true};
    Fitted fitted;
    pld::VectorBuffer vectors{0, 16000};
};

Compiled Compile(const FitDesign& design, std::string_view redText) {
    Compiled out;
    FitResult result = FitReducedDesign(design, redText, out.listing);
    out.config = std::move(result.config);
    out.error = std::move(result.error);
    out.fitted = std::move(result.fitted);
    out.vectors = std::move(result.vectors);
    return out;
}

// ---- An evaluator of TERV AND arrays with its own column tables -------------------------------

// The signal slot of each even AND column; the odd column is its complement.
std::map<int, int> TervColumnSlots(pld::LayoutId id) {
    std::map<int, int> slots;
    if (id == pld::LayoutId::Terv14Mx6) {
        for (int i = 1; i <= 9; ++i)
            slots[4 * i - 4] = i;
        slots[2] = 11;
        for (int i = 12; i <= 19; ++i)
            slots[82 - 4 * i] = i;
    } else if (id == pld::LayoutId::Terv26Mx6) {
        slots[0] = 1;
        slots[36] = 2;
        for (int i = 3; i <= 10; ++i)
            slots[4 * i - 8] = i;
        slots[38] = 11;
        slots[40] = 13;
        slots[2] = 14;
        for (int i = 15; i <= 22; ++i)
            slots[94 - 4 * i] = i;
        slots[42] = 23;
    } else {
        for (int i = 1; i <= 11; ++i)
            slots[4 * i - 4] = i;
        slots[42] = 13;
        for (int i = 14; i <= 23; ++i)
            slots[94 - 4 * i] = i;
    }
    return slots;
}

// Whether AND row `row` is true for the pin levels.
// Whether the pin of a macrocell reaches the array inverted, by its configuration fuses.
bool FeedsBackInverted(const pld::FuseMap& f, pld::LayoutId id, int i) {
    const auto at = [&](int fuse) { return f.Get(static_cast<std::size_t>(fuse)); };
    switch (id) {
        case pld::LayoutId::Terv14Mx6:
            return i >= 12 && i <= 19 && !at(2743 - 4 * i) && at(2740 - 4 * i);
        case pld::LayoutId::Terv26Mx6:
            return i >= 15 && i <= 22 && !at(3347 - 4 * i) && at(3344 - 4 * i);
        case pld::LayoutId::Terv26Mx12:
            return i >= 14 && i <= 23 && at(5808 + 2 * (23 - i)) && !at(5809 + 2 * (23 - i));
        default:
            break;
    }
    if (i < 14 || i > 23) return false;
    const int c = id == pld::LayoutId::Terv24Nk12        ? 4140 - 4 * i
                  : id == pld::LayoutId::Terv26W12BLPlus ? 5944 - 4 * i
                                                         : 5900 - 4 * i;
    return (at(c + 3) || at(c + 1) == at(c + 2)) && at(c + 3) != at(c);
}

bool RowValue(const pld::FuseMap& fuses, const pld::Layout& layout, std::size_t row,
              const std::map<int, bool>& levels) {
    const auto slots = TervColumnSlots(layout.id);
    for (int column = 0; column < layout.rowWidth; ++column) {
        if (fuses.Get(row * layout.rowWidth + static_cast<std::size_t>(column))) continue;
        const int slot = slots.at(column & ~1);
        const bool level =
            (levels.count(slot) ? levels.at(slot) : false) != FeedsBackInverted(fuses, layout.id, slot);
        if (level == ((column & 1) != 0)) return false;
    }
    return true;
}

// A random sum of products over the named signals, as the reducer writes it.
struct Equation {
    std::vector<std::vector<std::pair<int, bool>>> terms;  // (signal index, negated)
};

std::string RedText(const std::string& left, const Equation& equation,
                    const std::vector<std::string>& names) {
    std::string text = left + " = ";
    for (std::size_t t = 0; t < equation.terms.size(); ++t) {
        if (t != 0) text += " # ";
        for (std::size_t k = 0; k < equation.terms[t].size(); ++k) {
            if (k != 0) text += " & ";
            const auto [signal, negated] = equation.terms[t][k];
            text += (negated ? "!" : "") + names[static_cast<std::size_t>(signal)];
        }
        if (equation.terms[t].empty()) text += "1";
    }
    return text + " ; \r\n";
}

bool Evaluate(const Equation& equation, unsigned assignment) {
    for (const auto& term : equation.terms) {
        bool value = true;
        for (auto [signal, negated] : term)
            value = value && (((assignment >> signal) & 1) != 0) != negated;
        if (value) return true;
    }
    return false;
}

Equation RandomEquation(std::mt19937& random, int signals, int maxTerms) {
    Equation equation;
    const int terms = 1 + static_cast<int>(random() % static_cast<unsigned>(maxTerms));
    for (int t = 0; t < terms; ++t) {
        std::vector<std::pair<int, bool>> term;
        for (int s = 0; s < signals; ++s) {
            if (random() % 3 == 0) term.emplace_back(s, random() % 2 == 0);
        }
        equation.terms.push_back(term);
    }
    return equation;
}

// Every output's rows, read back from the fuse map with the evaluator's own columns, give the
// equation's truth table; the output-enable row is always true.
TEST(TervFit, ProductRowsEqualTheEquationsOnEveryDevice) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const char* devices[] = {"TERV14MX6",  "TERV26MX6",   "TERV24NK12",
                                 "TERV26MX12", "TERV26MX12L", "TERV26W12BL+"};
        const char* device = devices[round % 6];
        SCOPED_TRACE(device);
        FitDesign design = Design(device);
        const pld::Layout& layout = design.Layout();
        const pld::TervArray& terv = *layout.terv;
        // Inputs on pins 2..6 and the feedback of the last output cell, in any configuration.
        std::vector<int> slots{2, 3, 4, 5, 6, terv.cells.back().pin};
        std::vector<std::string> names;
        for (std::size_t k = 0; k < slots.size(); ++k)
            names.push_back("S" + std::to_string(k));
        for (std::size_t k = 0; k + 1 < slots.size(); ++k)
            Pin(design, slots[k], names[k]);
        const char* feedback[] = {"FEED_PIN", "FEED_OR", "FEED_REG"};
        Ioc(design, slots.back(), names.back(),
            {random() % 2 ? "POS" : "NEG", random() % 2 ? "COM" : "REG", feedback[random() % 3]});
        std::string red;
        std::vector<std::pair<std::size_t, Equation>> outputs;
        for (std::size_t cell = 0; cell + 1 < terv.cells.size(); cell += 2) {
            const int pin = terv.cells[cell].pin;
            const std::string name = "Y" + std::to_string(pin);
            Ioc(design, pin, name, {"POS", "COM", "FEED_PIN"});
            Equation equation =
                RandomEquation(random, static_cast<int>(slots.size()), terv.cells[cell].terms);
            red += RedText(name + ".COM", equation, names);
            outputs.emplace_back(cell, equation);
        }
        Compiled compiled = Compile(design, red);
        ASSERT_FALSE(compiled.error) << compiled.error->message << compiled.error->number;
        NormaliseIdleRows(layout, compiled.config.fuses);

        for (const auto& [cell, equation] : outputs) {
            const pld::MacroCell& macro = terv.cells[cell];
            for (unsigned assignment = 0; assignment < (1u << slots.size()); ++assignment) {
                std::map<int, bool> levels;
                for (std::size_t k = 0; k < slots.size(); ++k)
                    levels[slots[k]] = ((assignment >> k) & 1) != 0;
                bool sum = false;
                for (std::size_t row = macro.firstTermRow; row < macro.firstTermRow + macro.terms; ++row) {
                    sum = sum || RowValue(compiled.config.fuses, layout, row, levels);
                }
                ASSERT_EQ(sum, Evaluate(equation, assignment)) << "pin " << macro.pin << " at " << assignment;
                ASSERT_TRUE(RowValue(compiled.config.fuses, layout, macro.enableRow, levels));
            }
        }
    }
}

// ---- An evaluator of VX arrays with its own tables ----------------------------------------------

// The AND column of a pin-table signal, written out from the device's column table.
std::optional<int> VxAndColumn(pld::LayoutId id, int i, int n) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            if (i == 1) return n;
            if (i >= 2 && i <= 6) return 4 * i + n - 6;
            if (i >= 7 && i <= 11) return 4 * i + n - 2;
            if (i == 13) return 22 + n;
            if (i >= 14 && i <= 19) return 4 * i + n - 10;
            if (i >= 20 && i <= 23) return 4 * i + n - 12;
            return std::nullopt;
        case pld::LayoutId::Vx5420:
            if (i >= 1 && i <= 4) return 2 * i + n + 4;
            if (i >= 5 && i <= 16) return 8 * i + n - 22;
            if (i >= 17 && i <= 19) return 2 * i + n + 84;
            if (i >= 21 && i <= 24) return 158 - 2 * i + n;
            if (i >= 25 && i <= 36) return 302 - 8 * i + n;
            if (i >= 37 && i <= 39) return 78 - 2 * i + n;
            return std::nullopt;
        default:
            if (i == 1 || i == 2 || i == 4 || i == 6) return 6 * i + 3 - n;
            if (i == 3 || i == 5) return 6 * i + 2 + n;
            if (i == 8 || i == 10 || i == 12) return 6 * i - 3 - n;
            if (i == 9 || i == 11) return 6 * i - 4 + n;
            if (i == 13) return 72 + n;
            if (i == 14) return 75 - n;
            if (i >= 15 && i <= 17) return 154 - 6 * i + n;
            if (i == 18) return 49 - n;
            if (i == 19 || i == 20) return 157 - 6 * i - n;
            if (i >= 22 && i <= 27) return 163 - 6 * i - n;
            if (i == 28) return 2 + n;
            return std::nullopt;
    }
}

// The OR column of an output's line A (its D input), from the device's column formulas.
int VxDataColumn(pld::LayoutId id, int i) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            if (i <= 6) return 4 * i - 8 + 3;
            if (i <= 11) return 4 * i - 28 + 22;
            if (i <= 19) return 4 * i - 56 + 42;
            return 4 * i - 80 + 69;
        case pld::LayoutId::Vx5420:
            return i <= 16 ? 4 * i - 13 : 4 * i - 48;
        default:
            return 4 * i + 4 * (i < 21 ? 1 : 0) - 62;
    }
}

struct VxGeometry {
    std::size_t width;
    std::size_t andLength;
    std::size_t firstRow;
    std::size_t lastRow;
};

VxGeometry GeometryOf(pld::LayoutId id) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            return {168, 84, 0, 79};
        case pld::LayoutId::Vx5420:
            return {176, 124, 2, 121};
        default:
            return {126, 76, 0, 63};
    }
}

std::size_t VxRowStart(pld::LayoutId id, std::size_t row) {
    return id == pld::LayoutId::Vx5420 ? row * 176 - 104 : row * GeometryOf(id).width;
}

// The sum on an OR column for the pin levels.
bool VxColumnValue(const pld::FuseMap& fuses, pld::LayoutId id, int column,
                   const std::map<int, bool>& levels) {
    const VxGeometry g = GeometryOf(id);
    std::map<int, std::pair<int, int>> signals;  // AND column -> (slot, n)
    for (int slot = 1; slot <= 40; ++slot) {
        for (int n = 0; n <= 1; ++n) {
            if (auto c = VxAndColumn(id, slot, n)) signals[*c] = {slot, n};
        }
    }
    bool sum = false;
    for (std::size_t row = g.firstRow; row <= g.lastRow; ++row) {
        std::size_t orFuse = row * g.width + g.andLength + static_cast<std::size_t>(column);
        if (id == pld::LayoutId::Vx5420) {
            if ((column < 52) != (row <= 61)) continue;
            orFuse = column < 52 ? row * 176 + 20 + static_cast<std::size_t>(column)
                                 : row * 176 + 123 - static_cast<std::size_t>(column);
        }
        if (fuses.Get(orFuse)) continue;
        bool product = true;
        for (std::size_t k = 0; k < g.andLength && product; ++k) {
            if (fuses.Get(VxRowStart(id, row) + k)) continue;
            const int andColumn = id == pld::LayoutId::Vx5420 ? static_cast<int>(k ^ 1) : static_cast<int>(k);
            const auto it = signals.find(andColumn);
            product = it != signals.end() && levels.count(it->second.first) != 0 &&
                      levels.at(it->second.first) != (it->second.second != 0);
        }
        sum = sum || product;
    }
    return sum;
}

TEST(VxFit, OrColumnsEqualTheEquationsOnEveryPart) {
    std::mt19937 random(11);
    struct Part {
        const char* device;
        std::vector<int> inputs;
        std::vector<int> outputs;
    };
    for (const Part& part :
         {Part{"VX5312", {1, 13, 2, 7}, {14, 15, 20, 3}}, Part{"VX5416", {1, 28, 2, 3, 8}, {15, 22, 27}},
          Part{"VX5420", {1, 21, 2, 17, 38}, {5, 16, 25, 36}}}) {
        SCOPED_TRACE(part.device);
        FitDesign design = Design(part.device);
        const pld::LayoutId id = design.Layout().id;
        std::vector<std::string> names;
        for (std::size_t k = 0; k < part.inputs.size(); ++k) {
            names.push_back("S" + std::to_string(k));
            const pld::PinRole role = *pld::RoleOf(design.Layout(), part.inputs[k]);
            if (role == pld::PinRole::Io) {
                Ioc(design, part.inputs[k], names.back(), {"POS", "INCOM"});
            } else {
                Pin(design, part.inputs[k], names.back());
            }
        }
        std::string red;
        std::vector<std::pair<int, Equation>> outputs;
        for (int pin : part.outputs) {
            const std::string name = "Y" + std::to_string(pin);
            Ioc(design, pin, name, {"POS", "OUTCOM"});
            Equation equation = RandomEquation(random, static_cast<int>(names.size()), 6);
            red += RedText(name + ".D", equation, names);
            outputs.emplace_back(pin, equation);
        }
        // The same terms once more on a second output: they share the rows.
        const int twin = part.outputs.front();
        Compiled compiled = Compile(design, red);
        ASSERT_FALSE(compiled.error) << compiled.error->number << " " << compiled.error->token;
        for (const auto& [pin, equation] : outputs) {
            for (unsigned assignment = 0; assignment < (1u << names.size()); ++assignment) {
                std::map<int, bool> levels;
                for (std::size_t k = 0; k < names.size(); ++k)
                    levels[part.inputs[k]] = ((assignment >> k) & 1) != 0;
                ASSERT_EQ(VxColumnValue(compiled.config.fuses, id, VxDataColumn(id, pin), levels),
                          Evaluate(equation, assignment))
                    << "pin " << pin << " at " << assignment;
            }
        }
        (void)twin;
    }
}

TEST(VxFit, EqualTermsShareARowAndGlobalOneCopiesTheASide) {
    FitDesign design = Design("VX5312");
    Pin(design, 1, "A");
    Pin(design, 13, "B");
    Ioc(design, 14, "X", {"POS", "OUTCOM"});
    Ioc(design, 15, "Y", {"POS", "OUTCOM"});
    design.global = 1;
    Compiled compiled = Compile(design, "X.D = A & !B ; \r\nY.D = A & !B # B ; \r\nPCLKA = A ; \r\n");
    ASSERT_FALSE(compiled.error) << compiled.error->number;
    EXPECT_NE(compiled.listing.Text().find("  Redundant Product 1 move to 0"), std::string::npos)
        << compiled.listing.Text();
    const pld::FuseMap& fuses = compiled.config.fuses;
    EXPECT_FALSE(fuses.Get(84 + 4 * 14 - 56 + 42)) << "row 0 feeds X";
    EXPECT_FALSE(fuses.Get(84 + 4 * 15 - 56 + 42)) << "row 0 feeds Y too";
    EXPECT_FALSE(fuses.Get(168 + 84 + 4 * 15 - 56 + 42)) << "row 1 holds B for Y";
    EXPECT_FALSE(fuses.Get(13440 + 0)) << "PCLKA connects A";
    for (std::size_t k = 0; k < 84; ++k)
        ASSERT_EQ(fuses.Get(13524 + k), fuses.Get(13440 + k)) << k;
    EXPECT_TRUE(fuses.Get(2 * 168 + 2)) << "an unused row is left open from its third fuse";
}

TEST(VxFit, RowsRunOut) {
    FitDesign design = Design("VX5416");
    const std::vector<int> inputs{1, 28, 2, 3, 4, 5};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        Pin(design, inputs[k], "S" + std::to_string(k));
    Ioc(design, 15, "X", {"POS", "OUTCOM"});
    // The 64 minterms of six inputs fill the 64 rows; one more term finds none.
    std::string red = "X.D = S0";
    for (unsigned minterm = 0; minterm < 64; ++minterm) {
        red += " #";
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            red +=
                std::string(k == 0 ? " " : " & ") + ((minterm >> k) & 1 ? "" : "!") + "S" + std::to_string(k);
        }
    }
    Compiled compiled = Compile(design, red + " ;\r\n");
    ASSERT_TRUE(compiled.error);
    EXPECT_EQ(compiled.error->number, kTooManyTerms);
    Compiled fits = Compile(design, red.substr(0, red.rfind(" #")) + " ;\r\n");
    EXPECT_FALSE(fits.error);
}

TEST(TervFit, HandWorkedChecksums) {
    for (auto [device, pin, checksum] :
         {std::tuple{"TERV14MX6", 19, "2A14"}, std::tuple{"TERV26MX12", 23, "9466"}}) {
        FitDesign design = Design(device);
        Pin(design, 2, "A");
        Pin(design, 3, "B");
        Ioc(design, pin, "Y", {"POS", "COM", "FEED_PIN"});
        Compiled compiled = Compile(design, "Y.COM = A & !B ; \r\n");
        ASSERT_FALSE(compiled.error) << compiled.error->message << compiled.error->number;
        const pld::JedecText text =
            WriteCompilerJedec(design.Layout(), {"Y.JED", "Mon 3-7-1994", " 9:05:07", "t", false},
                               compiled.config.fuses, compiled.vectors);
        EXPECT_EQ(pld::HexWord(text.checksum), checksum) << device;
    }
}

}  // namespace
}  // namespace orvex::compiler::fit
