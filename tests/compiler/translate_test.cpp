// The translator proved against models of its own: state machines stepped through every state and
// input, truth tables read row by row and counters run through their sequences, all by evaluating
// the equations that reach the reducer. Exact texts are checked where the file format fixes them.
#include "compiler/translate/translator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "equation_eval.h"

namespace orvex::compiler {
namespace {

using test::EquationSet;
using test::Values;

// What one run leaves behind. The diagnostics live here and not in Translate, so a test can still
// look at the error after the lexer and the design are gone.
struct Result {
    Translated out;
    Diagnostics diagnostics;
    std::string all() const { return out.EqnFile(); }
};

// Runs header, declarations and sections over one source text. A failure in the first two is
// itself a test failure and leaves out empty, so a source meant to fail must get through its
// declarations and go wrong in a later section.
Result Translate(const std::string& source, int utilization = 100) {
    Result result;
    Lexer lexer(source);
    Progress progress;
    Design design;
    ParseContext context{lexer, design, result.diagnostics, progress, false};
    if (!ParseHeader(context) || !ParseDeclarations(context)) {
        ADD_FAILURE() << "declarations failed: "
                      << (result.diagnostics.Error() ? result.diagnostics.Error()->number : 0);
        return result;
    }
    result.out = TranslateSections(context, utilization);
    return result;
}

// For sources that must translate without an error: returns the whole equation file. The check is
// not fatal, so after a failure the caller still gets whatever text there is, and its own checks
// may fail as well.
std::string Ok(const std::string& source) {
    Result r = Translate(source);
    EXPECT_FALSE(r.diagnostics.Failed())
        << (r.diagnostics.Error() ? r.diagnostics.Error()->number : -1) << " "
        << (r.diagnostics.Error() ? r.diagnostics.Error()->token : "") << "\n"
        << source;
    return r.all();
}

// A register of flip-flops as a model sees it: each member with its kind and whether its pin name
// reads the flip-flop's complement.
struct Flop {
    std::string name;
    char kind;  // 'D', 'T' or 'J'
    // True when the name in the equations reads the opposite of the flip-flop: with the flip-flop
    // at 1, the name is given the value 0.
    bool negPin = false;
};

// The next value of every flip-flop (first listed = most significant bit) from the equations.
unsigned Step(const EquationSet& eqs, const std::vector<Flop>& reg, unsigned state, Values inputs) {
    const std::size_t n = reg.size();
    // All present levels are set before any next value is worked out, since the equation of one
    // member may read the others. With two members, state 2 puts the first listed at 1 and the
    // second at 0.
    for (std::size_t i = 0; i < n; ++i) {
        bool ff = (state >> (n - 1 - i)) & 1;
        inputs[reg[i].name] = reg[i].negPin ? !ff : ff;
    }
    unsigned next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Flop& f = reg[i];
        bool ff = (state >> (n - 1 - i)) & 1;
        bool value = false;
        if (f.kind == 'D') {
            // A D flip-flop without an equation goes to 0, because a missing output is a sum
            // without terms.
            value = eqs.Has(f.name + ".D") && eqs.Eval(f.name + ".D", inputs);
        } else if (f.kind == 'T') {
            // A toggle flip-flop changes when its sum is 1, so without an equation it holds its
            // level.
            value = ff != (eqs.Has(f.name + ".T") && eqs.Eval(f.name + ".T", inputs));
        } else {
            bool j = eqs.Has(f.name + ".J") && eqs.Eval(f.name + ".J", inputs);
            bool k = eqs.Has(f.name + ".K") && eqs.Eval(f.name + ".K", inputs);
            // From 1 the flip-flop falls only on K, from 0 it rises only on J. With both at 1 it
            // toggles, and with neither equation present it holds.
            value = ff ? !k : j;
        }
        if (value) next |= 1u << (n - 1 - i);
    }
    return next;
}

TEST(EqnFile, GroupingsFollowTheDeviceAndUtilization) {
    // At full utilization the ten data groups of this device carry 8 to 16 terms, rising to the
    // middle and falling again, and group 10 begins the groups of a single term.
    const std::string terv = Translate("TERV26MX12\nA PIN 2;\nEQUATIONS\n").all();
    EXPECT_NE(
        terv.find("Groupings\r\n0:0:8;\r\n1:0:10;\r\n2:0:12;\r\n3:0:14;\r\n4:0:16;\r\n5:0:16;\r\n6:0:14;\r\n"
                  "7:0:12;\r\n8:0:10;\r\n9:0:8;\r\n10:0:1;\r\n"),
        std::string::npos)
        << terv;
    // Group 21 is the last: the Declarations heading follows it at once.
    EXPECT_NE(terv.find("21:0:1;\r\nDeclarations\r\nA,dir:input;\r\n"), std::string::npos);
    // The second argument lowers the limit to 60 percent. Group 0 is then written with 47 terms,
    // while the groups of one term keep theirs instead of being rounded down to 0.
    EXPECT_NE(Translate("VX5312\nA PIN 1;\nIOC (2 'Y' POS REG) -> 1A\nLCC (1A 'C' D POS SUMA REG)\n"
                        "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\n",
                        60)
                  .all()
                  .find("Groupings\r\n0:0:47;\r\n1:0:1;\r\n2:0:1;\r\n3:0:1;\r\n4:0:1;\r\nDeclarations\r\n"),
              std::string::npos);
    // A small utilization still leaves every group a term; only 0 asks for no limit.
    EXPECT_NE(Translate("TERV14MX6\nA PIN 2;\nEQUATIONS\n", 5).all().find("0:0:1;\r\n1:0:1;"),
              std::string::npos);
    EXPECT_NE(Translate("TERV14MX6\nA PIN 2;\nEQUATIONS\n", 0).all().find("0:0:0;\r\n1:0:0;"),
              std::string::npos);
}

TEST(EqnFile, EquationsKeepTheirTextAndDeclareEachOutputOnce) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2; B PIN 3; C PIN 4;\nCLR NODE 25;\n"
           "IOC (23 'Q1' POS REG FEED_REG)\n"
           "EQUATIONS\n"
           "Q1.D = A & !B # C;\n"
           "Q1.D = B;\n"
           "@REDUCE OFF\n"
           "Q1.OE = A;\n"
           "CLR = C;\n");
    // Both Q1.D equations stay in the text, in source order. Spaces after an operator go, and the
    // line is broken behind the "#", so the C of the first sum stands on a line of its own.
    EXPECT_NE(text.find("Equations\r\nQ1.D =A &!B #\r\nC;\r\nQ1.D =B;\r\nQ1.OE =A;\r\nCLR =C;\r\n"),
              std::string::npos)
        << text;
    // Q1.D has two equations but a single declaration. @REDUCE OFF comes after them, so it marks
    // Q1.OE and CLR with red:off and leaves Q1.D alone. Signals that can be read are listed as
    // inputs first, Q1 and CLR among them.
    EXPECT_NE(text.find("C,dir:input;\r\nQ1,dir:input;\r\nCLR,dir:input;\r\n"
                        "Q1.D,dir:output,group:0;\r\nQ1.OE,dir:output,group:10,red:off;\r\n"
                        "CLR,dir:output,group:20,red:off;\r\nEquations"),
              std::string::npos)
        << text;
}

