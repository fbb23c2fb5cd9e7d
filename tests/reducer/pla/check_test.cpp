// Maps, equivalent outputs, consistency and the comparison of two PLAs, on small texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "evaluator.h"
#include "reducer/pla/check.h"

namespace orvex::reducer::pla {
namespace {

using test::Fixture;

// Moves on by one character after each hit, so overlapping matches count too: "aa" occurs twice in
// "aaa".
int Count(const std::string& text, const std::string& what) {
    int n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}

TEST(Maps, FourInputsFillOneQuarterOfABlock) {
    Fixture x;
    test::Read r = test::ReadText(x.ws, ".i 4\n.o 2\n1--- 10\n--11 01\n.e\n");
    ASSERT_EQ(r.result, 1);
    // Drops whatever the reading printed, so that the comparison sees the map alone.
    x.out.str("");
    map(x.ws, r.pla.F);
    // Columns run over inputs 0 and 1 in Gray order, rows over inputs 2 and 3.
    const std::string gap(8, ' ');
    // Input 0 changes first along a row, giving the columns 00, 10, 11, 01 for inputs 0 and 1. The
    // term 1--- therefore fills the two middle columns. The term --11 fills the third row, where
    // inputs 2 and 3 are both 1.
    EXPECT_EQ(x.out.str(), "\n\nOutput space # 0\n" + std::string(".11.") + gap + "\n" + ".11." + gap + "\n" +
                               ".11." + gap + "\n" + ".11." + gap + "\n" + "\n\nOutput space # 1\n" + "...." +
                               gap + "\n" + "...." + gap + "\n" + "1111" + gap + "\n" + "...." + gap + "\n");
}

// Checks totals instead of the full picture: 1024 points in 64 rows make 16 points a row.
TEST(Maps, TenInputsGiveFourBlocks) {
    Fixture x;
    test::Read r = test::ReadText(x.ws, ".i 10\n.o 1\n1--------1 1\n.e\n");
    ASSERT_EQ(r.result, 1);
    x.out.str("");
    map(x.ws, r.pla.F);
    std::istringstream lines(x.out.str());
    int rows = 0, ones = 0;
    for (std::string line; std::getline(lines, line);) {
        // Map rows start with a point or a 1. Blank lines and the heading, which starts with O,
        // are passed over.
        if (!line.empty() && (line[0] == '.' || line[0] == '1')) ++rows;
        // Counts over the heading as well, which works because the one output space is numbered 0
        // and adds no 1.
        ones += static_cast<int>(std::count(line.begin(), line.end(), '1'));
    }
    EXPECT_EQ(rows, 64);
    EXPECT_EQ(ones, 256);  // inputs 0 and 9 both 1: a quarter of 1024
    EXPECT_EQ(Count(x.out.str(), "Output space"), 1);
}

TEST(Equivalence, PlainPairsAndComplements) {
    Fixture x;
    // The last argument asks for the OFF-set. Outputs x and y are both a&b, while z is !a or a&!b,
    // which is the complement of a&b, so all three pairs are reported.
    test::Read r = test::ReadText(x.ws, ".i 2\n.o 3\n.ilb a b\n.ob x y z\n11 110\n0- 001\n10 001\n.e\n",
                                  kOnSet, false, true);
    ASSERT_EQ(r.result, 1);
    x.out.str("");
    find_equiv_outputs(x.ws, r.pla);
    EXPECT_EQ(x.out.str(),
              "# Outputs 0 and 1 (x and y) are equivalent\n"
              "# Outputs 0 and NOT 2 (x and z) are equivalent\n"
              "# Outputs 1 and NOT 2 (y and z) are equivalent\n");

    Fixture y;
    // The outputs are a&b and b. They differ at a=0, b=1 and agree at a=1, b=1, so neither
    // equality nor complement holds.
    test::Read none = test::ReadText(y.ws, ".i 2\n.o 2\n11 10\n-1 01\n.e\n", kOnSet, false, true);
    ASSERT_EQ(none.result, 1);
    y.out.str("");
    find_equiv_outputs(y.ws, none.pla);
    EXPECT_EQ(y.out.str(), "# No outputs are equivalent\n");
}

TEST(Consistency, OverlapsAndGapsAreNamed) {
    Fixture x;
    // Input 11 is ON and also lies in the don't-care term 1-, which gives the overlap. Input 01 is
    // in no term, which gives the gap.
    test::Read r = test::ReadText(x.ws, ".type fdr\n.i 2\n.o 1\n11 1\n1- 2\n00 0\n.e\n");
    ASSERT_EQ(r.result, 1);
    x.out.str("");
    // True means that a problem was found, here an overlap and a gap. The second text has neither
    // and returns false.
    EXPECT_TRUE(check_consistency(x.ws, r.pla));
    EXPECT_EQ(x.out.str(),
              "Some minterm(s) belong to both the ON-SET and DC-SET !\n"
              "ON-SET and OFF-SET are disjoint\n"
              "DC-SET and OFF-SET are disjoint\n"
              "There are minterms left unspecified !\n");

    Fixture y;
    test::Read full = test::ReadText(y.ws, ".type fr\n.i 1\n.o 1\n1 1\n0 0\n.e\n");
    ASSERT_EQ(full.result, 1);
    y.out.str("");
    EXPECT_FALSE(check_consistency(y.ws, full.pla));
    EXPECT_EQ(
        y.out.str(),
        "ON-SET and DC-SET are disjoint\nON-SET and OFF-SET are disjoint\nDC-SET and OFF-SET are disjoint\n"
        "Union of ON-SET, OFF-SET and DC-SET is the universe\n");
}

TEST(PlaVerify, ColumnsByNameAndSizes) {
    Fixture x;
    test::Read one = test::ReadText(x.ws, ".i 2\n.o 1\n.ilb a b\n.ob f\n10 1\n.e\n");
    test::Read two = test::ReadText(x.ws, ".i 2\n.o 1\n.ilb b a\n.ob f\n01 1\n.e\n");
    ASSERT_EQ(one.result, 1);
    ASSERT_EQ(two.result, 1);
    // PLA_verify reorders the columns of its first argument in place, so it gets a copy and
    // one.pla stays usable for the second comparison.
    Pla first = one.pla;
    // False means equal. Both texts say a=1, b=0, written as 10 in the order a b and as 01 in the
    // order b a.
    EXPECT_FALSE(PLA_verify(x.ws, first, two.pla));
    // Label 1 is the name of the first input. It was "a" before the call and now follows the order
    // of the second PLA.
    EXPECT_EQ(first.label[1], "b");

    test::Read other = test::ReadText(x.ws, ".i 2\n.o 1\n.ilb b a\n.ob f\n10 1\n.e\n");
    first = one.pla;
    // With the columns b a, the term 10 means b=1, a=0, a different function from the first.
    EXPECT_TRUE(PLA_verify(x.ws, first, other.pla));

    // A column beyond the other PLA's would vanish in the permutation: the sizes differ first.
    Fixture y;
    test::Read wide = test::ReadText(y.ws, ".i 3\n.o 1\n.ilb a b c\n.ob f\n1-1 1\n.e\n");
    test::Read narrow = test::ReadText(y.ws, ".i 2\n.o 1\n.ilb a b\n.ob f\n1- 1\n.e\n");
    EXPECT_TRUE(PLA_verify(y.ws, wide.pla, narrow.pla));
    EXPECT_EQ(y.err.str(), "PLA_verify: PLA's are not the same size\n");

    Fixture z;
    test::Read bare = test::ReadText(z.ws, ".i 1\n.o 1\n1 1\n.e\n");
    Pla copy = bare.pla;
    // The two PLAs are identical, yet the result is true: without names the columns cannot be
    // matched, and that counts as a failure.
    EXPECT_TRUE(PLA_verify(z.ws, copy, bare.pla));
    EXPECT_EQ(z.err.str(), "Warning: cannot permute columns without names\n");
}

}  // namespace
}  // namespace orvex::reducer::pla
