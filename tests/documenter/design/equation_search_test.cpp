// The equation search: whole words only, comments excluded, and the lines an equation spans.
#include "documenter/design/equation_search.h"

#include <gtest/gtest.h>

namespace orvex::documenter {
namespace {

DesignModel Text(std::vector<std::string> lines) {
    DesignModel model = InitDesignModel(1);
    model.text = std::move(lines);
    model.equationsStart = 0;
    model.textEnd = static_cast<int>(model.text.size()) - 1;
    return model;
}

TEST(EquationSearch, WholeWordsOutsideComments) {
    const DesignModel m = Text({"EQUATIONS", "A10 = B;", "\" A1 in a comment", "X = a1 & B;", "A1 = B;"});
    const std::optional<TextPosition> found = FindEquation(m, "A1");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->line, 3);
    EXPECT_EQ(EquationOf(m, "A1"), (std::vector<std::string>{"A1 = B;"}));
    EXPECT_FALSE(EquationOf(m, "Z"));
    DesignModel none = m;
    none.equationsStart = -1;
    EXPECT_FALSE(FindEquation(none, "A1"));
}

TEST(EquationSearch, EquationExtent) {
    const DesignModel two = Text({"Q = A", "# B;", "R = C;"});
    EXPECT_EQ(CountEquationLines(two, 0).following, 1);
    EXPECT_EQ(CountEquationLines(two, 0).end, EquationEnd::kSemicolon);
    const DesignModel next = Text({"Q = A", "R = B;"});
    EXPECT_EQ(CountEquationLines(next, 0).following, 0);
    EXPECT_EQ(CountEquationLines(next, 0).end, EquationEnd::kNewEquation);
    const DesignModel open = Text({"EQUATIONS", "Q.D = A", "  # B", "  # C", "TEST_VECTORS"});
    // No semicolon closes this equation, so the TEST_VECTORS line at textEnd does, and it is not
    // included.
    EXPECT_EQ(EquationOf(open, "Q.D"), (std::vector<std::string>{"Q.D = A", "  # B", "  # C"}));
}

}  // namespace
}  // namespace orvex::documenter