TEST(EqnFile, ReductionDirectivesSwitchTheFollowingOutputs) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2;\nIOC (23 'Y' POS COM FEED_PIN)\nIOC (22 'Z' POS COM FEED_PIN)\n"
           "IOC (21 'W' POS COM FEED_PIN)\nEQUATIONS\n@R-\nY = A;\n@REDUCE ON\nZ = A;\n@R-\n@R+\nW = A;\n"
           "Q.SUM = A; Q.AND = A;\nY.OE = A;\n");
    // The switch in force at an output's equation counts: Y follows @R- and is marked, Z follows
    // @REDUCE ON, and for W the later @R+ overrules the @R- before it. Y.OE comes after that and
    // is not marked, although Y is: the mark belongs to the output and not to the pin.
    EXPECT_NE(text.find("Y,dir:output,group:0,red:off;\r\nZ,dir:output,group:1;\r\nW,dir:output,group:2;\r\n"
                        "Y.OE,dir:output,group:10;"),
              std::string::npos)
        << text;
    // The Q.SUM and Q.AND equations raise no error, although Q is not declared, and leave nothing
    // in the file.
    EXPECT_EQ(text.find("SUM"), std::string::npos) << text;
}

TEST(EqnFile, TervDataEquationsOfOnePinBecomeOneOutput) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2; B PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\n"
           "EQUATIONS\nY = A;\nY.COM = B;\nY.D = A & B;\n");
    EquationSet eqs(text);
    EXPECT_EQ(eqs.Outputs(), (std::vector<std::string>{"Y"}));
    // With A at 0 and B at 1 only "Y.COM = B" is true, so the result shows that this sum was
    // joined to Y and not dropped along with its name.
    EXPECT_TRUE(eqs.Eval("Y", {{"A", false}, {"B", true}}));
    EXPECT_EQ(text.find("Y.COM"), std::string::npos);
}

TEST(EqnFile, VxOutputsTakeTheirGroupsPhaseAndDefaultEnables) {
    const std::string text =
        Ok("VX5420\nA PIN 2;\n"
           "IOC (6 'Y' POS OUTCOM) -> 1A\n"
           "IOC (28 'Z' NEG INCOM) -> 1C\n"
           "IOC (7 'W' POS IO) -> 2A\n"
           "LCC (1A 'YC' D POS SUMB SUMC)\n"
           "LCC (1C 'ZC' D POS REG SUMB)\n"
           "LCC (2A 'WC' D POS SUMA SUMB)\n"
           "GLOBAL = 1\nGBC (A CLK1 PCLKA)\n"
           "EQUATIONS\nY.COM = A;\nW.COM = A;\nZ.COM = A;\nPCLKB = A;\nRESETB = A;\n");
    // Neither enable is in the source. The INCOM pin Z gets a constant 0 and the OUTCOM pin Y a
    // constant 1, and both stand ahead of the equations the design wrote.
    EXPECT_NE(text.find("Equations\r\nZ.OE = 0;\r\nY.OE = 1;\r\n"), std::string::npos) << text;
    // The sum of Y feeds nothing but the pin, so the reducer may choose its phase, as pol:auto
    // says. Z, checked below, does not get this.
    EXPECT_NE(text.find("Y.COM,dir:output,pol:auto,group:5;"), std::string::npos) << text;
    // W3 REG: the pin's sum also feeds the register, so its phase stays.
    EXPECT_NE(text.find("Z.COM,dir:output,group:6;"), std::string::npos) << text;
    EXPECT_NE(text.find("W.COM,dir:output,pol:auto,group:5;"), std::string::npos) << text;
    // The global signals PCLKB and RESETB need no declaration in the design, yet they are declared
    // as outputs with a group like the rest.
    EXPECT_NE(text.find("PCLKB,dir:output,group:2;"), std::string::npos) << text;
    EXPECT_NE(text.find("RESETB,dir:output,group:6;"), std::string::npos) << text;
    EXPECT_NE(text.find("Y.OE,dir:output,group:5;"), std::string::npos) << text;
}

TEST(Define, ExpressionsSetsAndRanges) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2; B PIN 3; C PIN 4; Q0 PIN 5; Q1 PIN 6; Q2 PIN 7; Q3 PIN 8;\n"
           "IOC (23 'Y' POS COM FEED_PIN)\nIOC (22 'Z' POS COM FEED_PIN)\n"
           "DEFINE\nD = A # B;\nE = D & C;\nS = [Q0..Q3];\n"
           "TRUTH_TABLE (S -> Y)\n5 1\n10 1\nEND\n"
           "EQUATIONS\nZ = !D;\nY = E;\n");
    // A defined name is put in with parentheses around it. Without them "!D" would turn into "!A
    // #B", where the negation reaches A alone.
    EXPECT_NE(text.find("Z =!(A #B);"), std::string::npos) << text;
    EquationSet eqs(text);
    for (int v = 0; v < 8; ++v) {
        // The three low bits of v give A, B and C, so the eight rounds cover all inputs. C has no
        // part in Z and must make no difference.
        Values in{{"A", (v & 1) != 0}, {"B", (v & 2) != 0}, {"C", (v & 4) != 0}};
        EXPECT_EQ(eqs.Eval("Z", in), !(in["A"] || in["B"])) << v;
    }
    // The truth table's set [Q0, Q1, Q2, Q3] takes the value 5 as Q0 = 0, Q1 = 1, Q2 = 0, Q3 = 1.
    for (int v = 0; v < 16; ++v) {
        // A, B and C are held at 0, which makes E false. What is left of the joined sum is then
        // the table's own part.
        Values in{{"Q0", (v & 8) != 0}, {"Q1", (v & 4) != 0}, {"Q2", (v & 2) != 0}, {"Q3", (v & 1) != 0},
                  {"A", false},         {"B", false},         {"C", false}};
        EXPECT_EQ(eqs.Eval("Y.COM", in), v == 5 || v == 10) << v;
    }
    // The table's Y.COM and the equation's Y feed one pin: one output to the reducer.
    EXPECT_NE(text.find("Y.COM =((A #B) &C);"), std::string::npos) << text;
    // The joined output goes by the name Y.COM, so a declaration under the bare name Y would mean
    // that the pin was handed over twice.
    EXPECT_EQ(text.find("Y,dir:output"), std::string::npos) << text;
}

// ---- state diagrams ---------------------------------------------------------------------------

// The reference machine: s0: A -> 1 else 2; s1 -> 3; s2: A&B -> 0, !A -> 3, else 1;
// s3: A -> 0, else B -> 1, else 3. Output Y in s3 when A; Z in s1 follows B.
unsigned ReferenceNext(unsigned s, bool a, bool b) {
    switch (s) {
        case 0:
            return a ? 1 : 2;
        case 1:
            return 3;
        case 2:
            // The order matters, as in the CASE: A and B both 1 give 0, a low A gives 3, and what
            // remains, A at 1 with B at 0, gives 1.
            return (a && b) ? 0 : !a ? 3 : 1;
        default:
            return a ? 0 : b ? 1 : 3;
    }
}

// The part shared by the machine tests. The caller puts the device and the cells for A, B, Q1, Q0,
// Y and Z in front of it. State 3 is written as ^B11 so that a binary state number is read too.
const char* kMachine =
    "DEFINE\nSREG = [Q1, Q0];\n"
    "STATE_DIAGRAM SREG\n"
    "STATE 0: IF A THEN 1 ELSE 2;\n"
    "STATE 1: GOTO 3; Z = B;\n"
    "STATE 2: CASE A & B : 0; !A : 3; ELSE : 1; ENDCASE\n"
    "STATE ^B11: IF A THEN 0 WITH Y = 1; ENDWITH ELSE IF B THEN 1 ELSE 3;\n"
    "END\n";

