// Bad PLA texts: each gets its own message and none brings the reader down.
#include <gtest/gtest.h>

#include <sstream>

#include "evaluator.h"

namespace orvex::reducer::pla {
namespace {

// Fatal, Abort and OutOfMemory are exceptions leaving read_pla. NoPla is a return of -1, and Warns
// is a return with a note on the error stream.
enum class Ends { Fatal, NoPla, Abort, OutOfMemory, Warns };

// How strictly message is compared depends on ends: whole text for Fatal, NoPla and Abort, a
// substring for Warns, not at all for OutOfMemory. An empty message on a NoPla row therefore
// demands silence.
struct BadText {
    const char* text;
    Ends ends;
    const char* message;  // the fatal message, or what the error stream holds
    // Compared with F's count when read_pla returns 1. With any other result it has to be 0, so a
    // Warns row that expects cubes cannot pass on an empty reading.
    int cubes = 0;        // ON-set cubes read, where reading goes on
};

const BadText kBad[] = {
    {".i x\n", Ends::Fatal, "error reading .i"},
    {".i -2\n.o 1\n", Ends::Fatal, "error reading .i"},
    {".o 1\n", Ends::Fatal, ".o cannot appear before .i"},
    {".i 2\n.o y\n", Ends::Fatal, "error reading .o"},
    {".i 2\n.o 0\n", Ends::Fatal, "error reading .o"},
    {".i 2\n.mv 3 1 2\n", Ends::Fatal, "cannot mix .i and .mv"},
    {".mv 3\n", Ends::Fatal, "error reading .mv"},
    {".mv 3 -1 2\n", Ends::Fatal, "num_binary_vars (second field of .mv) cannot be negative"},
    {".mv 2 3\n", Ends::Fatal, "num_vars (1st field of .mv) must exceed num_binary_vars (2nd field of .mv)"},
    {".mv 2 2\n", Ends::Fatal, "num_vars (1st field of .mv) must exceed num_binary_vars (2nd field of .mv)"},
    {".mv 3 1 4\n", Ends::Fatal, "error reading .mv"},
    {".mv 3 1 0 2\n", Ends::Fatal, "error reading .mv"},
    {".type fx\n", Ends::Fatal, "unknown type in .type command"},
    {".ilb a b\n", Ends::Fatal, "PLA size must be declared before .ilb or .ob"},
    {".ob a\n", Ends::Fatal, "PLA size must be declared before .ilb or .ob"},
    {".label var=0 a\n", Ends::Fatal, "PLA size must be declared before .label"},
    {".i 1\n.o 1\n.label a b\n", Ends::Fatal, "Error reading labels"},
    {".i 1\n.o 1\n.label var=7 a\n", Ends::Fatal, "Error reading labels"},
    {".i 1\n.o 1\n.label var=-1 a\n", Ends::Fatal, "Error reading labels"},
    {".phase 1\n", Ends::Fatal, "PLA size must be declared before .phase"},
    {".i 1\n.o 2\n.phase 1x\n", Ends::Fatal, "only 0 or 1 allowed in phase description"},
    {".i 2\n.o 1\n.pair x\n", Ends::Fatal, "syntax error in .pair"},
    {".i 2\n.o 1\n.pair -1\n", Ends::Fatal, "syntax error in .pair"},
    {".i 2\n.o 1\n.pair 1 (0 9)\n", Ends::Fatal, "syntax error in .pair"},
    {".i 2\n.o 1\n.ilb a b\n.pair 1 (a c)\n", Ends::Fatal, "syntax error in .pair"},
    {".i 2\n.o 1\n.pair 2 (0 1)\n", Ends::Fatal, "syntax error in .pair"},
    {".i 3\n.o 1\n.pair 1 (0 0)\n1-1 1\n", Ends::Fatal, "can only pair binary-valued variables"},
    {".i 3\n.o 1\n.pair 2 (0 1) (1 2)\n1-1 1\n", Ends::Fatal, "can only pair binary-valued variables"},
    {".i 2\n.o 1\n.symbolic 0 1 ; A B", Ends::Fatal, "error reading .symbolic"},
    {".i 2\n.o 1\n.symbolic 0 7 ; A ;\n", Ends::Fatal, "error reading .symbolic"},
    {".i 2\n.o 1\n.symbolic-output 3 ; A ;\n", Ends::Fatal, "error reading .symbolic-output"},
    {".i 2\n.o 1\n.ilb a b\n.symbolic a q ; A ;\n", Ends::Fatal, "error reading .symbolic"},
    {".mv 2 0 2 2\n.label var=0 p q\n.symbolic r ; A ;\n", Ends::Fatal, "error reading .symbolic"},
    {".mv 3 1 2 1\n.symbolic 1 ; A B ;\n1 10 1\n", Ends::Fatal, ".symbolic requires binary variables"},
    {".i 2\n.o 1\n.e\n", Ends::NoPla, ""},
    {"", Ends::NoPla, ""},
    {".mv 3 1 2 2\n.statetab\n1 10 11\n", Ends::NoPla,
     " with .statetab option, third to last and second\nto last variables must be the same size.\n"},
    {".mv 3 0 2 3 1\n.statetab\n10 100 1\n", Ends::NoPla,
     " with .statetab option, third to last and second\nto last variables must be the same size.\n"},
    {".mv 3 1 -2 1\n1 A 1\n0 B 1\n- C 1\n", Ends::Abort,
     "declared size of variable 1 (counting from variable 0) is too small\n"},
    {".i 100000000\n.o 1\n", Ends::OutOfMemory, ""},
    // Within the count of variables, but their masks over all parts would take 2.5 GB.
    {".i 100000\n.o 1\n", Ends::OutOfMemory, ""},
    {".mv 1 0 -99999999\n", Ends::OutOfMemory, ""},
    {".i 2\n.o 1\n.i 3\n1- 1\n", Ends::Warns, "extra .i ignored\n", 1},
    {".i 2\n.o 1\n.o 3\n1- 1\n", Ends::Warns, "extra .o ignored\n", 1},
    {".mv 3 1 2 1\n.mv 3 1 2 1\n1 10 1\n", Ends::Warns, "extra .mv ignored\n", 1},
    {".i 2\n.o 1\n.pair 0\n.pair 1 (0 1)\n1- 1\n", Ends::Warns, "extra .pair ignored\n", 1},
    {".i 2\n.o 1\n.phase 1\n.phase 0\n1- 1\n", Ends::Warns, "extra .phase ignored\n", 1},
    {".i 2\n.o 1\n1x 1\n01 1\n", Ends::Warns, "(warning): input line #3 ignored\n", 1},
    {".i 2\n.o 1\n1\n0 1\n01 1\n", Ends::Warns, "product term(s) span more than one line (warning only)\n",
     2},
    {".i 2\n.o 1\n1- 7\n", Ends::Warns, "(warning): input line #3 ignored\n", 0},
    {".i 2\n.o 1\n1-", Ends::Warns, "(warning): input line #3 ignored\n", 0},
};

// One loop serves all five endings: a return is judged inside the try block, a throw in the
// handler for its type. A row that ends another way than its entry says fails on the comparison
// with b.ends.
TEST(PlaReader, BadTextsGetTheirMessages) {
    for (const BadText& b : kBad) {
        // Names the text in each failure message, since all rows share the same expectations.
        SCOPED_TRACE(b.text);
        std::ostringstream out, err;
        // New streams and a new workspace for each row keep the messages and the geometry of one
        // text out of the next.
        Workspace ws(out, err);
        std::istringstream in(b.text);
        Pla pla;
        try {
            // The two false arguments ask for neither a DC-set nor an OFF-set to be derived, so F
            // holds just what the terms gave.
            int result = read_pla(ws, in, false, false, kOnSet, pla);
            if (b.ends == Ends::NoPla) {
                EXPECT_EQ(result, -1);
                EXPECT_EQ(err.str(), b.message);
            } else {
                // A row marked Fatal, Abort or OutOfMemory that gets here was read without a
                // throw, and this line reports it.
                EXPECT_EQ(b.ends, Ends::Warns) << "read without complaint";
                // A search rather than equality, because other messages may stand around the
                // expected one.
                EXPECT_NE(err.str().find(b.message), std::string::npos) << err.str();
                if (result == 1) {
                    EXPECT_EQ(pla.F.Count(), b.cubes);
                }
                if (result != 1) {
                    EXPECT_EQ(b.cubes, 0);
                }
            }
        } catch (const FatalError& e) {
            EXPECT_EQ(b.ends, Ends::Fatal);
            // A FatalError carries its text in the exception, so the error stream is not consulted
            // here.
            EXPECT_EQ(e.message, b.message);
        } catch (const ReadAbort& a) {
            EXPECT_EQ(b.ends, Ends::Abort);
            // ReadAbort carries an exit code, while its explanation has already been written to
            // the error stream.
            EXPECT_EQ(a.exitCode, 255);
            EXPECT_EQ(err.str(), b.message);
        } catch (const OutOfMemory&) {
            EXPECT_EQ(b.ends, Ends::OutOfMemory);
        }
    }
}

// Three texts go through one workspace: the cube built from a term, the sorting of terms into F
// and R, and the effect of labels and phase.
TEST(PlaReader, TermsGoWhereTheirOutputsSay) {
    std::ostringstream out, err;
    Workspace ws(out, err);
    test::Read f = test::ReadText(ws, ".i 3\n.o 2\n1-0 10\n111 00\n.e\n");
    ASSERT_EQ(f.result, 1);
    ASSERT_EQ(f.pla.F.Count(), 1);  // type f: an output 0 adds nothing
    EXPECT_EQ(f.pla.F[0], [&] {
        Set c(ws.g().size);
        // Binary variable v owns part 2v for value 0 and 2v+1 for value 1, with the outputs after
        // them. "1-0 10" thus gives part 1, both parts 2 and 3 for the dash, part 4, and 6 for the
        // first output.
        for (int p : {1, 2, 3, 4, 6})
            c.Insert(p);
        return c;
    }());

    // Under type fr an output 0 puts the term into R. The same input 10 is given with both values,
    // and both cubes are kept: reading does not look for the contradiction.
    test::Read fr = test::ReadText(ws, ".type fr\n.i 2\n.o 1\n10 0\n10 1\n# note\n.junk x\n.e\n");
    ASSERT_EQ(fr.result, 1);
    EXPECT_EQ(fr.pla.F.Count(), 1);
    EXPECT_EQ(fr.pla.R.Count(), 1);
    EXPECT_EQ(out.str(), "# note\n.junk  x\n");  // the keyword, a blank, then the rest of its line

    // The names in .ilb label the parts for value 1. The parts for value 0 get the same name with
    // ".bar" added, which is the order the loop below checks.
    test::Read labels = test::ReadText(ws, ".i 2\n.o 1\n.ilb a b\n.phase 0\n11 1\n.e\n");
    ASSERT_EQ(labels.result, 1);
    const char* want[] = {"a.bar", "a", "b.bar", "b"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(labels.pla.label[static_cast<std::size_t>(i)], want[i]);
    // Negative phase: the function's ON-set is the complement, its OFF-set the term.
    EXPECT_EQ(labels.pla.F.Count(), 2);
    // The term 11 becomes the OFF-set, and its complement, a=0 or b=0, takes two cubes in F.
    EXPECT_EQ(labels.pla.R.Count(), 1);
    // Part 4 is the single output, after the four parts of two binary inputs. Its absence from
    // phase marks the output as negative.
    EXPECT_FALSE(labels.pla.phase->Test(4));
}

}  // namespace
}  // namespace orvex::reducer::pla
