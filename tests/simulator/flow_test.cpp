// Seeded random equations compiled by the real programs at every reduction level: the vectors of the
// JEDEC file, whose expectations this test derives from the equations alone, run with no failure, and
// one flipped expectation fails. On the VX part the cells feed back another sum than they put out, so
// that the reducer may realise an output by its complement ("!NAME.COM", or the pin made negative).
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "compile_support.h"
#include "simulator/engine/driver.h"
#include "simulator/engine/sim_jedec.h"
#include "support/support.h"

namespace orvex::simulator {
namespace {

using Term = std::vector<std::pair<int, bool>>;  // (input, negated)

struct Output {
    std::string name;
    std::vector<Term> sum;
};

struct Flow {
    const char* device;
    const char* templateName;
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    const char* suffix;  // of an output's equation
    // The template's cell words, and what they become.
    const char* cellWords;
    const char* newCellWords;
};

bool SumValue(const std::vector<Term>& sum, unsigned values) {
    for (const Term& term : sum) {
        bool all = true;
        for (const auto& [input, negated] : term)
            all = all && (((values >> input) & 1) != 0) != negated;
        if (all) return true;
    }
    return false;
}

// The template's declarations, then the equations and vectors over every input combination.
std::string Source(const Flow& flow, const std::vector<Output>& outputs) {
    std::string text = orvex::test::ReadFile(orvex::test::SourceDir() / "system" / flow.templateName);
    text = text.substr(0, text.find("DEFINE"));
    for (std::size_t at = 0; *flow.cellWords && (at = text.find(flow.cellWords, at)) != std::string::npos;)
        text.replace(at, std::string_view(flow.cellWords).size(), flow.newCellWords);
    text += "EQUATIONS\n";
    for (const Output& out : outputs) {
        std::string right;
        for (const Term& term : out.sum) {
            std::string product;
            for (const auto& [input, negated] : term)
                product += (product.empty() ? "" : " & ") + std::string(negated ? "!" : "") +
                           flow.inputs[static_cast<std::size_t>(input)];
            right += (right.empty() ? "" : " # ") + product;
        }
        text += out.name + flow.suffix + " = " + right + ";\n";
    }
    text += "TEST_VECTORS (";
    for (std::size_t k = 0; k < flow.inputs.size(); ++k)
        text += (k ? ", " : "") + flow.inputs[k];
    text += " ->";
    for (std::size_t k = 0; k < outputs.size(); ++k)
        text += (k ? ", " : " ") + outputs[k].name;
    text += ")\n";
    for (unsigned values = 0; values < (1u << flow.inputs.size()); ++values) {
        for (std::size_t k = 0; k < flow.inputs.size(); ++k)
            text += ((values >> k) & 1) ? "1 " : "0 ";
        for (const Output& out : outputs)
            text += SumValue(out.sum, values) ? "H " : "L ";
        text += "\n";
    }
    return text;
}

std::vector<Output> RandomOutputs(const Flow& flow, std::mt19937& random) {
    std::vector<Output> outputs;
    for (std::size_t k = 0; k < flow.outputs.size(); ++k) {
        Output out{flow.outputs[k], {}};
        if (*flow.newCellWords && k == 1) {
            // A sum of every input, whose complement is a single term: the phase worth flipping.
            for (int input = 0; input < static_cast<int>(flow.inputs.size()); ++input)
                out.sum.push_back({{input, false}});
            outputs.push_back(out);
            continue;
        }
        const int terms = 1 + static_cast<int>(random() % 3);
        for (int t = 0; t < terms; ++t) {
            Term term;
            for (int input = 0; input < static_cast<int>(flow.inputs.size()); ++input)
                if (random() % 2 == 0) term.emplace_back(input, random() % 2 == 0);
            if (term.empty()) term.emplace_back(static_cast<int>(random() % flow.inputs.size()), false);
            out.sum.push_back(term);
        }
        outputs.push_back(out);
    }
    return outputs;
}

RunResult RunItsVectors(const std::string& jedec, const char* device, SimBuffers& buffers) {
    EXPECT_EQ(ReadSimJedec(jedec, device, buffers).outcome, JedecOutcome::Read);
    RunRequest request;
    request.deviceName = device;
    request.fromJedec = true;
    SimBuffers run = buffers;
    return RunSimulation(request, run, Waves{}, nullptr);
}

TEST(CompiledFlow, RandomEquationsAtEveryReductionLevel) {
    const Flow flows[] = {
        {"TERV26MX12", "ANEWX12.DSN", {"I2", "I3", "I4", "I5"}, {"O23", "O22", "O21"}, "", "", ""},
        {"VX5416",
         "ANEW5416.DSN",
         {"N2", "N3", "N4", "N5"},
         {"O15", "O16", "O17"},
         ".COM",
         "D POS SUMB SUMB",
         "D POS SUMA SUMB"},
    };
    std::mt19937 random(2027);
    compiler::test::Workspace space;
    bool flipped = false;
    for (const Flow& flow : flows) {
        for (int level = 0; level <= 4; ++level) {
            const std::vector<Output> outputs = RandomOutputs(flow, random);
            const std::string source = Source(flow, outputs);
            SCOPED_TRACE(std::string(flow.device) + " level " + std::to_string(level) + "\n" + source);
            const compiler::test::Compiled compiled = space.Compile(source, "-r" + std::to_string(level));
            ASSERT_FALSE(compiled.jed.empty()) << compiler::test::ErrorText(compiled);
            // A flipped phase shows in the reduced file as the complement's equation or a negative pin.
            for (const std::string& name : flow.outputs)
                flipped = flipped || compiled.red.find("!" + name + ".COM") != std::string::npos ||
                          compiled.red.find("'" + name + "' NEG") != std::string::npos;
            SimBuffers buffers;
            const RunResult run = RunItsVectors(compiled.jed, flow.device, buffers);
            ASSERT_EQ(run.outcome, RunOutcome::Ran);
            EXPECT_EQ(run.records.size(), 16U);
            EXPECT_EQ(run.failCount, 0);

            // The first output's expectation in vector 1, the other way round, fails that vector alone.
            std::string wrong = compiled.jed;
            const std::size_t v1 = wrong.find("V0001 ");
            ASSERT_NE(v1, std::string::npos);
            const std::size_t at = wrong.find_first_of("HL", v1 + 6);
            ASSERT_NE(at, std::string::npos);
            wrong[at] = wrong[at] == 'H' ? 'L' : 'H';
            SimBuffers again;
            EXPECT_EQ(RunItsVectors(wrong, flow.device, again).failCount, 1);
        }
    }
    EXPECT_TRUE(flipped) << "no reduction flipped the phase of an output";
}

}  // namespace
}  // namespace orvex::simulator
