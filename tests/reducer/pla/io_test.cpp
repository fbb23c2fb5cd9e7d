// PLA texts written and read back, judged against the truth table they were made from; the
// forms the reader does not take back, against short texts written out by hand.
#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "evaluator.h"
#include "reducer/minimize.h"
#include "reducer/pla/check.h"
#include "reducer/pla/getopt.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {
namespace {

using test::ReadText;
using test::Realises;

using test::Fixture;

// A labelled PLA of 4 inputs and 2 outputs made from a random truth table with don't cares.
Pla RandomPla(Workspace& ws, const test::Space& space, const test::Table& t) {
    // The geometry has to be in place first, because the minimizer works on ws.ctx and the labels
    // are laid out from ws.g(). Four binary inputs and two outputs make ten parts.
    ws.ctx.g = Geometry::ForGroup(4, 2);
    Pla pla = new_PLA(kOnSet | kDcSet | kOffSet);
    // D and R are built before F because the minimizer takes both along with the ON-set minterms.
    // F is thus a minimized cover and may reach into don't cares.
    pla.D = test::Minterms(space, t, 2);
    pla.R = test::Minterms(space, t, 0);
    pla.F = minimize_heuristic(ws.ctx, test::Minterms(space, t, 1), pla.D, pla.R);
    // Sets up the label list before the lines below overwrite its entries by index: 0 to 7 for the
    // inputs, 8 and 9 for the outputs.
    PLA_labels(ws.g(), pla);
    const char* names[] = {"a", "b", "c", "d"};
    for (int v = 0; v < 4; ++v) {
        pla.label[static_cast<std::size_t>(2 * v + 1)] = names[v];
        pla.label[static_cast<std::size_t>(2 * v)] = std::string(names[v]) + ".bar";
    }
    pla.label[8] = "x";
    pla.label[9] = "y";
    return pla;
}

// Each round draws one table and sends it through all six file types, with separate workspaces for
// writing and reading. The fixed seed makes a failure repeatable.
TEST(PlaFiles, EveryTypeIsWrittenReadBackAndVerified) {
    const test::Space space{{2, 2, 2, 2, 2}};
    std::mt19937 rng(7);
    struct Case {
        const char* name;
        int type;
    };
    // The types are sums of flags: 1 for the ON-set, 2 for the DC-set, 4 for the OFF-set. So "fdr"
    // is 1+2+4 = 7 and "dr" is 2+4 = 6.
    const Case cases[] = {{"f", 1}, {"fd", 3}, {"fr", 5}, {"fdr", 7}, {"r", 4}, {"dr", 6}};
    for (int round = 0; round < 4; ++round) {
        // The first round has no don't cares; the later ones have about a fifth.
        test::Table t = test::RandomTable(rng, space, round == 0 ? 0 : 20);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string("type ") + c.name + " round " + std::to_string(round));
            Fixture x;
            Pla pla = RandomPla(x.ws, space, t);
            std::ostringstream text;
            fprint_pla(x.ws, text, pla, c.type);
            // Type f is left out of this check, being the type the reader is given as its default
            // below.
            if (c.type != kOnSet) {
                EXPECT_NE(text.str().find(std::string(".type ") + c.name + "\n"), std::string::npos);
            }
            EXPECT_NE(text.str().find(".ilb a b c d\n.ob x y\n"), std::string::npos);

            Fixture y;
            // kOnSet is just the starting type; the .type line in the text has to replace it, as
            // the check on pla_type shows. Both flags are set so that sets absent from the file
            // are derived.
            test::Read back = ReadText(y.ws, text.str(), kOnSet, true, true);
            ASSERT_EQ(back.result, 1) << text.str();
            EXPECT_EQ(back.pla.pla_type, c.type);
            EXPECT_EQ(back.pla.label[3], "b");
            // Judged against the table: F is the function wherever the file says what it is (a
            // file of the OFF-set alone makes every don't care ON), D and R come back as written.
            test::Table care = t, dc = t, off = t;
            for (std::size_t k = 0; k < t.size(); ++k)
                for (std::size_t j = 0; j < t[k].size(); ++j) {
                    // A file of type r holds the OFF-set alone, so F comes back as its complement
                    // and covers the don't cares too. They must then read as 1, where Realises
                    // would otherwise skip a 2.
                    if (c.type == kOffSet && t[k][j] == 2) care[k][j] = 1;
                    // dc and off turn membership of D and R into plain 0/1 tables, so that
                    // Realises checks each point of them.
                    dc[k][j] = t[k][j] == 2 ? 1 : 0;
                    off[k][j] = t[k][j] == 0 ? 1 : 0;
                }
            EXPECT_TRUE(Realises(space, care, back.pla.F));
            // D and R are judged just when the file carried them. Type 5, for example, checks R
            // but not D.
            if (c.type & kDcSet) {
                EXPECT_TRUE(Realises(space, dc, back.pla.D));
            }
            if (c.type & kOffSet) {
                EXPECT_TRUE(Realises(space, off, back.pla.R));
            }
            // False means that both covers agree outside the don't cares. The call uses the
            // reader's workspace, whose geometry has the same shape as the writer's.
            EXPECT_FALSE(verify(y.ws, back.pla.F, pla.F, pla.D)) << y.out.str();
            EXPECT_EQ(y.out.str(), "");
        }
    }
}