// Compares the equations with ReferenceNext in all four states under all four input pairs. The reg
// list must name the most significant member first, as SREG does, or the state numbers would not
// agree.
void CheckMachine(const std::string& text, const std::vector<Flop>& reg, const std::string& y,
                  const std::string& z) {
    EquationSet eqs(text);
    for (unsigned s = 0; s < 4; ++s) {
        for (int ab = 0; ab < 4; ++ab) {
            // Bit 0 of ab is A and bit 1 is B, so ab = 2 means A low and B high.
            bool a = ab & 1, b = ab & 2;
            Values in{{"A", a}, {"B", b}};
            EXPECT_EQ(Step(eqs, reg, s, in), ReferenceNext(s, a, b))
                << "state " << s << " A " << a << " B " << b;
            // Step filled in the flip-flops only in its own copy, so they are set again here
            // before Y and Z are evaluated. With Q1 on a negative pin, state 2 gives the name Q1
            // the value 0.
            Values outs = in;
            for (std::size_t i = 0; i < reg.size(); ++i) {
                bool ff = (s >> (reg.size() - 1 - i)) & 1;
                outs[reg[i].name] = reg[i].negPin ? !ff : ff;
            }
            EXPECT_EQ(eqs.Eval(y, outs), s == 3 && a) << s;
            EXPECT_EQ(eqs.Eval(z, outs), s == 1 && b) << s;
        }
    }
}

TEST(StateDiagram, TheExampleKeepsItsExactForm) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2;\nIOC (23 'Q0' POS REG FEED_REG)\nIOC (22 'Q1' POS REG FEED_REG)\n"
           "DEFINE\nR = [Q1, Q0];\nSTATE_DIAGRAM R\nSTATE 0: GOTO 1;\nSTATE 1: IF A THEN 2;\nEND\n");
    // State by state, each member gets a term or a 0. State 0 goes to 1, which is a term for Q0
    // and 0 for Q1; state 1 goes to 2 when A holds, which is 0 for Q0 and a term for Q1.
    EXPECT_NE(text.find("Equations\r\nQ0.D=(!Q0&!Q1)\r\n   #0;\r\nQ1.D=0\r\n   #(Q0&!Q1)&( A);\r\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Q0.D,dir:output,group:0;\r\nQ1.D,dir:output,group:1;\r\n"), std::string::npos)
        << text;
}

TEST(StateDiagram, DMachineStepsLikeItsModel) {
    const std::string text =
        Ok(std::string("TERV26MX12\nA PIN 2; B PIN 3;\n"
                       "IOC (23 'Q0' POS REG FEED_REG)\nIOC (22 'Q1' POS REG FEED_REG)\n"
                       "IOC (21 'Y' POS COM FEED_PIN)\nIOC (20 'Z' POS COM FEED_PIN)\n") +
           kMachine);
    // Q1 comes first because SREG is [Q1, Q0]; the order of the IOC lines, where Q0 leads, has no
    // say in the state number.
    CheckMachine(text, {{"Q1", 'D'}, {"Q0", 'D'}}, "Y.COM", "Z.COM");
}

TEST(StateDiagram, NegativePinsStillStepByTheirFlipFlops) {
    // Q1's pin shows the complement of its flip-flop; '/Q0' is declared so that Q0 is the flip-flop.
    const std::string text =
        Ok(std::string("TERV26MX12\nA PIN 2; B PIN 3;\n"
                       "IOC (23 '/Q0' NEG REG FEED_REG)\nIOC (22 'Q1' NEG REG FEED_REG)\n"
                       "IOC (21 'Y' POS COM FEED_PIN)\nIOC (20 'Z' POS COM FEED_PIN)\n") +
           kMachine);
    EquationSet eqs(text);
    // Q0 is the complement of the pin name "!Q0": the pin reads !ff, so "Q0" reads ff.
    std::vector<Flop> reg{{"Q1", 'D', true}, {"Q0", 'D', false}};
    // The states counted here are flip-flop levels, not pin levels, so the same reference applies
    // although both pins are negative.
    CheckMachine(text, reg, "Y.COM", "Z.COM");
}

TEST(StateDiagram, VxToggleAndJkMachines) {
    // The machine and its expected steps are the same for both kinds; what differs is the
    // flip-flop input that has to be driven, ".T" or ".J" and ".K".
    for (const char* type : {"T", "JK"}) {
        const std::string text =
            Ok(std::string("VX5312\nA PIN 1; B PIN 13;\n"
                           "IOC (2 'Q0' POS REG) -> 1A\nIOC (3 'Q1' NEG REG) -> 2A\n"
                           "IOC (4 'Y' POS IO) -> 3A\nIOC (5 'Z' POS IO) -> 4A\n") +
               "LCC (1A 'C0' " + type + " POS SUMA REG)\nLCC (2A 'C1' " + type +
               " POS SUMA REG)\nLCC (3A 'C2' D POS SUMA SUMA)\nLCC (4A 'C3' D POS SUMA SUMA)\n"
               "GLOBAL = 1\nGBC (A CLK1 PCLKA)\n" +
               kMachine);
        // Step knows a JK flip-flop by the single letter 'J'.
        char kind = type[0] == 'T' ? 'T' : 'J';
        CheckMachine(text, {{"Q1", kind, true}, {"Q0", kind, false}}, "Y.COM", "Z.COM");
    }
}

TEST(StateDiagram, MemberKindsFollowTheirCells) {
    // A VX5420 pin whose I/O cell feeds the register back reads it through ".FB"; other pins and
    // cell names take the register kind of their cell.
    const std::string text =
        Ok("VX5420\nA PIN 2;\nIOC (6 'Q2' POS DREG) -> 1A\nIOC (7 'Q1' POS REG) -> 2A\n"
           "IOC (8 'Y' POS REG) -> 3A\n"
           "LCC (1A 'C2' D POS SUMB REG)\nLCC (2A 'C1' D POS SUMB REG)\nLCC (3A 'C0' T POS SUMB REG)\n"
           "GLOBAL = 1\nGBC (A CLK1 PCLKA)\n"
           "DEFINE\nR = [Q2, Q1, C0];\nSTATE_DIAGRAM R\nSTATE 0: GOTO 7;\nEND\n");
    // Going from state 0 to 7 raises all three bits, so the three members get the same product and
    // differ in their extension alone. C0 sits on a T cell, which toggles from 0 to 1 on that
    // product.
    EXPECT_NE(text.find("C0.T=(!C0&!Q1&!Q2)"), std::string::npos) << text;
    EXPECT_NE(text.find("Q1.D=(!C0&!Q1&!Q2)"), std::string::npos) << text;
    // Q2 is declared DREG and takes ".FB", while Q1, declared REG, takes ".D" above, although both
    // cells are of kind D.
    EXPECT_NE(text.find("Q2.FB=(!C0&!Q1&!Q2)"), std::string::npos) << text;
}

TEST(StateDiagram, ToggleOutputsFollowTheirValue) {
    // A toggle output assigned an expression takes its value, also when that turns it off.
    const std::string text =
        Ok("VX5312\nA PIN 1;\nIOC (2 'Q0' POS REG) -> 1A\nIOC (3 'Y' POS REG) -> 2A\n"
           "LCC (1A 'C0' D POS SUMA REG)\nLCC (2A 'C1' T POS SUMA REG)\nGLOBAL = 1\nGBC (A CLK1 PCLKA)\n"
           "DEFINE\nR = [Q0];\nSTATE_DIAGRAM R\nSTATE 0: GOTO 0; Y = A;\nSTATE 1: GOTO 0;\nEND\n");
    EquationSet eqs(text);
    for (int v = 0; v < 4; ++v) {
        bool a = v & 1, y = v & 2;
        // The toggle sum must be 1 exactly where Y differs from A. With Y at 1 and A at 0 it has
        // to fire, which a plain "Y.T = A" would miss. Q0 at 0 selects state 0, the one that
        // assigns Y.
        bool next = y != eqs.Eval("Y.T", {{"Q0", false}, {"A", a}, {"Y", y}});
        EXPECT_EQ(next, a) << v;
    }
}

