// Seeded random designs on every device keyword at every reduction level: the compiled fuse map,
// read back from the .JED file, must show the source's logic at the pins of the chip model, and
// the output sums read with the tests' own array tables must agree, and the rewritten .RED must
// compile to the same logic.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "compile_support.h"
#include "fit/evaluator.h"
#include "pld/logic/chip.h"
#include "support/support.h"

namespace orvex::compiler::test {
namespace {

struct Signal {
    std::string name;
    int pin = 0;
    bool complement = false;  // declared with "/": the name reads the pin's complement
};

// A product term over the inputs: (input index, negated); `constant` replaces it by "0" or "1".
struct Term {
    std::vector<std::pair<std::size_t, bool>> literals;
    std::optional<bool> constant;
};

struct Output {
    std::string name;
    int pin = 0;
    bool neg = false;
    std::vector<std::vector<Term>> equations;  // all of them are ORed
    std::optional<std::size_t> readsOutput;    // feedback: one more literal, the earlier output's pin
};

bool Value(const Output& output, const std::vector<bool>& inputs, const std::map<std::size_t, bool>& pins) {
    for (const auto& equation : output.equations) {
        for (const Term& term : equation) {
            bool value = term.constant.value_or(true);
            for (auto [index, negated] : term.literals)
                value = value && inputs[index] != negated;
            if (term.constant || output.readsOutput) {
                // A constant term stands alone; the feedback literal joins every other term.
            }
            if (output.readsOutput && !term.constant) value = value && pins.at(*output.readsOutput);
            if (value) return true;
        }
    }
    return false;
}

std::string TermText(const Term& term, const std::vector<Signal>& inputs, const std::string& feedback) {
    if (term.constant) return *term.constant ? "1" : "0";
    std::string text;
    for (auto [index, negated] : term.literals)
        text += (text.empty() ? "" : " & ") + std::string(negated ? "!" : "") + inputs[index].name;
    if (!feedback.empty()) text += (text.empty() ? "" : " & ") + feedback;
    return text.empty() ? "1" : text;
}

struct Generated {
    std::string source;
    std::vector<Signal> inputs;
    std::vector<Output> outputs;
};

// The template's header and declarations with some outputs turned round or into inputs, then
// random equations.
Generated Generate(const DeviceTemplate& c, bool vx, std::mt19937& random) {
    const std::string text = orvex::test::ReadFile(orvex::test::SourceDir() / "system" / c.templateName);
    const std::regex pinLine(R"(^(\w+) PIN (\d+);)");
    const std::regex incLine(R"(^INC \((\d+) '(\w+)' COM\))");
    const std::regex iocLine(R"(^IOC \((\d+) '(\w+)' (POS|NEG) (\w+)(.*)$)");
    Generated g;
    std::istringstream lines(text.substr(0, text.find("DEFINE")));
    std::string line;
    std::string head;
    int vxInputs = 0;
    std::smatch m;
    // The VX5420's declarations name its PLCC pins; the chip model counts DIP pins.
    const bool plcc = std::string_view(c.device) == "VX5420";
    const auto dip = [&](const std::string& number) {
        return plcc ? pld::PlccToDipPin(std::stoi(number)) : std::stoi(number);
    };
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("TERV", 0) == 0 || line.rfind("VX", 0) == 0) line = c.device;
        if (std::regex_search(line, m, pinLine) && g.inputs.size() < 6) {
            const bool complement = random() % 3 == 0;
            g.inputs.push_back({m[1], dip(m[2]), complement});
            if (complement) line = "/" + line;
        } else if (std::regex_search(line, m, incLine) && g.inputs.size() < 6) {
            g.inputs.push_back({m[2], dip(m[1]), false});
        } else if (std::regex_search(line, m, iocLine)) {
            const int pin = dip(m[1]);
            if (vx && g.inputs.size() < 4 && vxInputs < 2) {
                // The VX5312 has two inputs of its own: I/O pins serve as more.
                ++vxInputs;
                g.inputs.push_back({m[2], pin, false});
                line = "IOC (" + std::string(m[1]) + " '" + std::string(m[2]) + "' POS INCOM" +
                       std::string(m[5]);
            } else if (g.outputs.size() < 4) {
                Output out;
                out.name = m[2];
                out.pin = pin;
                out.neg = random() % 2 == 0;
                std::string rest = m[5];
                if (!vx && m[4] == "COM") rest = random() % 2 == 0 ? " FEED_PIN)" : " FEED_OR)";
                line = "IOC (" + std::string(m[1]) + " '" + out.name + "' " + (out.neg ? "NEG " : "POS ") +
                       std::string(m[4]) + rest;
                g.outputs.push_back(out);
            }
        }
        head += line + "\n";
    }
    std::string equations = "EQUATIONS\n";
    for (std::size_t k = 0; k < g.outputs.size(); ++k) {
        Output& out = g.outputs[k];
        // TERV pins read back their own level: a later output may use an earlier one.
        if (!vx && k > 0 && random() % 3 == 0) out.readsOutput = k - 1;
        const int count = random() % 4 == 0 ? 2 : 1;
        for (int e = 0; e < count; ++e) {
            std::vector<Term> sum;
            const int terms = 1 + static_cast<int>(random() % 4);
            for (int t = 0; t < terms; ++t) {
                Term term;
                if (random() % 12 == 0) {
                    term.constant = random() % 2 == 0;
                } else {
                    for (std::size_t s = 0; s < g.inputs.size(); ++s)
                        if (random() % 2 == 0) term.literals.emplace_back(s, random() % 2 == 0);
                }
                sum.push_back(term);
            }
            std::string right;
            const std::string feedback = out.readsOutput ? g.outputs[*out.readsOutput].name : "";
            for (const Term& term : sum)
                right +=
                    (right.empty() ? "" : " # ") + TermText(term, g.inputs, term.constant ? "" : feedback);
            if (random() % 5 == 0) equations += "@R-\n";
            equations += out.name + (vx ? ".COM" : "") + " = " + right + ";\n";
            out.equations.push_back(sum);
        }
    }
    g.source = head + equations;
    return g;
}