TEST(PlaFiles, OneWrongCubeIsCaught) {
    const test::Space space{{2, 2, 2, 2, 2}};
    std::mt19937 rng(11);
    // Without don't cares each point is firmly ON or OFF, so no change to the cover can hide in D.
    test::Table t = test::RandomTable(rng, space, 0);
    Fixture x;
    Pla pla = RandomPla(x.ws, space, t);
    // Guards the R[0] below.
    ASSERT_FALSE(pla.R.Empty());

    SetFamily extra = pla.F;
    // The added cube makes F too large, which fails the first direction of verify: F must lie
    // within Fold and Dold.
    extra.Add(pla.R[0]);  // an OFF-set cube in the ON-set
    EXPECT_TRUE(verify(x.ws, extra, pla.F, pla.D));
    EXPECT_EQ(x.out.str(), "some minterm in F is not covered by Fold u Dold\n");

    x.out.str("");
    SetFamily missing = pla.F;
    // The opposite direction: Fold must lie within F and Dold. This needs cube 0 to hold a point
    // that no other cube of the cover holds.
    missing.Remove(0);
    EXPECT_TRUE(verify(x.ws, missing, pla.F, pla.D));
    EXPECT_EQ(x.out.str(), "some minterm in Fold is not covered by F u Dold\n");
}

TEST(PlaFiles, CubeTextsAndMaps) {
    Fixture x;
    x.ws.ctx.g = Geometry::ForGroup(3, 2);
    const Geometry& g = x.ws.g();
    Set c(g.size);
    // Part 0 is value 0 of the first input, 2 and 3 together print as a dash, 5 is value 1 of the
    // third input, and 6 is the first output.
    for (int p : {0, 2, 3, 5, 6})
        c.Insert(p);  // 0 - 1 and the first output
    EXPECT_EQ(fmt_cube(g, c, kMapPlain), "0-1 10");
    // The map changes how the output parts print, present and absent: 1 and 0, 1 and ~, or 0 and
    // ~. The input columns stay the same.
    EXPECT_EQ(fmt_cube(g, c, kMapOn), "0-1 1~");
    EXPECT_EQ(fmt_cube(g, c, kMapOff), "0-1 0~");
    // Takes away the first input's last part. A variable with no part left prints as a question
    // mark.
    c.Erase(0);
    EXPECT_EQ(fmt_cube(g, c, kMapPlain), "?-1 10");
}

// As functions, x is !a&c or a&b, and y is a&b or !c. The middle term feeds both outputs.
const char* const kSmall =
    ".i 3\n.o 2\n.ilb a b c\n.ob x y\n"
    "0-1 10\n11- 11\n--0 01\n.e\n";