TEST(StateDiagram, SetAssignmentsClearTheirZeroBits) {
    // "O = 2" sets Y1 and clears Y0, whatever the toggle or JK flip-flops held before.
    for (const char* type : {"T", "JK"}) {
        const std::string text =
            Ok(std::string("VX5312\nA PIN 1;\nIOC (2 'Q0' POS REG) -> 1A\nIOC (3 'Y1' POS REG) -> 2A\n"
                           "IOC (4 'Y0' POS REG) -> 3A\nLCC (1A 'C0' D POS SUMA REG)\nLCC (2A 'C1' ") +
               type + " POS SUMA REG)\nLCC (3A 'C2' " + type +
               " POS SUMA REG)\nGLOBAL = 1\nGBC (A CLK1 PCLKA)\n"
               "DEFINE\nR = [Q0];\nO = [Y1, Y0];\nSTATE_DIAGRAM R\nSTATE 0: GOTO 0; O = 2;\nEND\n");
        EquationSet eqs(text);
        const char kind = type[0] == 'T' ? 'T' : 'J';
        // All four starting values must end in 2. From 1 both bits have to change, from 2 neither
        // may, so a translation that only sets bits, or toggles without looking at the present
        // level, fails in one of the rounds.
        for (unsigned y = 0; y < 4; ++y)
            EXPECT_EQ(Step(eqs, {{"Y1", kind}, {"Y0", kind}}, y, {{"Q0", false}, {"A", false}}), 2u)
                << type << " from " << y << "\n"
                << text;
    }
}

// Being accepted without an error is the whole check here; the text is not looked at. On a
// positive pin the same "!Q1" in a set is error 43, as the list of bad sources shows.
TEST(StateDiagram, NegatedNamesThatReadTheFlipFlopStayLegal) {
    // On a NEG pin "!Q1" and the name declared "/Q0" both read the flip-flop itself.
    Ok("TERV26MX12\nA PIN 2;\nIOC (22 '/Q0' NEG REG FEED_REG)\nIOC (21 'Q1' NEG REG FEED_REG)\n"
       "DEFINE\nS = [!Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1;\nSTATE 1: GOTO 2;\nEND\n");
    // A NEG pin shows the complement of a negated truth-table column.
    Ok("TERV26MX12\nA PIN 2;\nIOC (23 'Y' NEG COM FEED_PIN)\nTRUTH_TABLE (A -> !Y)\n0 1\n1 0\nEND\n");
}

// ---- truth tables -----------------------------------------------------------------------------

TEST(TruthTable, RowsBecomeTheTable) {
    // Two inputs, one given negated in the header, and a set column; .X. counts as 0.
    const std::string text =
        Ok("TERV26MX12\nA PIN 2; B PIN 3; C PIN 4;\n"
           "IOC (23 'Y' POS COM FEED_PIN)\nIOC (22 'Z' POS REG FEED_REG)\nIOC (21 'W' POS COM FEED_PIN)\n"
           "DEFINE\nOUT = [Z, W];\n"
           "TRUTH_TABLE (A, !B, C -> Y, OUT)\n"
           "0 0 0  1 3\n"
           "0 1 0  0 1\n"
           "1 0 1  1 0\n"
           "1 1 1  .X. 2\n"
           "END\n");
    EquationSet eqs(text);
    struct Row {
        // The column is named notB because the table's header lists !B: a 0 in it matches the rows
        // where B itself is 1.
        bool a, notB, c, y, z, w;
    };
    // The OUT column is split into Z and W, with Z as the higher bit: 3 becomes 1 and 1, 2 becomes
    // 1 and 0. The .X. of the last row is entered as y = 0.
    const Row rows[] = {{0, 0, 0, 1, 1, 1}, {0, 1, 0, 0, 0, 1}, {1, 0, 1, 1, 0, 0}, {1, 1, 1, 0, 1, 0}};
    for (int v = 0; v < 8; ++v) {
        Values in{{"A", (v & 1) != 0}, {"B", (v & 2) != 0}, {"C", (v & 4) != 0}};
        // Four of the eight input combinations match no row, and for those all three outputs must
        // be 0.
        bool y = false, z = false, w = false;
        for (const Row& r : rows) {
            if (r.a == in["A"] && r.notB == !in["B"] && r.c == in["C"]) {
                y = r.y;
                z = r.z;
                w = r.w;
            }
        }
        EXPECT_EQ(eqs.Eval("Y.COM", in), y) << v;
        EXPECT_EQ(eqs.Eval("Z.D", in), z) << v;
        EXPECT_EQ(eqs.Eval("W.COM", in), w) << v;
    }
    // The first row reads 0 0 0, but its second column is !B, so the product contains B without
    // negation.
    EXPECT_NE(text.find("Y.COM=(!C&B&!A)"), std::string::npos) << text;
}

TEST(TruthTable, ToggleAndJkOutputsReachTheRowValue) {
    for (const char* type : {"T", "JK"}) {
        const std::string text =
            Ok(std::string("VX5312\nA PIN 1; B PIN 13;\nIOC (2 'Y' POS REG) -> 1A\n") + "LCC (1A 'C0' " +
               type + " POS SUMA REG)\nGLOBAL = 1\nGBC (A CLK1 PCLKA)\n" +
               "TRUTH_TABLE (A, B -> Y)\n0 0 1\n0 1 0\n1 0 1\n1 1 0\nEND\n");
        EquationSet eqs(text);
        std::vector<Flop> reg{{"Y", type[0] == 'T' ? 'T' : 'J'}};
        for (int v = 0; v < 8; ++v) {
            bool a = v & 1, b = v & 2;
            // Bit 2 of v is the level Y holds before the clock, so each input pair is tried from
            // both levels.
            unsigned y = (v & 4) ? 1 : 0;
            // In the table Y is 1 exactly where B is 0. The held level must not matter, even
            // though a T or JK flip-flop needs different inputs to reach the same value from 0 and
            // from 1.
            EXPECT_EQ(Step(eqs, reg, y, {{"A", a}, {"B", b}}), b ? 0u : 1u) << type << v;
        }
    }
}

// ---- counters ---------------------------------------------------------------------------------

TEST(Counter, TheExampleKeepsItsExactForm) {
    const std::string text =
        Ok("TERV26MX12\nIOC (23 'Q0' POS REG FEED_REG)\nIOC (22 'Q1' POS REG FEED_REG)\n"
           "IOC (21 'Q2' POS REG FEED_REG)\n"
           "DEFINE\nC = [Q2, Q1, Q0];\nCOUNTERF(0, 0, C, D, 0)\n");
    // A bit flips when all bits below it are 1, and "$" is exclusive or. From 3, Q0 falls, Q1 is
    // 1$1 = 0 and Q2 is 0$1 = 1, which gives 4.
    EXPECT_NE(text.find("Equations\r\nQ0.D = !Q0;\r\nQ1.D = Q1$(Q0);\r\nQ2.D = Q2$(Q0&Q1);\r\n"),
              std::string::npos)
        << text;
}

struct CounterCase {
    const char* device;
    const char* args;  // L, U, kind, with C and DAT in place
    // True when the first argument of the call is LD; the counter then takes DAT while LD is 1.
    bool load;
    int direction;  // 1 up, -1 down, 0 the UP input
    // Must agree with the kind letter inside args, since Step picks the equation extension by it.
    char kind;
};