// The output sum of a TERV cell, from the tests' own column tables, turned by the cell's
// polarity fuse: the level of the pin.
bool TervPinLevel(const pld::FuseMap& fuses, const pld::Layout& layout, int pin,
                  const std::map<int, bool>& levels) {
    const pld::TervArray& terv = *layout.terv;
    const std::size_t cell = *pld::CellOfPin(terv, pin);
    const pld::MacroCell& mc = terv.cells[cell];
    bool sum = false;
    for (std::size_t row = mc.firstTermRow; row < mc.firstTermRow + mc.terms; ++row)
        sum = sum || fit::model::RowValue(fuses, layout, row, levels);
    const std::size_t c = pld::ConfigFuse(terv, cell);
    // 14MX6 and 26MX6 invert with their first configuration fuse set, the others with it cleared.
    const bool mx6 = layout.id == pld::LayoutId::Terv14Mx6 || layout.id == pld::LayoutId::Terv26Mx6;
    const bool inverted = mx6 ? fuses.Get(c) : !fuses.Get(c);
    return sum != inverted;
}

TEST(RandomCompile, EveryDeviceAndLevelKeepsTheSourceLogic) {
    std::mt19937 random(20261229);
    Workspace space;
    for (const DeviceTemplate& c : kDeviceTemplates) {
        const bool vx = std::string_view(c.device).rfind("VX", 0) == 0;
        for (int level = 0; level <= 4; ++level) {
            const Generated g = Generate(c, vx, random);
            ASSERT_GE(g.inputs.size(), 2u);
            ASSERT_GE(g.outputs.size(), 2u);
            SCOPED_TRACE(std::string(c.device) + " level " + std::to_string(level) + "\n" + g.source);
            Compiled compiled = space.Compile(g.source, "-r" + std::to_string(level));
            const auto& error = compiled.result.diagnostics.Error();
            ASSERT_TRUE(compiled.result.ok)
                << (error ? error->number : 0) << " '" << (error ? error->token : "") << "' line "
                << (error ? error->line : 0) << "\n"
                << compiled.map;
            ASSERT_TRUE(compiled.fuses);
            ASSERT_EQ(compiled.fileSum, compiled.result.checksum);
            // The rewritten .RED is a design of its own with the same logic.
            Compiled again = space.Compile(compiled.red, "-r" + std::to_string(level), "AGAIN.DSN");
            ASSERT_TRUE(again.result.ok) << ErrorText(again) << compiled.red;
            ASSERT_TRUE(again.fuses);
            auto rewritten = pld::logic::MakeChip(c.device, *again.fuses);
            const pld::Layout& layout = compiled.result.design.Layout();
            auto chip = pld::logic::MakeChip(c.device, *compiled.fuses);
            ASSERT_TRUE(chip);
            for (unsigned v = 0; v < (1u << g.inputs.size()); ++v) {
                std::vector<bool> inputs;
                std::map<int, bool> levels;
                std::string vector(static_cast<std::size_t>(layout.pinCount), 'X');
                for (std::size_t i = 0; i < g.inputs.size(); ++i) {
                    const bool value = ((v >> i) & 1) != 0;
                    inputs.push_back(value);
                    const bool pinLevel = value != g.inputs[i].complement;
                    levels[g.inputs[i].pin] = pinLevel;
                    vector[static_cast<std::size_t>(g.inputs[i].pin - 1)] = pinLevel ? '1' : '0';
                }
                std::map<std::size_t, bool> pins;
                for (std::size_t k = 0; k < g.outputs.size(); ++k) {
                    const Output& out = g.outputs[k];
                    pins[k] = Value(out, inputs, pins) != out.neg;
                    levels[out.pin] = pins[k];
                }
                std::string second = vector;
                (void)chip->Step(vector, pld::logic::StepMode::Capture);
                (void)rewritten->Step(second, pld::logic::StepMode::Capture);
                for (std::size_t k = 0; k < g.outputs.size(); ++k) {
                    const Output& out = g.outputs[k];
                    const char expected = pins[k] ? 'H' : 'L';
                    ASSERT_EQ(vector[static_cast<std::size_t>(out.pin - 1)], expected)
                        << out.name << " at inputs " << v << "\n"
                        << compiled.red;
                    ASSERT_EQ(second[static_cast<std::size_t>(out.pin - 1)], expected)
                        << out.name << " at inputs " << v << " (the rewritten source)\n"
                        << compiled.red;
                    if (!vx) {
                        ASSERT_EQ(TervPinLevel(*compiled.fuses, layout, out.pin, levels), pins[k])
                            << out.name << " at inputs " << v << " (array tables)\n"
                            << compiled.red;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace orvex::compiler::test
