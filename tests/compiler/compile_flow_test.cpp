// Whole compiles on disk: source, reducer program, fit, and the files they leave.
#include <gtest/gtest.h>

#include <random>

#include "compile_support.h"
#include "pld/device.h"
#include "pld/logic/chip.h"

namespace orvex::compiler::test {
namespace {

TEST(CompileFlow, HandWorkedChecksums) {
    struct Case {
        const char* device;
        int pin;
        std::uint16_t checksum;
        std::string a = "A", b = "B";
    };
    // Names may begin with "_": the reducer keeps them, and the fuses are the same.
    for (const Case& c : {Case{"TERV14MX6", 19, 0x2A14}, Case{"TERV26MX12", 23, 0x9466},
                          Case{"TERV26MX12", 23, 0x9466, "_A", "_B"}}) {
        SCOPED_TRACE(std::string(c.device) + " " + c.a);
        Workspace space;
        const std::string source = std::string(c.device) + "\n" + c.a + " PIN 2;\n" + c.b + " PIN 3;\nIOC (" +
                                   std::to_string(c.pin) +
                                   " 'Y' POS COM FEED_PIN)\nEQUATIONS\nY.COM = " + c.a + " & !" + c.b + ";\n";
        Compiled compiled = space.Compile(source);
        ASSERT_TRUE(compiled.result.ok)
            << (compiled.result.diagnostics.Error() ? compiled.result.diagnostics.Error()->number : 0) << "\n"
            << compiled.map;
        EXPECT_EQ(compiled.result.checksum, c.checksum);
        EXPECT_EQ(compiled.fileSum, c.checksum);
        EXPECT_TRUE(compiled.window.Shows("Checksum = " + pld::HexWord(c.checksum)));
        EXPECT_TRUE(compiled.window.Shows("Compilation...OK"));
        for (const std::string* text : {&compiled.jed, &compiled.red, &compiled.map})
            EXPECT_EQ(text->find("\r\r"), std::string::npos) << "lines end in one CR LF";
    }
}

// The level the chip model shows on a pin for inputs driven as given (pins from 1).
char Shown(const Compiled& compiled, const std::vector<std::pair<int, bool>>& drives, int pin) {
    const pld::Layout& layout = compiled.result.design.Layout();
    auto chip = pld::logic::MakeChip(compiled.result.design.device->name, *compiled.fuses);
    std::string vector(static_cast<std::size_t>(layout.pinCount), 'X');
    for (auto [at, level] : drives)
        vector[static_cast<std::size_t>(at - 1)] = level ? '1' : '0';
    (void)chip->Step(vector, pld::logic::StepMode::Capture);
    return vector[static_cast<std::size_t>(pin - 1)];
}

// A wide OR whose complement is one term: the reducer takes the negative phase, the fitter turns
// the I/O cell's polarity round, the pin still shows the OR, and the rewritten source compiles
// to the same fuses.
TEST(CompileFlow, ForcedPhaseFlipOnEveryVxPart) {
    struct Case {
        const char* source;
        std::vector<int> inputs;  // DIP pins
        int output;
        const char* flippedDeclaration;
    };
    const Case cases[] = {
        {"VX5312\nI1 PIN 1;\nI13 PIN 13;\nIOC (3 'A3' POS INCOM) -> 2A\nIOC (4 'A4' POS INCOM) -> 3A\n"
         "IOC (2 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C2' D POS SUMA SUMB)\nGLOBAL = 2\nGBC (A CLK1 "
         "PCLKA)\nEQUATIONS\nY.COM = I1 # I13 # A3 # A4;\n",
         {1, 13, 3, 4},
         2,
         "IOC (2 'Y' NEG OUTCOM)"},
        {"VX5416\nI1 PIN 1;\nI28 PIN 28;\nINC (2 'N2' COM)\nINC (3 'N3' COM)\nINC (4 'N4' COM)\n"
         "IOC (15 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C15' D POS SUMB SUMA)\nGLOBAL = 2\nGBC (A CLK1 "
         "PCLKA)\nEQUATIONS\nY.COM = I1 # I28 # N2 # N3 # N4;\n",
         {1, 28, 2, 3, 4},
         15,
         "IOC (15 'Y' NEG OUTCOM)"},
        {"VX5420\nI2 PIN 2;\nI24 PIN 24;\nINC (3 'N3' COM)\nINC (4 'N4' COM)\n"
         "IOC (6 'Y' POS OUTCOM) -> 1A\nLCC (1A 'C6' D POS SUMB SUMA)\nGLOBAL = 2\nGBC (A CLK1 "
         "PCLKA)\nEQUATIONS\nY.COM = I2 # I24 # N3 # N4;\n",
         {pld::PlccToDipPin(2), pld::PlccToDipPin(24), pld::PlccToDipPin(3), pld::PlccToDipPin(4)},
         pld::PlccToDipPin(6),
         "IOC (6 'Y' NEG OUTCOM)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        Workspace space;
        Compiled compiled = space.Compile(c.source, "-r4");
        ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
        EXPECT_NE(compiled.red.find(c.flippedDeclaration), std::string::npos) << compiled.red;
        for (unsigned v = 0; v < (1u << c.inputs.size()); ++v) {
            std::vector<std::pair<int, bool>> drives;
            for (std::size_t i = 0; i < c.inputs.size(); ++i)
                drives.emplace_back(c.inputs[i], ((v >> i) & 1) != 0);
            ASSERT_EQ(Shown(compiled, drives, c.output), v != 0 ? 'H' : 'L') << v << "\n" << compiled.red;
        }
        Compiled again = space.Compile(compiled.red, "-r4", "AGAIN.DSN");
        ASSERT_TRUE(again.result.ok) << ErrorText(again) << compiled.red;
        EXPECT_EQ(again.fuses, compiled.fuses) << compiled.red;
    }
}

// TERV26MX12 pin 23 has eight product terms: eight terms that no reduction can merge fit; nine
// exceed the reducer's budget for the pin (error 36), and with the budget off (Utilization 0) the
// fitter refuses them with its own message and no error number.
TEST(CompileFlow, TermLimitOfAMacrocell) {
    for (int terms : {8, 9}) {
        SCOPED_TRACE(terms);
        std::string source = "TERV26MX12\n";
        std::string sum;
        for (int i = 1; i <= terms; ++i) {
            source += "I" + std::to_string(i) + " PIN " + std::to_string(i) + ";\n";
            sum += (i > 1 ? " # I" : "I") + std::to_string(i);
        }
        source += "IOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = " + sum + ";\n";
        Workspace space;
        Compiled compiled = space.Compile(source, "-a4");
        EXPECT_EQ(compiled.result.ok, terms == 8) << ErrorText(compiled);
        EXPECT_EQ(compiled.jed.empty(), terms == 9);
        if (terms == 9) {
            ASSERT_TRUE(compiled.result.diagnostics.Error());
            EXPECT_EQ(compiled.result.diagnostics.Error()->number, 36);
            space.utilization = 0;
            Compiled unlimited = space.Compile(source, "-a4");
            EXPECT_FALSE(unlimited.result.ok);
            EXPECT_FALSE(unlimited.result.diagnostics.Error()) << ErrorText(unlimited);
            EXPECT_TRUE(unlimited.jed.empty());
        }
    }
}

// The machine of the two tests below: S = [S1, S0] goes from 0 to 1 on GO, on to 2, from 2 to 3 on GO and
// back to 0 otherwise, and from 3 to 0.
constexpr const char* kStateMachine =
    "DEFINE\nS = [S1, S0];\nSTATE_DIAGRAM S\n"
    "STATE 0: IF GO THEN 1 ELSE 0;\nSTATE 1: GOTO 2;\n"
    "STATE 2: CASE GO : 3; ELSE : 0; ENDCASE\nSTATE 3: GOTO 0;\nEND\n";

// Compiles the machine in `source` and steps its chip 40 clocks with a random GO on DIP pin `go`; after each
// the flip-flops of S1 on pin `high` and of S0 on pin `low` hold the reference's state, and where S0 is
// `shownNegated` its pin shows the complement.
void StepsLikeTheReference(const std::string& device, const std::string& source, int go, int high, int low,
                           unsigned seed, bool shownNegated) {
    Workspace space;
    Compiled compiled = space.Compile(source, "-a3");
    ASSERT_TRUE(compiled.result.ok) << ErrorText(compiled);
    auto chip = pld::logic::MakeChip(device, *compiled.fuses);
    chip->Reset();
    const std::size_t pins = static_cast<std::size_t>(compiled.result.design.Layout().pinCount);
    int state = 0;
    std::mt19937 random(seed);
    for (int step = 0; step < 40; ++step) {
        const bool on = random() % 2 == 0;
        std::string vector(pins, 'X');
        vector[0] = 'C';
        vector[static_cast<std::size_t>(go - 1)] = on ? '1' : '0';
        (void)chip->Step(vector, pld::logic::StepMode::Capture);
        state = state == 0 ? (on ? 1 : 0) : state == 1 ? 2 : state == 2 ? (on ? 3 : 0) : 0;
        ASSERT_EQ(chip->Register(high), (state & 2) != 0 ? '1' : '0') << "step " << step;
        ASSERT_EQ(chip->Register(low), (state & 1) != 0 ? '1' : '0') << "step " << step << "\n"
                                                                     << compiled.red;
        if (shownNegated) {
            ASSERT_EQ(vector[static_cast<std::size_t>(low - 1)], (state & 1) != 0 ? 'L' : 'H');
        }
    }
}

// A state machine with one register bit on a NEG pin steps on the chip model exactly like its
// reference: the state bits are the flip-flops' values, whatever the pins show.
TEST(CompileFlow, StateMachineWithANegRegisterStepsLikeItsModel) {
    struct Case {
        const char* device;
        int high;  // the pins of the two state bits
        int low;
    };
    for (const Case& c :
         {Case{"TERV14MX6", 19, 18}, Case{"TERV26MX6", 22, 21}, Case{"TERV24NK12", 23, 22},
          Case{"TERV26MX12", 23, 22}, Case{"TERV26MX12L", 23, 22}, Case{"TERV26W12BL+", 23, 22}}) {
        // OUTREG is REG for a state bit.
        for (const char* type : {"REG", "OUTREG"}) {
            SCOPED_TRACE(std::string(c.device) + " " + type);
            const std::string source = std::string(c.device) + "\nCLK PIN 1;\nGO PIN 2;\nIOC (" +
                                       std::to_string(c.high) + " 'S1' POS " + type + " FEED_REG)\nIOC (" +
                                       std::to_string(c.low) + " 'S0' NEG REG FEED_REG)\n" + kStateMachine;
            ASSERT_NO_FATAL_FAILURE(StepsLikeTheReference(c.device, source, 2, c.high, c.low, 7, false));
        }
    }
}

// The same machine in the VX cells, with D, toggle and JK flip-flops: the translator's equations
// for each kind, reduced and fitted, step the chip model's registers like the reference.
TEST(CompileFlow, VxStateMachinesOfEveryFlipFlopKindStepLikeTheirModel) {
    struct Case {
        const char* device;
        const char* inputs;  // CLK on the dedicated clock pin, GO
        int go;              // DIP pins of GO and the two state bits
        int high;
        int low;
        const char* highPin;  // as declared
        const char* lowPin;
    };
    const Case cases[] = {
        {"VX5312", "CLK PIN 1;\nGO PIN 13;\n", 13, 2, 3, "2", "3"},
        {"VX5416", "CLK PIN 1;\nGO PIN 28;\n", 28, 15, 16, "15", "16"},
        {"VX5420", "CLK PIN 2;\nGO PIN 24;\n", pld::PlccToDipPin(24), pld::PlccToDipPin(6),
         pld::PlccToDipPin(7), "6", "7"},
    };
    for (const Case& c : cases) {
        for (const char* type : {"D", "T", "JK"}) {
            SCOPED_TRACE(std::string(c.device) + " " + type);
            const std::string source = std::string(c.device) + "\n" + c.inputs + "IOC (" + c.highPin +
                                       " 'S1' POS OUTCOM) -> 1A\nIOC (" + c.lowPin +
                                       " 'S0' NEG OUTCOM) -> 2A\nLCC (1A 'C1' " + type +
                                       " POS REG REG)\nLCC (2A 'C0' " + type +
                                       " POS REG REG)\nGLOBAL = 2\nGBC (A CLK1 PCLKA)\n" + kStateMachine;
            // The NEG pin shows the complement of its flip-flop.
            ASSERT_NO_FATAL_FAILURE(StepsLikeTheReference(c.device, source, c.go, c.high, c.low, 11, true));
        }
    }
}

}  // namespace
}  // namespace orvex::compiler::test