// Builds the source for one case. The two devices need different cell declarations, but the names
// are the same and Q1 is on a negative pin in both, so a single register list serves all cases.
std::string CounterDesign(const CounterCase& c) {
    std::string text = c.device;
    if (text == "TERV26MX12") {
        text +=
            "\nLD PIN 2; UP PIN 3; D0 PIN 4; D1 PIN 5; D2 PIN 6;\n"
            "IOC (23 'Q0' POS REG FEED_REG)\nIOC (22 'Q1' NEG REG FEED_REG)\nIOC (21 'Q2' POS REG "
            "FEED_REG)\n";
    } else {
        text +=
            "\nLD PIN 2; UP PIN 3;\nD0 PIN 4; D1 PIN 5; D2 PIN 6;\n"
            "IOC (8 'Q0' POS REG) -> 1B\nIOC (9 'Q1' NEG REG) -> 2B\nIOC (10 'Q2' POS REG) -> 3B\n"
            "LCC (1B 'C0' T POS SUMA REG)\nLCC (2B 'C1' T POS SUMA REG)\nLCC (3B 'C2' T POS SUMA REG)\n"
            "GLOBAL = 1\nGBC (A CLK1 PCLKA)\n";
    }
    return text + "DEFINE\nC = [Q2, Q1, Q0];\nDAT = [D2, D1, D0];\nCOUNTERF(" + c.args + ")\n";
}

TEST(Counter, EveryFormCountsLikeItsModel) {
    // The second argument sets the direction: 0 counts up, 1 counts down, and a signal counts up
    // while it is 1.
    const CounterCase cases[] = {
        {"TERV26MX12", "0, 0, C, D, 0", false, 1, 'D'},   {"TERV26MX12", "0, 1, C, D, 0", false, -1, 'D'},
        {"TERV26MX12", "0, UP, C, D, 0", false, 0, 'D'},  {"TERV26MX12", "LD, UP, C, D, DAT", true, 0, 'D'},
        {"TERV26MX12", "LD, 0, C, D, DAT", true, 1, 'D'}, {"VX5420", "0, 0, C, T, 0", false, 1, 'T'},
        {"VX5420", "0, 1, C, T, 0", false, -1, 'T'},      {"VX5420", "0, UP, C, T, 0", false, 0, 'T'},
        {"VX5420", "LD, UP, C, T, DAT", true, 0, 'T'},    {"VX5420", "LD, 1, C, T, DAT", true, -1, 'T'},
    };
    for (const CounterCase& c : cases) {
        const std::string text = Ok(CounterDesign(c));
        EquationSet eqs(text);
        std::vector<Flop> reg{{"Q2", c.kind}, {"Q1", c.kind, true}, {"Q0", c.kind}};
        for (unsigned s = 0; s < 8; ++s) {
            // Five input bits: bit 0 is LD, bit 1 is UP and bits 2 to 4 are the data. For in = 21
            // that is LD at 1, UP at 0 and data 5.
            for (unsigned in = 0; in < 32; ++in) {
                bool ld = in & 1, up = in & 2;
                unsigned data = in >> 2;
                Values v{{"LD", ld},
                         {"UP", up},
                         {"D2", (data & 4) != 0},
                         {"D1", (data & 2) != 0},
                         {"D0", (data & 1) != 0}};
                int dir = c.direction != 0 ? c.direction : (up ? 1 : -1);
                // A load goes before counting. Otherwise the count wraps at both ends: up from 7
                // gives 15 % 8 and down from 0 gives 7, both after the added 8 is reduced, so 0
                // and 7 come out as expected.
                unsigned expected = (c.load && ld) ? data : (s + 8 + dir) % 8;
                ASSERT_EQ(Step(eqs, reg, s, v), expected)
                    << c.device << " " << c.args << " state " << s << " inputs " << in << "\n"
                    << text;
            }
        }
    }
}

// ---- test vectors -----------------------------------------------------------------------------

TEST(TestVectors, HeaderAndValuesAreNormalised) {
    const std::string text =
        Ok("TERV26MX12\nA PIN 2; B PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\nIOC (22 'Q1' POS REG FEED_REG)\n"
           "IOC (21 'Q0' POS REG FEED_REG)\n"
           "DEFINE\nS = [Q1, Q0];\nEQUATIONS\nY = A;\n"
           "TEST_VECTORS\n(A, B -> Y, S)\n1 0 1 2\nC X 0 ^B01\n"
           "TEST_VECTORS (A -> Y)\n0 L\nEND");
    // The header loses its commas and the arrow, and S is replaced by its members. Behind the
    // arrow 1 and 0 become H and L, spread over the members: 2 gives H L and ^B01 gives L H. Input
    // columns keep their 1, 0, C and X.
    EXPECT_NE(text.find("TEST_VECTORS\r\n(A B Y Q1 Q0 )\r\n1 0 H H L \r\nC X L L H \r\n"
                        "TEST_VECTORS\r\n(A Y )\r\n0 L \r\n"),
              std::string::npos)
        << text;
    // The source stops right after END without a line break, yet the last vector in the file must
    // still end its line.
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
}

TEST(TestVectors, TheLastVectorCountsAndAFinalEndIsNoValue) {
    const std::string base =
        "TERV26MX12\nA PIN 2;\nIOC (23 'Y' POS COM FEED_PIN)\nEQUATIONS\nY = A;\nTEST_VECTORS (A)\n";
    // The last vector has no line break behind it and must still be counted.
    EXPECT_NE(Ok(base + "0\n1").find("(A )\r\n0 \r\n1 \r\n"), std::string::npos);
    EXPECT_NE(Ok(base + "0\n1\nEND").find("(A )\r\n0 \r\n1 \r\n"), std::string::npos);
    Result r = Translate(base + "0\nEND\n1\n");
    ASSERT_TRUE(r.diagnostics.Error());
    EXPECT_EQ(*r.diagnostics.Error(), (CompileError{25, 8, "END"}));
}

// ---- errors -----------------------------------------------------------------------------------

