// The one case rule: the 52 ASCII letters change case, no other byte does, and a comparison that
// ignores case is one of upper-cased texts.
#include "platform/core/ascii.h"

#include <gtest/gtest.h>

#include <string>

namespace orvex::platform {
namespace {

TEST(Ascii, OnlyTheAsciiLettersHaveACase) {
    const std::string upper = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", lower = "abcdefghijklmnopqrstuvwxyz";
    for (int code = 0; code < 256; ++code) {
        const char c = static_cast<char>(code);
        const std::size_t u = upper.find(c), l = lower.find(c);
        EXPECT_EQ(UpperAscii(c), l != std::string::npos ? upper[l] : c) << code;
        EXPECT_EQ(LowerAscii(c), u != std::string::npos ? lower[u] : c) << code;
    }
    // Code page 437 letters (an e acute, an umlaut a) and the bytes beside the letters stay.
    EXPECT_EQ(UpperAscii("vx5312.dsn \x82\x84@[`{"), "VX5312.DSN \x82\x84@[`{");
    EXPECT_EQ(LowerAscii("TERV26MX12L \x90\x8E"), "terv26mx12l \x90\x8E");
}

TEST(Ascii, SameIgnoringCase) {
    struct Case {
        std::string_view a, b;
        bool same;
    };
    constexpr Case kCases[] = {
        {"TEST_VECTORS", "test_Vectors", true},
        {"", "", true},
        {"END", "ENDS", false},
        {"ctrl-", "Ctrl-", true},
        {"a\x82", "A\x82", true},
        {"\x82", "\x90", false},
        {"@", "`", false},
        {"[", "{", false},
        {"Z", "z", true},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(SameIgnoringCase(c.a, c.b), UpperAscii(c.a) == UpperAscii(c.b)) << c.a;
    }
    static_assert(SameIgnoringCase("Dir", "DIR") && !SameIgnoringCase("Dir", "DIRS"));
}

}  // namespace
}  // namespace orvex::platform
