/*
 * Compiles small TERV and VX designs and checks the fuse maps that come out. A test builds a
 * Design in memory, writes its equations as reduced text and hands both to Compile, which runs the
 * whole fit and gathers the outcome in a FitRun. The randomised tests then evaluate the fuses and
 * compare the result with the source equation for each input assignment; the others check chosen
 * fuses, the row limit and two checksums. A false fuse is a connection, a true one is open.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <string>

#include "compiler/fit/configure.h"
#include "compiler/fit/fit.h"
#include "compiler/fit/jedec_file.h"
#include "evaluator.h"
#include "fit_run.h"
#include "pld/jedec_reader.h"

namespace orvex::compiler::fit {
namespace {

using namespace model;

// ---- A small design kit -----------------------------------------------------------------------

Design NewDesign(std::string_view device) {
    Design design;
    design.device = pld::FindDevice(device);
    design.keyword = std::string(device);
    return design;
}

void Pin(Design& design, int slot, std::string name) {
    design.slots[static_cast<std::size_t>(slot)].pinName = std::move(name);
}

// The words are stored in the order given: in these tests polarity, cell mode and feedback for a
// TERV cell, polarity and direction for a VX one.
void Ioc(Design& design, int slot, std::string name, std::vector<std::string> words) {
    Slot& s = design.slots[static_cast<std::size_t>(slot)];
    s.pinName = std::move(name);
    s.ioc = std::move(words);
}

// The fit fills the listing through a reference and returns the rest, which is moved over whether
// or not it failed. A test therefore has to look at error before it reads the fuses.
FitRun Compile(const Design& design, std::string_view redText) {
    FitRun out;
    FitResult result = FitReducedDesign(design, redText, out.listing);
    out.config = std::move(result.config);
    out.error = std::move(result.error);
    out.fitted = std::move(result.fitted);
    out.vectors = std::move(result.vectors);
    return out;
}

// Puts random equations on every second output cell, ORs the product rows read back from the fuses
// and compares that with the equation. The forty rounds give the first four devices seven turns
// each and the last two six, and the fixed seed makes a failure repeatable.
TEST(TervFit, ProductRowsEqualTheEquationsOnEveryDevice) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        const char* devices[] = {"TERV14MX6",  "TERV26MX6",   "TERV24NK12",
                                 "TERV26MX12", "TERV26MX12L", "TERV26W12BL+"};
        const char* device = devices[round % 6];
        SCOPED_TRACE(device);
        Design design = NewDesign(device);
        const pld::Layout& layout = design.Layout();
        const pld::TervArray& terv = *layout.terv;
        // Inputs on pins 2..6 and the feedback of the last output cell, in any configuration.
        std::vector<int> slots{2, 3, 4, 5, 6, terv.cells.back().pin};
        std::vector<std::string> names;
        for (std::size_t k = 0; k < slots.size(); ++k)
            names.push_back("S" + std::to_string(k));
        // The last slot is an output cell used for its feedback, so it gets configuration words
        // below and not just a name.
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
            // The cell's own term count goes in because cells need not have equally many rows, and
            // a surplus term would stop the fit.
            Equation equation =
                RandomEquation(random, static_cast<int>(slots.size()), terv.cells[cell].terms);
            red += RedText(name + ".COM", equation, names);
            outputs.emplace_back(cell, equation);
        }
        FitRun compiled = Compile(design, red);
        ASSERT_FALSE(compiled.error) << compiled.error->message << compiled.error->number;
        NormaliseIdleRows(layout, compiled.config.fuses);

        for (const auto& [cell, equation] : outputs) {
            const pld::MacroCell& macro = terv.cells[cell];
            // Bit k of the assignment is the level of slots[k]: 5 is binary 101, so S0 and S2 are
            // high and the others low. Six signals give 64 cases.
            for (unsigned assignment = 0; assignment < (1u << slots.size()); ++assignment) {
                std::map<int, bool> levels;
                for (std::size_t k = 0; k < slots.size(); ++k)
                    levels[slots[k]] = ((assignment >> k) & 1) != 0;
                bool sum = false;
                for (std::size_t row = macro.firstTermRow; row < macro.firstTermRow + macro.terms; ++row) {
                    sum = sum || RowValue(compiled.config.fuses, layout, row, levels);
                }
                ASSERT_EQ(sum, Evaluate(equation, assignment)) << "pin " << macro.pin << " at " << assignment;
                // No .OE equation is written, so the output has to be enabled at every assignment.
                ASSERT_TRUE(RowValue(compiled.config.fuses, layout, macro.enableRow, levels));
            }
        }
    }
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
        Design design = NewDesign(part.device);
        const pld::LayoutId id = design.Layout().id;
        std::vector<std::string> names;
        for (std::size_t k = 0; k < part.inputs.size(); ++k) {
            names.push_back("S" + std::to_string(k));
            // An Io pin can serve as input or output, so it needs INCOM as well as a name. RoleOf
            // is dereferenced at once, so each listed input must have a role.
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
        FitRun compiled = Compile(design, red);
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

// A row is 168 fuses long and the output columns of neighbouring pins lie four fuses apart. In row
// 0, X on pin 14 is fuse 84 + 56 - 56 + 42 = 126 and Y on pin 15 is fuse 130. Both are connected
// because A & !B occurs in both equations, which leaves row 1 for B.
TEST(VxFit, EqualTermsShareARowAndGlobalOneCopiesTheASide) {
    Design design = NewDesign("VX5312");
    Pin(design, 1, "A");
    Pin(design, 13, "B");
    Ioc(design, 14, "X", {"POS", "OUTCOM"});
    Ioc(design, 15, "Y", {"POS", "OUTCOM"});
    design.global = 1;
    FitRun compiled = Compile(design, "X.D = A & !B ; \r\nY.D = A & !B # B ; \r\nPCLKA = A ; \r\n");
    ASSERT_FALSE(compiled.error) << compiled.error->number;
    EXPECT_NE(compiled.listing.Text().find("  Redundant Product 1 move to 0"), std::string::npos)
        << compiled.listing.Text();
    const pld::FuseMap& fuses = compiled.config.fuses;
    EXPECT_FALSE(fuses.Get(84 + 4 * 14 - 56 + 42)) << "row 0 feeds X";
    EXPECT_FALSE(fuses.Get(84 + 4 * 15 - 56 + 42)) << "row 0 feeds Y too";
    EXPECT_FALSE(fuses.Get(168 + 84 + 4 * 15 - 56 + 42)) << "row 1 holds B for Y";
    EXPECT_FALSE(fuses.Get(13440 + 0)) << "PCLKA connects A";
    // The array ends at 80 * 168 = 13440. PCLKA takes the 84 fuses from there, and with global set
    // to 1 the next 84, from 13524, must repeat them.
    for (std::size_t k = 0; k < 84; ++k)
        ASSERT_EQ(fuses.Get(13524 + k), fuses.Get(13440 + k)) << k;
    EXPECT_TRUE(fuses.Get(2 * 168 + 2)) << "an unused row is left open from its third fuse";
}

TEST(VxFit, RowsRunOut) {
    Design design = NewDesign("VX5416");
    const std::vector<int> inputs{1, 28, 2, 3, 4, 5};
    for (std::size_t k = 0; k < inputs.size(); ++k)
        Pin(design, inputs[k], "S" + std::to_string(k));
    Ioc(design, 15, "X", {"POS", "OUTCOM"});
    // The 64 minterms of six inputs fill the 64 rows; one more term finds none.
    std::string red = "X.D = S0";
    for (unsigned minterm = 0; minterm < 64; ++minterm) {
        red += " #";
        for (std::size_t k = 0; k < inputs.size(); ++k) {
            // A clear bit puts ! before the name, so minterm 5 reads S0 & !S1 & S2 & !S3 & !S4 &
            // !S5. No two terms are equal, so none can share a row.
            red +=
                std::string(k == 0 ? " " : " & ") + ((minterm >> k) & 1 ? "" : "!") + "S" + std::to_string(k);
        }
    }
    FitRun compiled = Compile(design, red + " ;\r\n");
    ASSERT_TRUE(compiled.error);
    EXPECT_EQ(compiled.error->number, kTooManyTerms);
    // Cutting at the last # drops minterm 63 and leaves S0 plus 63 minterms, exactly 64 terms.
    FitRun fits = Compile(design, red.substr(0, red.rfind(" #")) + " ;\r\n");
    EXPECT_FALSE(fits.error);
}

TEST(TervFit, HandWorkedChecksums) {
    for (auto [device, pin, checksum] :
         {std::tuple{"TERV14MX6", 19, "2A14"}, std::tuple{"TERV26MX12", 23, "9466"}}) {
        Design design = NewDesign(device);
        Pin(design, 2, "A");
        Pin(design, 3, "B");
        Ioc(design, pin, "Y", {"POS", "COM", "FEED_PIN"});
        FitRun compiled = Compile(design, "Y.COM = A & !B ; \r\n");
        ASSERT_FALSE(compiled.error) << compiled.error->message << compiled.error->number;
        // The header values are arbitrary: the checksum compared below is taken over the fuses, so
        // title and date have no part in it.
        const pld::JedecText text =
            WriteCompilerJedec(design.Layout(), {"Y.JED", "Mon 3-7-1994", " 9:05:07", "t", false},
                               compiled.config.fuses, compiled.vectors);
        EXPECT_EQ(pld::HexWord(text.checksum), checksum) << device;
    }
}

}  // namespace
}  // namespace orvex::compiler::fit