TEST(Translate, BadSourcesGiveNumberLineAndToken) {
    const std::string terv =
        "TERV26MX12\nA PIN 2; B PIN 3;\nCLR NODE 25;\nIOC (23 'Y' POS COM FEED_PIN)\n"
        "IOC (22 'Q0' POS REG FEED_REG)\nIOC (21 'Q1' POS REG FEED_REG)\n";
    const std::string vx =
        "VX5312\nA PIN 1;\nIOC (2 'Y' POS REG) -> 1A\nIOC (3 'W' POS IO) -> 2A\n"
        "LCC (1A 'C' D NEG SUMA REG)\nLCC (2A 'CW' D SUMD SUMA SUMA)\n";
    struct Case {
        std::string text;
        int number;
        int line;
        // The text the error must quote. It is empty where the source runs out in the middle of a
        // section.
        const char* token;
    };
    const std::vector<Case> cases = {
        {terv + "EQUATIONS\nX = A;\n", 23, 8, "X"},
        {terv + "EQUATIONS\n!Y = A;\n", 23, 8, "!Y"},
        {terv + "EQUATIONS\nY = A & X;\n", 23, 8, "X"},
        {terv + "EQUATIONS\nY = A # # B;\n", 28, 8, " ##"},
        {terv + "EQUATIONS\nY = A (B);\n", 28, 8, " ("},
        {terv + "EQUATIONS\nY = A & : B;\n", 28, 8, " &:"},
        {terv + "EQUATIONS\nY = (A & B;\n", 33, 8, "B"},
        {terv + "EQUATIONS\nY = A % B;\n", 38, 8, "%"},
        {terv + "EQUATIONS\n@X\nY = A;\n", 45, 8, "@X"},
        {terv + "EQUATIONS\n@R -\nY = A;\n", 45, 8, "@R"},
        {terv + "EQUATIONS\n@REDUCE MAYBE\nY = A;\n", 45, 8, "@REDUCE"},
        {terv + "EQUATIONS\nY = Q1.Q;\n", 23, 8, "Q1.Q"},
        {terv + "EQUATIONS\nY = A;\nB C\n", 16, 9, "B"},
        {terv + "EQUATIONS\nY.AP = A;\n", 18, 8, "Y.AP"},
        {terv + "EQUATIONS\nY.AR = A;\n", 19, 8, "Y.AR"},
        {terv + "EQUATIONS\nY.CLK = A;\n", 20, 8, "Y.CLK"},
        {terv + "EQUATIONS\nY.Q = A;\n", 22, 8, "Y.Q"},
        {terv + "EQUATIONS\nA = B;\n", 47, 8, "A"},
        {terv + "EQUATIONS\nCLR.OE = B;\n", 47, 8, "CLR.OE"},
        {terv + "EQUATIONS\nY = CLR;\n", 47, 8, "CLR"},
        {terv + "EQUATIONS\nY = A & QWERTYUIOPASDFGHJKLZXCVBNMQWERTY;\n", 23, 8,
         "QWERTYUIOPASDFGHJKLZXCVBNMQWERTY"},
        {terv + "EQUATIONS\nQWERTYUIOPASDFGHJKLZXCVBNMQWERTY = A;\n", 23, 8,
         "QWERTYUIOPASDFGHJKLZXCVBNMQWERTY"},
        {terv + "DEFINE\nS = [Q1, Q0];\nEQUATIONS\nY = S;\n", 28, 10, "S"},
        {terv + "DEFINE\nA = B;\n", 6, 8, "A"},
        {terv + "DEFINE\nD = B;\nD = A;\n", 6, 9, "D"},
        {terv + "DEFINE\nD = X;\n", 23, 8, "X"},
        {terv + "DEFINE\nD = Q0..Y1;\n", 23, 8, "Q0..Y1"},
        {terv + "DEFINE\nD = A\nB C\n", 23, 9, "C"},
        {terv + "DEFINE\nS = [Q1, Q0];\nCOUNTERF(0, 0, S, X, 0)\n", 23, 9, "X"},
        {terv + "DEFINE\nS = [Q1, Q0];\nCOUNTERF(0, 0, S, DT, 0)\n", 23, 9, "DT"},
        {terv + "DEFINE\nS = A & B;\nCOUNTERF(0, 0, S, D, 0)\n", 26, 9, "0"},
        {terv + "DEFINE\nS = [Q1, Q0];\nT = [A];\nCOUNTERF(A, 0, S, D, T)\n", 28, 10, "T"},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: IF A 1;\nEND\n", 27, 10, "1"},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1;\n", 32, 11, ""},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1;\nEND\nFOO\n", 31, 12, "FOO"},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE ^HG: GOTO 1;\nEND\n", 25, 10, "G"},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1 WITH Y = 1;\n", 32, 11, ""},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1; !Y = 1;\nEND\n", 43, 10, "!Y"},
        {terv + "DEFINE\nS = [!Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: GOTO 1;\nEND\n", 43, 9, "!Q1"},
        {terv + "STATE_DIAGRAM S\n", 23, 7, "S"},
        {terv + "TRUTH_TABLE A -> Y)\n", 9, 7, "A"},
        {terv + "TRUTH_TABLE (A, X -> Y)\n", 23, 7, "X"},
        {terv + "DEFINE\nS = [];\nTRUTH_TABLE (S -> Y)\n0 1\nEND\n", 23, 9, "S"},
        {terv + "TRUTH_TABLE (A -> !Y)\n0 1\nEND\n", 43, 7, "!Y"},
        {terv + "TRUTH_TABLE (A -> Y)\n0 2\nEND\n", 23, 8, "2"},
        {terv + "TRUTH_TABLE (A -> Y)\n0 1\n", 32, 9, ""},
        {terv + "TRUTH_TABLE (A, B", 11, 7, ""},
        {terv + "DEFINE\nS = [Q1, Q0];\nSTATE_DIAGRAM S\nSTATE 0: CASE A : 1;\n", 32, 11, ""},
        {terv + "EQUATIONS\nTEST_VECTORS (A, B", 11, 8, ""},
        {terv + "EQUATIONS\nTEST_VECTORS (A -> X)\n", 23, 8, "X"},
        {terv + "EQUATIONS\nTEST_VECTORS (A -> Y)\n0 Q\n", 25, 9, "Q"},
        // An operator among the values is the bad value, on its own line, not a shifted value below it.
        {terv + "DEFINE\nS = [Q1, Q0];\nEQUATIONS\nTEST_VECTORS (A -> S)\n0 # 1\nC 2\n", 25, 11, "#"},
        {terv + "DEFINE\nS = [Q1, Q0];\nEQUATIONS\nTEST_VECTORS (A -> S)\n0 2 +\nC 2\n", 25, 11, "+"},
        {terv + "EQUATIONS\nTEST_VECTORS (A -> Y)\n0 & H\n1 L\n", 25, 9, "&"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nY = A;\n", 22, 10, "Y"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nC = A;\n", 22, 10, "C"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nY.Q = A;\n", 22, 10, "Y.Q"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nY.COM = A;\n", 21, 10, "Y.COM"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nY.CLK = A;\n", 20, 10, "Y.CLK"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nRT = A;\n", 23, 10, "RT"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nPCLKA.D = A;\n", 22, 10, "PCLKA.D"},
        {vx + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nCW.OE = A;\n", 17, 10, "CW.OE"},
        // With its extension a name must stay within the reducer's 31 characters.
        {"TERV26MX12\nA PIN 2;\nIOC (23 'ABCDEFGHIJKLMNOPQRSTUVWXYZABC' POS COM FEED_PIN)\nEQUATIONS\n"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZABC.OE = A;\n",
         28, 5, "ABCDEFGHIJKLMNOPQRSTUVWXYZABC.OE"},
        {"VX5312\nA PIN 1;\nIOC (3 'W' POS OUTCOM) -> 2A\nLCC (2A 'CW' D SUMD SUMA SUMA)\nGLOBAL = 1\n"
         "GBC (A CLK1 PCLKA)\nEQUATIONS\nW.COM = A;\n",
         17, 0, "W.OE"},
    };
    for (const Case& c : cases) {
        Result r = Translate(c.text);
        // Fatal, because the error is dereferenced in the comparison below and in its message.
        ASSERT_TRUE(r.diagnostics.Error()) << c.text;
        CompileError expected{c.number, c.line, c.token};
        // Number, line and token are compared together. The message counts the cases from 0, by
        // the distance of c from the start of the vector.
        EXPECT_EQ(*r.diagnostics.Error(), expected)
            << "case " << (&c - cases.data()) << "\ngot " << r.diagnostics.Error()->number << " line "
            << r.diagnostics.Error()->line << " '" << r.diagnostics.Error()->token << "'";
    }
}

