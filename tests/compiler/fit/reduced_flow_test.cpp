// Equations through the reducer program and the fitter: the fitted rows give the equations' logic.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "compiler/fit/fit.h"
#include "evaluator.h"
#include "support/support.h"

namespace orvex::compiler::fit {
namespace {

using namespace model;

// Names the input pins S0, S1, ... in the design and in `names`, and gives the start of the reducer's
// source that declares them.
std::string DeclareInputs(Design& design, const std::vector<int>& inputs, std::vector<std::string>& names) {
    // The caller appends its output declarations to this text and then the "Equations" line, so
    // nothing that closes the declarations may be added here.
    std::string eqn = "Groupings\r\nDeclarations\r\n";
    for (std::size_t k = 0; k < inputs.size(); ++k) {
        names.push_back("S" + std::to_string(k));
        // The slots are indexed by pin number, and the position in `inputs` sets the name: with
        // pins {2, 3, 4, 5, 6}, S0 is pin 2 and S4 is pin 6. The tests rely on that order when
        // they turn bit k of an assignment into the level of Sk.
        design.slots[static_cast<std::size_t>(inputs[k])].pinName = names.back();
        eqn += names.back() + ",dir:input;\r\n";
    }
    return eqn;
}

// The reducer's program on `equations`, written as d.eqn in `dir`, and the .RED text that it leaves.
void Reduce(const std::filesystem::path& dir, const std::string& equations, std::string& red) {
    orvex::test::WriteFile(dir / "d.eqn", equations);
    // The program gets the path without an extension; it reads d.eqn and leaves its result beside
    // it as d.red.
    const auto run =
        orvex::test::RunProgram(orvex::test::BinDir() / "qvreduce", {(dir / "d").string(), "-r3"});
    // A failed ASSERT returns from this function only, and it needs a void function, so the text
    // goes out through `red` and callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_EQ(run.exitCode, 0) << run.err;
    red = orvex::test::ReadFile(dir / "d.red");
}

TEST(ReducedFlow, ReducerOutputFitsWithTheSourceLogic) {
    // The seed is fixed, so the generator gives the same sequence in each run and a failure can be
    // repeated.
    std::mt19937 random(2026);
    orvex::test::ScratchDir dir;
    Design design;
    design.device = pld::FindDevice("TERV26MX12");
    const pld::Layout& layout = design.Layout();
    const std::vector<int> inputs{2, 3, 4, 5, 6};
    std::vector<std::string> names;
    std::string eqn = DeclareInputs(design, inputs, names);
    std::vector<std::pair<const pld::MacroCell*, Equation>> outputs;
    std::string equations;
    // Each macrocell of the device gets an output, so the fitter has to place them all in one
    // design.
    for (const pld::MacroCell& cell : layout.terv->cells) {
        const std::string name = "Y" + std::to_string(cell.pin);
        Slot& slot = design.slots[cell.pin];
        slot.pinName = name;
        slot.ioc = {"POS", "COM", "FEED_PIN"};
        eqn += name + ",dir:output;\r\n";
        Equation equation = RandomEquation(random, static_cast<int>(inputs.size()), 4);
        equations += RedText(name, equation, names);
        // The equation is kept as it was before reduction. The expected levels come from it, so an
        // error in the reducer shows up as well as one in the fitter.
        outputs.emplace_back(&cell, equation);
    }
    std::string red;
    ASSERT_NO_FATAL_FAILURE(Reduce(dir.Path(), eqn + "Equations\r\n" + equations, red));

    MapListing listing;
    FitResult fit = FitReducedDesign(design, red, listing);
    ASSERT_FALSE(fit.error) << fit.error->number << fit.error->message << "\n" << red;
    for (const auto& [cell, equation] : outputs) {
        // Five inputs give 32 assignments, and bit k is the level of Sk. Assignment 5 is binary
        // 00101: S0 and S2 are high, which are pins 2 and 4.
        for (unsigned assignment = 0; assignment < (1u << inputs.size()); ++assignment) {
            std::map<int, bool> levels;
            for (std::size_t k = 0; k < inputs.size(); ++k)
                levels[inputs[k]] = ((assignment >> k) & 1) != 0;
            bool sum = false;
            // The OR runs over the cell's whole range of term rows, not just those the equation
            // needed, so a spare row that read as true would also break the comparison. The sum is
            // compared without any inversion.
            for (std::size_t row = cell->firstTermRow; row < cell->firstTermRow + cell->terms; ++row) {
                sum = sum || RowValue(fit.config.fuses, layout, row, levels);
            }
            ASSERT_EQ(sum, Evaluate(equation, assignment)) << "pin " << int{cell->pin} << "\n" << red;
        }
    }
}

TEST(ReducedFlow, VxOutputsThroughTheReducer) {
    // One generator serves all three devices in turn, so a change to the list or to the pins of
    // one device also changes the equations of those after it.
    std::mt19937 random(5312);
    for (const char* device : {"VX5312", "VX5416", "VX5420"}) {
        SCOPED_TRACE(device);
        orvex::test::ScratchDir dir;
        Design design;
        design.device = pld::FindDevice(device);
        const pld::LayoutId id = design.Layout().id;
        const std::vector<int> inputs = id == pld::LayoutId::Vx5312   ? std::vector<int>{1, 13}
                                        : id == pld::LayoutId::Vx5416 ? std::vector<int>{1, 28, 2, 3}
                                                                      : std::vector<int>{1, 21, 2, 3};
        const std::vector<int> pins = id == pld::LayoutId::Vx5312   ? std::vector<int>{2, 7, 14, 20}
                                      : id == pld::LayoutId::Vx5416 ? std::vector<int>{15, 22}
                                                                    : std::vector<int>{5, 25};
        std::vector<std::string> names;
        std::string eqn = DeclareInputs(design, inputs, names);
        // The VX5312's own inputs are few: two of its I/O pins serve as inputs too.
        if (id == pld::LayoutId::Vx5312) {
            for (int pin : {3, 15}) {
                // `names` already holds S0 and S1, so pin 3 becomes S2 and pin 15 becomes S3. That
                // gives this device four inputs, as many as the other two have.
                names.push_back("S" + std::to_string(names.size()));
                Slot& slot = design.slots[static_cast<std::size_t>(pin)];
                slot.pinName = names.back();
                slot.ioc = {"POS", "INCOM"};
                eqn += names.back() + ",dir:input;\r\n";
            }
        }
        std::vector<int> allInputs = inputs;
        // The pins must follow the order of `names`, because allInputs[k] is driven with the level
        // of names[k]. Here S0 to S3 are pins 1, 13, 3 and 15.
        if (id == pld::LayoutId::Vx5312) allInputs.insert(allInputs.end(), {3, 15});
        std::string equations;
        std::vector<std::pair<int, Equation>> outputs;
        for (int pin : pins) {
            const std::string name = "Y" + std::to_string(pin);
            Slot& slot = design.slots[static_cast<std::size_t>(pin)];
            slot.pinName = name;
            slot.ioc = {"POS", "OUTCOM"};
            eqn += name + ".D,dir:output;\r\n";
            // The count comes from `names`, not `inputs`, so that the two I/O pins used as inputs
            // on the VX5312 can appear in the equations too.
            Equation equation = RandomEquation(random, static_cast<int>(names.size()), 6);
            equations += RedText(name + ".D", equation, names);
            outputs.emplace_back(pin, equation);
        }
        std::string red;
        ASSERT_NO_FATAL_FAILURE(Reduce(dir.Path(), eqn + "Equations\r\n" + equations, red));
        MapListing listing;
        FitResult fit = FitReducedDesign(design, red, listing);
        ASSERT_FALSE(fit.error) << fit.error->number << "\n" << red;
        for (const auto& [pin, equation] : outputs) {
            for (unsigned assignment = 0; assignment < (1u << names.size()); ++assignment) {
                std::map<int, bool> levels;
                for (std::size_t k = 0; k < allInputs.size(); ++k) {
                    levels[allInputs[k]] = ((assignment >> k) & 1) != 0;
                }
                // The fuses are read at the data column that belongs to the output pin, and its
                // value must equal the equation for each of the 16 assignments.
                ASSERT_EQ(VxColumnValue(fit.config.fuses, id, VxDataColumn(id, pin), levels),
                          Evaluate(equation, assignment))
                    << "pin " << pin << "\n"
                    << red;
            }
        }
    }
}

}  // namespace
}  // namespace orvex::compiler::fit
