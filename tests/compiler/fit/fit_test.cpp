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
    out.error = ConfigureDesign(design, out.config);
    if (out.error) return out;
    const RedFile red = ParseRedFile(redText);
    out.error = design.Layout().terv ? FitTerv(design, red, out.config, out.listing, out.fitted)
                                     : FitVx(design, red, out.config, out.listing, out.fitted);
    if (!out.error) out.error = ReadTestVectors(design, red, out.vectors, out.listing);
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
bool RowValue(const pld::FuseMap& fuses, const pld::Layout& layout, std::size_t row,
              const std::map<int, bool>& levels) {
    const auto slots = TervColumnSlots(layout.id);
    for (int column = 0; column < layout.rowWidth; ++column) {
        if (fuses.Get(row * layout.rowWidth + static_cast<std::size_t>(column))) continue;
        const int slot = slots.at(column & ~1);
        const bool level = levels.count(slot) ? levels.at(slot) : false;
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
    for (const char* device :
         {"TERV14MX6", "TERV26MX6", "TERV24NK12", "TERV26MX12", "TERV26MX12L", "TERV26W12BL+"}) {
        SCOPED_TRACE(device);
        FitDesign design = Design(device);
        const pld::Layout& layout = design.Layout();
        const pld::TervArray& terv = *layout.terv;
        // Inputs on pins 2..6 and the feedback of the last output cell.
        std::vector<int> slots{2, 3, 4, 5, 6, terv.cells.back().pin};
        std::vector<std::string> names;
        for (std::size_t k = 0; k < slots.size(); ++k)
            names.push_back("S" + std::to_string(k));
        for (std::size_t k = 0; k + 1 < slots.size(); ++k)
            Pin(design, slots[k], names[k]);
        Ioc(design, slots.back(), names.back(), {"POS", "COM", "FEED_PIN"});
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