TEST(PlaForms, EquationsFoldAndStateTableAreWrittenAsExpected) {
    Fixture x;
    test::Read r = ReadText(x.ws, kSmall);
    ASSERT_EQ(r.result, 1);
    x.out.str("");
    fprint_pla(x.ws, x.out, r.pla, kEquation);
    // The shared term is written out in each equation, and the terms keep the order of the file.
    EXPECT_EQ(x.out.str(), "x = (!a&c) | (a&b);\n\ny = (a&b) | (!c);\n\n");

    x.out.str("");
    fprint_pla(x.ws, x.out, r.pla, kFold);
    // Each input takes two columns here, one for each part, with ~ for a part that is absent. Thus
    // 0-1 becomes 1~, 11 and ~1, joined to 1~11~1.
    EXPECT_EQ(x.out.str(),
              ".option unmerged\n"
              ".label a.bar a b.bar b c.bar c x y\n"
              ".group (a.bar a) ( b.bar b) ( c.bar c)\n"
              ".p 3\n"
              "1~11~1 1~\n~1~111 11\n11111~ ~1\n"
              ".end\n");

    x.out.str("");
    r.pla.phase = x.ws.g().fullset;
    // Part 7 is the second output, after six input parts and output 6. Erasing it makes y
    // negative, hence 10 in the phase line, which is written as a comment.
    r.pla.phase->Erase(7);
    fprint_pla(x.ws, x.out, r.pla, kOnSet | kOffSet);
    const std::string header = ".type fr\n.i 3\n.o 2\n.ilb a b c\n.ob x y\n#.phase 10\n.p 3\n";
    // Compares the header alone and leaves the cube lines open.
    EXPECT_EQ(x.out.str().substr(0, header.size()), header);

    std::ostringstream table;
    fprint_pla(x.ws, table, r.pla, kStateTable);
    // The state table form has no header and no end line, just the cubes, with ~ for an output the
    // term does not feed.
    EXPECT_EQ(table.str(), "0-1 1~\n11- 11\n--0 ~1\n");
}

TEST(PlaForms, AnOutputWithoutTermsAndLongLabels) {
    Fixture x;
    test::Read r = ReadText(x.ws, ".i 1\n.o 2\n.ilb a\n.ob x y\n1 10\n.e\n");
    ASSERT_EQ(r.result, 1);
    x.out.str("");
    eqn_output(x.ws, r.pla);
    // An output with no terms still gets its equation, with nothing between the equals sign and
    // the semicolon.
    EXPECT_EQ(x.out.str(), "x = (a);\n\ny = ;\n\n");

    // Each label is 71 characters long with its digit, so two cannot share a line. The break is a
    // backslash before the newline, and the short x and y still fit behind the second label.
    std::string name(70, 'n');
    r.pla.label[0] = name + "0";
    r.pla.label[1] = name + "1";
    std::ostringstream os;
    pls_label(x.ws.g(), r.pla, os);
    EXPECT_EQ(os.str(), ".label \\\n" + name + "0 \\\n" + name + "1 x y");
}

