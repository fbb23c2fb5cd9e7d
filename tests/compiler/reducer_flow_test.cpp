// The translator and the reducer together: the reducer reads every file the translator writes,
// and its reduced equations give the same logic as the translated ones for every input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

#include "compiler/translate/translator.h"
#include "equation_eval.h"
#include "support/support.h"

namespace orvex::compiler {
namespace {

// The dot counts as part of a name, so "Y.OE" is one name and the Y in it does not stand alone.
// The cast matters because isalnum is undefined for a negative char.
bool IsNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '~';
}

// Whether the name stands in the text as a name of its own.
bool Used(const std::string& text, const std::string& name) {
    // The search resumes one character after each hit, so a match inside a longer name does not
    // hide a later one: for "A" in "BA & A" the hit at 1 fails on its left side and the hit at 5
    // counts.
    for (auto at = text.find(name); at != std::string::npos; at = text.find(name, at + 1)) {
        const bool startOk = at == 0 || !IsNameChar(text[at - 1]);
        const bool endOk = at + name.size() >= text.size() || !IsNameChar(text[at + name.size()]);
        if (startOk && endOk) return true;
    }
    return false;
}

// The declared inputs that the equations read.
std::set<std::string> Inputs(const std::string& eqn) {
    std::set<std::string> names;
    // The declarations stand before the "Equations" heading. The search for uses below starts at
    // that heading, so a name's own declaration does not count as a use.
    std::istringstream lines(eqn.substr(0, eqn.find("Equations")));
    std::string line;
    while (std::getline(lines, line)) {
        auto comma = line.find(",dir:input;");
        if (comma != std::string::npos) {
            std::string name = line.substr(0, comma);
            // A declaration may carry a leading "!"; it is dropped so that the bare name is
            // searched for and later given a value.
            if (!name.empty() && name[0] == '!') name.erase(0, 1);
            if (Used(eqn.substr(eqn.find("Equations")), name)) names.insert(name);
        }
    }
    return names;
}

void CheckSameLogic(const std::string& source) {
    orvex::test::ScratchDir dir;
    // The directory is read before the file system is opened. The guard below goes back to it on a
    // failed ASSERT too, and as it is declared after dir, it leaves the scratch directory before
    // dir is destroyed.
    const std::filesystem::path home = std::filesystem::current_path();
    std::filesystem::create_directories(dir.Path() / "work");
    auto system = platform::FileSystem::Open({dir.Path() / "state", "", dir.Path() / "work"});
    ASSERT_TRUE(system) << system.error().message;
    DosFiles files(*system);
    struct Restore {
        std::filesystem::path home;
        ~Restore() { std::filesystem::current_path(home); }
    } restore{home};
    ASSERT_TRUE(files.Write("DESIGN.DSN", source));
    Lexer lexer(source);
    Progress progress;
    Design design;
    Diagnostics diagnostics;
    ParseContext context{lexer, design, diagnostics, progress, false};
    ASSERT_TRUE(ParseHeader(context) && ParseDeclarations(context)) << source;
    ChildReducer reducer;
    // The context already holds the parsed header and declarations, so translation goes on from
    // where the lexer stands.
    TranslateOutcome outcome =
        TranslateDesign(context, files, reducer, TranslateSettings{"DESIGN.DSN", "-a3", 100, true});
    ASSERT_TRUE(outcome.ok) << (diagnostics.Error() ? diagnostics.Error()->number : 0) << " "
                            << diagnostics.Detail() << "\n"
                            << source;
    const std::string eqn = files.Read("DESIGN.EQN").value_or("");
    const std::string red = files.Read("DESIGN.RED").value_or("");
    test::EquationSet before(eqn);
    test::EquationSet after("Equations\r\n" + red);
    const std::set<std::string> inputSet = Inputs(eqn);
    const std::vector<std::string> inputs(inputSet.begin(), inputSet.end());
    // Every input combination is tried, so this bound keeps the table to 4096 rows for each
    // output.
    ASSERT_LE(inputs.size(), 12u);
    for (const std::string& output : before.Outputs()) {
        // Bit i of v is the level of input i: with three inputs, v = 5 sets inputs 0 and 2 and
        // clears input 1.
        for (unsigned v = 0; v < (1u << inputs.size()); ++v) {
            test::Values values;
            for (std::size_t i = 0; i < inputs.size(); ++i)
                values[inputs[i]] = (v >> i) & 1;
            const bool expected = before.Eval(output, values);
            // The reduced file may define an output by its inverse, whose value is then turned
            // round. An output found in neither form counts as false, which passes just where the
            // translated equation is false too.
            const bool reduced = after.Has(output)
                                     ? after.Eval(output, values)
                                     : after.Has("!" + output) && !after.Eval("!" + output, values);
            ASSERT_EQ(reduced, expected) << output << " at " << v << "\n" << eqn << "\n---\n" << red;
        }
    }
    if (source.find("TEST_VECTORS") != std::string::npos) {
        EXPECT_NE(red.find("TEST_VECTORS\r\n"), std::string::npos) << red;
    }
}

TEST(ReducerFlow, TheReducerReadsWhatTheTranslatorWrites) {
    // The first design covers a state diagram, a set, an output enable and test vectors, the
    // second a truth table with a .X. entry, the third a counter macro with one NEG register among
    // POS ones.
    const char* designs[] = {
        "TERV26MX12\nA PIN 2; B PIN 3; C PIN 4;\nIOC (23 'Y' POS COM FEED_PIN)\nIOC (22 'Q0' POS REG "
        "FEED_REG)\n"
        "IOC (21 'Q1' NEG REG FEED_REG)\nIOC (20 'Z' POS COM FEED_PIN)\nCLR NODE 25;\n"
        "DEFINE\nS = [Q1, Q0];\nD = A # B;\n"
        "STATE_DIAGRAM S\nSTATE 0: IF A THEN 1 WITH Y = 1; ENDWITH ELSE IF B THEN 2 ELSE 3;\n"
        "STATE 1: CASE A & C : 2; ELSE : 3; ENDCASE\nSTATE 2: GOTO 0;\nSTATE 3: GOTO 1; Z = D;\nEND\n"
        "EQUATIONS\nCLR = A & B & C;\nY.OE = !C;\n"
        "TEST_VECTORS (A, B -> Y)\n0 1 L\n",
        "TERV14MX6\nA PIN 2; B PIN 3; C PIN 4; D PIN 5;\n"
        "IOC (19 'S0' POS COM FEED_PIN)\nIOC (18 'S1' POS COM FEED_PIN)\n"
        "TRUTH_TABLE (A, B, C, D -> S0, S1)\n0 0 0 0 1 0\n0 1 1 0 1 1\n1 1 1 1 0 1\n1 0 .X. 1 1 1\nEND\n",
        "TERV26MX6\nLD PIN 2; UP PIN 3; D0 PIN 4; D1 PIN 5; D2 PIN 6;\n"
        "IOC (22 'Q0' POS REG FEED_REG)\nIOC (21 'Q1' POS REG FEED_REG)\nIOC (20 'Q2' NEG REG FEED_REG)\n"
        "DEFINE\nC = [Q2, Q1, Q0];\nDAT = [D2, D1, D0];\nCOUNTERF(LD, UP, C, D, DAT)\n",
    };
    for (const char* design : designs)
        CheckSameLogic(design);
}

TEST(ReducerFlow, EveryTemplateReduces) {
    for (const char* name :
         {"ANEW5312.DSN", "ANEWX6.DSN", "ANEWX12.DSN", "ANEWX12B.DSN", "ANEWX12P.DSN", "ANEWX12L.DSN",
          "ANEWK12.DSN", "ANEW5416.DSN", "ANEW5420.DSN", "ANEW6MX6.DSN", "ANEWWBLP.DSN"}) {
        // A failing ASSERT leaves just CheckSameLogic, so the loop goes on to the next template;
        // the trace tells which one failed.
        SCOPED_TRACE(name);
        CheckSameLogic(orvex::test::ReadFile(orvex::test::SourceDir() / "system" / name));
    }
}

}  // namespace
}  // namespace orvex::compiler