TEST(Translate, ConstantZeroMayGoWhereAGlobalClockLeavesNoSum) {
    // On the same cell "Y.CLK = A" is error 20, as in the list above; the constant 0 asks for no
    // term and is let through.
    const std::string text =
        Ok("VX5312\nA PIN 1;\nIOC (2 'Y' POS REG) -> 1A\n"
           "LCC (1A 'C' D NEG SUMA REG)\nGLOBAL = 1\nGBC (A CLK1 PCLKA)\nEQUATIONS\nY.CLK = 0;\nY.D = A;\n");
    EXPECT_NE(text.find("Y.CLK =0;"), std::string::npos) << text;
}

TEST(Translate, EveryPrefixOfAGoodDesignEnds) {
    const std::string text =
        "TERV26MX12\nA PIN 2; B PIN 3;\nIOC (23 'Y' POS COM FEED_PIN)\n"
        "IOC (22 'Q0' POS REG FEED_REG)\nIOC (21 'Q1' POS REG FEED_REG)\n"
        "DEFINE\nS = [Q1, Q0];\nD = A # B;\nCOUNTERF(0, 0, S, D, 0)\n"
        "STATE_DIAGRAM S\nSTATE 0: IF A THEN 1 WITH Y = 1; ENDWITH ELSE IF B THEN 2 ELSE 3;\n"
        "STATE 1: CASE A : 2; ELSE : 3; ENDCASE\nEND\n"
        "TRUTH_TABLE (A, B -> Y)\n0 1 1\nEND\n"
        "EQUATIONS\n@R-\nY = A & !D;\n"
        "TEST_VECTORS (A, B -> Y)\n0 1 H\nEND\n";
    // Tries the text cut off after each character, from the empty text to the whole. Nothing is
    // expected of the outcome; the test passes if all calls return, so a parser loop that does not
    // stop at the end of the text would hang here.
    for (std::size_t n = 0; n <= text.size(); ++n) {
        Lexer lexer(text.substr(0, n));
        Progress progress;
        Design design;
        Diagnostics diagnostics;
        ParseContext context{lexer, design, diagnostics, progress, false};
        // Translate() is not used, because it reports failed declarations as a test failure, and
        // here short prefixes are bound to fail.
        if (ParseHeader(context) && ParseDeclarations(context)) (void)TranslateSections(context, 100);
    }
}

}  // namespace
}  // namespace orvex::compiler

namespace orvex::compiler {
namespace {

// Seeded random expressions with DEFINE names inside: the translated equation must compute what
// the expression tree computes, whatever the spacing, line breaks and substitutions.
struct Node {
    char op = 0;   // 0 leaf, '!' not, '&', '#', '$'
    // Negative numbers leave 0 free for the first input: -1 is DEF0 and -2 is DEF1.
    int leaf = 0;  // input index, or -1 - define index
    // Empty for a leaf, one entry for '!' and two for the other operators.
    std::vector<Node> kids;
};

// A small generator of its own, so that a seed printed by a failing test gives the same sequence
// of numbers again. The arithmetic is unsigned and wraps by definition.
class RandomSource {
  public:
    explicit RandomSource(unsigned seed) : state_(seed * 2654435761u + 1) {}
    // Returns a number from 0 to n - 1; n must not be 0.
    unsigned Next(unsigned n) {
        state_ = state_ * 1103515245u + 12345u;
        // The low bits of such a generator repeat after very few steps, the lowest one just
        // alternates, so eight of them are shifted out first.
        return (state_ >> 8) % n;
    }

  private:
    unsigned state_;
};

// Builds a tree at most depth operators deep. The defines argument is how many definitions a leaf
// may refer to; with 0 all leaves are inputs.
Node RandomTree(RandomSource& r, int depth, int defines) {
    Node node;
    // At depth 0 a leaf is forced, which ends the recursion; above that, one pick in five is a
    // leaf.
    unsigned pick = depth <= 0 ? 0 : r.Next(5);
    if (pick == 0) {
        // One leaf in four refers to a definition if there are any; the rest name one of the
        // inputs 0 to 4.
        node.leaf = (defines > 0 && r.Next(4) == 0)
                        ? -1 - static_cast<int>(r.Next(static_cast<unsigned>(defines)))
                        : static_cast<int>(r.Next(5));
        return node;
    }
    if (pick == 1) {
        node.op = '!';
        node.kids.push_back(RandomTree(r, depth - 1, defines));
        return node;
    }
    // A pick of 2, 3 or 4 selects '&', '#' or '$'.
    node.op = "&#$"[pick - 2];
    node.kids.push_back(RandomTree(r, depth - 1, defines));
    node.kids.push_back(RandomTree(r, depth - 1, defines));
    return node;
}

// The model for the translated equation. Bit i of inputs is the level of input i. A definition
// refers only to earlier ones, so following the references comes to an end.
bool EvalTree(const Node& node, unsigned inputs, const std::vector<Node>& defines) {
    switch (node.op) {
        case 0:
            return node.leaf >= 0
                       ? ((inputs >> node.leaf) & 1) != 0
                       : EvalTree(defines[static_cast<std::size_t>(-1 - node.leaf)], inputs, defines);
        case '!':
            return !EvalTree(node.kids[0], inputs, defines);
        case '&':
            return EvalTree(node.kids[0], inputs, defines) && EvalTree(node.kids[1], inputs, defines);
        case '#':
            return EvalTree(node.kids[0], inputs, defines) || EvalTree(node.kids[1], inputs, defines);
        default:
            // What remains is '$', exclusive or, which for two bool values is inequality.
            return EvalTree(node.kids[0], inputs, defines) != EvalTree(node.kids[1], inputs, defines);
    }
}

std::string Spacing(RandomSource& r) {
    // A line break is among the choices, so an expression may run over several lines.
    static const char* kSpaces[] = {"", " ", "  ", "\r\n ", "\t"};
    return kSpaces[r.Next(5)];
}

std::string PrintTree(const Node& node, RandomSource& r) {
    if (node.op == 0) {
        // One digit is enough: there are five inputs and at most two definitions.
        return node.leaf >= 0 ? std::string("I") + static_cast<char>('0' + node.leaf)
                              : std::string("DEF") + static_cast<char>('0' + (-1 - node.leaf));
    }
    if (node.op == '!') {
        const Node& kid = node.kids[0];
        // Half of the negated leaves are written without parentheses, with either of the two signs
        // for not.
        if (kid.op == 0 && r.Next(2) == 0) return (r.Next(2) ? "!" : "/") + PrintTree(kid, r);
        return "!(" + Spacing(r) + PrintTree(kid, r) + Spacing(r) + ")";
    }
    // The first two operators have two spellings each. '$' has one, listed twice so that the draw
    // below has an entry for either number.
    const char* ops = node.op == '&' ? "&*" : node.op == '#' ? "#+" : "$$";
    // Pairs are always put in parentheses, so the test does not depend on the precedence of the
    // operators.
    return "(" + PrintTree(node.kids[0], r) + Spacing(r) + ops[r.Next(2)] + Spacing(r) +
           PrintTree(node.kids[1], r) + ")";
}

TEST(Equations, RandomExpressionsKeepTheirLogic) {
    for (unsigned seed = 1; seed <= 150; ++seed) {
        RandomSource r(seed);
        std::vector<Node> defines;
        std::string source =
            "TERV26MX12\nI0 PIN 2; I1 PIN 3; I2 PIN 4; I3 PIN 5; I4 PIN 6;\nIOC (23 'Y' POS COM "
            "FEED_PIN)\nDEFINE\n";
        const int defineCount = static_cast<int>(r.Next(3));
        for (int d = 0; d < defineCount; ++d) {
            // A definition may use the ones before it.
            defines.push_back(RandomTree(r, 2, d));
            source += "DEF" + std::to_string(d) + " = " + PrintTree(defines.back(), r) + ";\n";
        }
        Node tree = RandomTree(r, 4, defineCount);
        source += "EQUATIONS\nY = " + PrintTree(tree, r) + ";\n";
        Result result = Translate(source);
        ASSERT_FALSE(result.diagnostics.Failed()) << seed << " " << result.diagnostics.Error()->number << " '"
                                                  << result.diagnostics.Error()->token << "'\n"
                                                  << source;
        EquationSet eqs(result.all());
        for (unsigned v = 0; v < 32; ++v) {
            Values values;
            for (int i = 0; i < 5; ++i)
                values[std::string("I") + static_cast<char>('0' + i)] = (v >> i) & 1;
            // All 32 levels of the five inputs are compared with the tree itself, which has not
            // been through the printed text. The message shows the source and the translation, so
            // a failing seed can be studied without running it again.
            ASSERT_EQ(eqs.Eval("Y", values), EvalTree(tree, v, defines))
                << "seed " << seed << " inputs " << v << "\n"
                << source << "\n"
                << result.all();
        }
    }
}

}  // namespace
}  // namespace orvex::compiler