TEST(PlaForms, SymbolicConstraints) {
    Fixture x;
    // The three variables are one binary, one of three values p, q, s, and one output. The
    // constraints come from the middle column of the terms.
    test::Read r = ReadText(x.ws,
                            ".mv 3 1 3 1\n.label var=1 p q s\n"
                            "1 110 1\n0 110 1\n- 011 1\n- 100 1\n- 111 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    std::ostringstream numeric, symbolic;
    output_symbolic_constraints(numeric, x.ws.g(), r.pla, false);
    // 110 occurs twice and gives values 0 and 1 the weight 2; 011 occurs once. 100 names a single
    // value and 111 all of them, so they constrain nothing and make up the unconstrained weight of
    // 2.
    EXPECT_EQ(numeric.str(),
              "# Symbolic constraints for variable 1 (Numeric form)\n"
              "# unconstrained weight = 2\nnum_codes=3\nweight=2:  0 1\nweight=1:  1 2\n");
    output_symbolic_constraints(symbolic, x.ws.g(), r.pla, true);
    EXPECT_EQ(symbolic.str(),
              "# Symbolic constraints for variable 1 (Symbolic form)\n"
              "#   w=2: ( p q )\n#   w=1: ( q s )\n");
}

TEST(PlaForms, StateTablesAreReadByName) {
    Fixture x;
    // A negative size declares a variable whose values are given by name, here two present and two
    // next states.
    test::Read r = ReadText(x.ws, ".mv 4 1 -2 -2 1\n.statetab\n1 S0 S1 1\n0 S1 S0 0\n.e\n");
    ASSERT_EQ(r.result, 1);
    // Present state, then next state and outputs as one output variable.
    EXPECT_EQ(x.ws.g().part_size, (std::vector<int>{2, 2, 3}));
    EXPECT_EQ(r.pla.label[2], "S0");
    // Parts 2 and 3 are the present states, 4 and 5 the next states, so S1 appears again as label
    // 5.
    EXPECT_EQ(r.pla.label[5], "S1");
    ASSERT_EQ(r.pla.F.Count(), 2);
    ASSERT_EQ(r.pla.R.Count(), 2);  // every other next state is OFF
    std::ostringstream table;
    statetab_output(table, x.ws.g(), r.pla);
    EXPECT_EQ(table.str(), "1 S0 ~11\n0 S1 1~~\n");
    // Row one goes to S1 with output 1, which is ~11 in F. What remains, next state S0, is the 100
    // of its OFF-set cube.
    EXPECT_EQ(fmt_cube(x.ws.g(), r.pla.R[0], kMapPlain), "1 10 100");
}

TEST(PlaForms, Summary) {
    Fixture x;
    // The pair joins a and b into one variable of four values, placed after the remaining binary
    // c. That leaves three variables with sizes 2, 4 and 1.
    test::Read r = ReadText(x.ws, ".i 3\n.o 1\n.ilb a b c\n.pair 1 (a b)\n.phase 1\n11- 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    // Set by hand, since the text came from a string stream and the summary prints the name.
    r.pla.filename = "t.pla";
    x.out.str("");
    PLA_summary(x.ws, r.pla);
    std::istringstream lines(x.out.str());
    std::vector<std::string> got;
    for (std::string line; std::getline(lines, line);)
        got.push_back(line);
    // Stops the test here if lines are missing, because the checks below index into got.
    ASSERT_EQ(got.size(), 6U) << x.out.str();
    EXPECT_EQ(got[0], "# PLA is t.pla with 3 variables (1 binary, mv sizes 4 1)");
    EXPECT_EQ(got[1], "# ON-set cost is  c=1(0) in=0 out=1 tot=2");
    // Tests just the start of the line, so the cost figures of the OFF-set stay open.
    EXPECT_EQ(got[2].rfind("# OFF-set cost is c=", 0), 0U);
    EXPECT_EQ(got[3], "# DC-set cost is  c=0(0) in=0 out=0 tot=0");
    EXPECT_EQ(got[4], "# phase is - 1111 1");
    // Inputs in a pair are numbered from 1, so a and b appear as 1 and 2.
    EXPECT_EQ(got[5], "# two-bit decoders: (1 2)");
}

// OptionScan keeps the position between calls, inside a group of letters as well: "-ab" yields a,
// then b, whose argument is the next word, "x".
TEST(Getopt, LettersArgumentsAndTheEnd) {
    std::ostringstream err;
    const std::vector<std::string> args{"prog", "-a", "-bvalue", "-b", "next", "-ab", "x", "rest"};
    OptionScan scan;
    EXPECT_EQ(getopt(scan, args, "ab:", err), 'a');
    EXPECT_EQ(getopt(scan, args, "ab:", err), 'b');
    EXPECT_EQ(scan.optarg, "value");
    EXPECT_EQ(getopt(scan, args, "ab:", err), 'b');
    EXPECT_EQ(scan.optarg, "next");
    EXPECT_EQ(getopt(scan, args, "ab:", err), 'a');
    EXPECT_EQ(getopt(scan, args, "ab:", err), 'b');
    EXPECT_EQ(scan.optarg, "x");
    EXPECT_EQ(getopt(scan, args, "ab:", err), -1);
    // Index 7 is "rest", the first word that is not an option, left for the caller.
    EXPECT_EQ(scan.optind, 7);
    EXPECT_EQ(err.str(), "");

    OptionScan other;
    const std::vector<std::string> bad{"prog", "-z", "-b"};
    // An unknown letter and a missing argument give the same result. The scan moves past both, so
    // a later call still reaches the end.
    EXPECT_EQ(getopt(other, bad, "ab:", err), kUnknownOption);
    EXPECT_EQ(err.str(), "prog: unknown option z\n");
    EXPECT_EQ(getopt(other, bad, "ab:", err), kUnknownOption);  // -b with nothing after it
    EXPECT_EQ(getopt(other, bad, "ab:", err), -1);

    OptionScan dashes;
    const std::vector<std::string> end{"prog", "--", "-a"};
    EXPECT_EQ(getopt(dashes, end, "a", err), -1);
    // The "--" itself is consumed, so optind points at "-a", which is left unread although a is a
    // known letter.
    EXPECT_EQ(dashes.optind, 2);
}

}  // namespace
}  // namespace orvex::reducer::pla
