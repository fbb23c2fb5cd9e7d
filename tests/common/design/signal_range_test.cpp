// Signal ranges: the members in the written direction, the index from all digits of a name, and
// stems that differ giving no range at all.
#include "common/design/signal_range.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/design/design_templates.h"

namespace orvex::common {
namespace {

std::vector<std::string> Members(const SignalRange& range) {
    std::vector<std::string> names;
    for (long k = 0; k < range.Count(); ++k)
        names.push_back(range.Member(k));
    return names;
}

TEST(SignalRange, MembersInTheWrittenDirection) {
    struct Case {
        std::string_view first, last;
        std::vector<std::string> members;
    };
    const Case cases[] = {
        {"Q3", "Q0", {"Q3", "Q2", "Q1", "Q0"}},
        {"Q0", "Q3", {"Q0", "Q1", "Q2", "Q3"}},
        {"D9", "D11", {"D9", "D10", "D11"}},
        {"Q05", "Q07", {"Q5", "Q6", "Q7"}},          // leading zeros do not survive the index
        {"A1B2", "A1B0", {"AB12", "AB11", "AB10"}},  // every digit of the name makes the index
        {"CLK", "CLK", {"CLK0"}},                    // no digits: index 0
        {"X7", "X7", {"X7"}},
    };
    for (const Case& c : cases) {
        const auto range = SignalRange::Of(c.first, c.last);
        ASSERT_TRUE(range) << c.first << ".." << c.last;
        EXPECT_EQ(Members(*range), c.members) << c.first << ".." << c.last;
    }
}

TEST(SignalRange, DifferentStemsGiveNoRange) {
    for (const auto& [first, last] : {std::pair{"Q3", "R0"}, std::pair{"Q3", "QA0"}, std::pair{"Q1", "1"}})
        EXPECT_FALSE(SignalRange::Of(first, last)) << first << ".." << last;
}

TEST(DesignTemplates, ExactNamesOnly) {
    EXPECT_EQ(kDesignTemplates.size(), 13u);
    for (const std::string_view name : kDesignTemplates)
        EXPECT_TRUE(IsDesignTemplate(name)) << name;
    for (const std::string_view name : {"anew5312.dsn", "ANEW5312.JED", "ANEW5312", "COUNTER.DSN", ""})
        EXPECT_FALSE(IsDesignTemplate(name)) << name;
}

}  // namespace
}  // namespace orvex::common