namespace orvex::compiler {
namespace {

// The VX5420's 24 cells as one register of D flip-flops, pins in PLCC numbers.
std::string Vx5420Register(std::vector<std::string>& names) {
    std::string text = "VX5420\nI0 PIN 2; I1 PIN 3; I2 PIN 4; I3 PIN 5; I4 PIN 24;\n";
    // Collected on the side, because all LCC lines are placed behind the IOC lines.
    std::string lccs;
    const int slots[] = {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                         25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36};
    int index = 0;
    for (int slot : slots) {
        // The slot list uses the numbering of the other package, while the IOC line takes PLCC
        // numbers.
        const int plcc = pld::DipToPlccPin(slot);
        // Six cells to a letter: index 0 is 1A, 5 is 6A, 6 is 1B and 23 is 6D.
        const std::string label = std::to_string(index % 6 + 1) + static_cast<char>('A' + index / 6);
        const std::string name = "Q" + std::to_string(index);
        names.push_back(name);
        text += "IOC (" + std::to_string(plcc) + " '" + name + "' POS REG) -> " + label + "\n";
        lccs += "LCC (" + label + " 'C" + std::to_string(index) + "' D POS SUMB REG)\n";
        ++index;
    }
    return text + lccs + "GLOBAL = 1\nGBC (A CLK1 PCLKA)\n";
}

TEST(Counter, ARegisterOfEveryCellCounts) {
    std::vector<std::string> names;
    std::string text = Vx5420Register(names);
    text += "DEFINE\nC = [";
    // Runs from the last name down to Q0, so Q23 is the most significant bit. The test happens
    // before the decrement, which keeps the unsigned index from wrapping; at i = 0 the list is
    // closed.
    for (std::size_t i = names.size(); i-- > 0;)
        text += names[i] + (i ? ", " : "];\n");
    text += "COUNTERF(0, 0, C, D, 0)\n";
    EquationSet eqs(Ok(text));
    std::vector<Flop> reg;
    for (std::size_t i = names.size(); i-- > 0;)
        reg.push_back({names[i], 'D'});
    // Chosen for their carries: 0x7FFFFF sends one through 23 bits into the top one, and 0xFFFFFF
    // must wrap to 0.
    for (unsigned s : {0u, 1u, 0x7FFFFFu, 0xFFFFFFu, 0x123456u, 0xABCDEFu, 0x00FFFFu}) {
        EXPECT_EQ(Step(eqs, reg, s, {}), (s + 1) & 0xFFFFFF) << std::hex << s;
    }
}

TEST(TruthTable, WideTablesKeepEveryColumn) {
    // A set of twenty-four register columns after five inputs: each row's number reaches every bit.
    std::vector<std::string> names;
    std::string text = Vx5420Register(names);
    text += "DEFINE\nC = [";
    for (std::size_t i = names.size(); i-- > 0;)
        text += names[i] + (i ? ", " : "];\n");
    text += "TRUTH_TABLE (I0, I1, I2, I3, I4 -> C)\n";
    // Gives each row a different-looking 24-bit number; row 0 gets 0x5A5A5A. The table and the
    // check call the same function.
    const auto value = [](unsigned v) { return (v * 0x9E3779u + 0x5A5A5Au) & 0xFFFFFFu; };
    // Input I0 is the first column and bit 0 of v. All 32 combinations have a row, so no input is
    // left unmatched.
    for (unsigned v = 0; v < 32; ++v) {
        for (int i = 0; i < 5; ++i)
            text += ((v >> i) & 1) != 0 ? "1 " : "0 ";
        text += std::to_string(value(v)) + "\n";
    }
    text += "END\n";
    EquationSet eqs(Ok(text));
    for (unsigned v = 0; v < 32; ++v) {
        Values in;
        for (int i = 0; i < 5; ++i)
            in["I" + std::to_string(i)] = ((v >> i) & 1) != 0;
        for (std::size_t k = 0; k < names.size(); ++k) {
            // Bit k belongs to names[k], because C was written with Q0 last.
            const bool expected = ((value(v) >> k) & 1) != 0;
            // A column without an equation counts as 0, so it passes only in rows where that bit
            // is 0.
            const bool got = eqs.Has(names[k] + ".D") && eqs.Eval(names[k] + ".D", in);
            ASSERT_EQ(got, expected) << names[k] << " in row " << v;
        }
    }
}

TEST(StateDiagram, LongElseIfChainsKeepTheirOrder) {
    // Sixty conditions in one chain: the first that holds picks the next state.
    std::vector<std::string> names;
    std::string text = Vx5420Register(names);
    text += "DEFINE\nR = [Q2, Q1, Q0];\nSTATE_DIAGRAM R\nSTATE 0:";
    // One input high and another low: k = 0 gives "I0 & !I1" and k = 5 gives "I0 & !I2". From 20
    // to 24 both are the same input, so those conditions cannot hold, and k = 25 repeats the
    // condition of k = 0.
    auto condition = [](int k) {
        return "I" + std::to_string(k % 5) + " & !I" + std::to_string((k + 1 + k / 5) % 5);
    };
    // Targets run through 1 to 7. The repeated condition at k = 25 leads to 5 while k = 0 leads to
    // 1, so taking a later match instead of the first would show.
    for (int k = 0; k < 60; ++k)
        text += (k ? " ELSE IF " : " IF ") + condition(k) + " THEN " + std::to_string(k % 7 + 1);
    text += " ELSE 0;\nEND\n";
    EquationSet eqs(Ok(text));
    // Only the three members of R are stepped, out of the 24 declared cells.
    std::vector<Flop> reg{{"Q2", 'D'}, {"Q1", 'D'}, {"Q0", 'D'}};
    for (unsigned v = 0; v < 32; ++v) {
        auto in = [&](int i) { return ((v >> i) & 1) != 0; };
        unsigned expected = 0;
        // With all inputs equal, as for v = 0 and v = 31, no condition holds and the closing ELSE
        // leaves 0.
        for (int k = 0; k < 60; ++k) {
            if (in(k % 5) && !in((k + 1 + k / 5) % 5)) {
                expected = static_cast<unsigned>(k % 7 + 1);
                break;
            }
        }
        Values values;
        for (int i = 0; i < 5; ++i)
            values["I" + std::to_string(i)] = in(i);
        // Stepped from state 0 alone, the one state the diagram describes.
        EXPECT_EQ(Step(eqs, reg, 0, values), expected) << v;
    }
}

}  // namespace
}  // namespace orvex::compiler
