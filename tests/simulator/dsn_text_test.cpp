// The design-source viewer's text: lines split at any line end with no limit on size, and the
// pages its window steps through.
#include <gtest/gtest.h>

#include "simulator/engine/dsn_text.h"

namespace orvex::simulator {
namespace {

TEST(DsnText, LinesEndAtCrLfCrOrLf) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"A\r\nB", {"A", "B"}},
        {"A\r\nB\r\n", {"A", "B", ""}},
        {"\r\nA", {"", "A"}},
        {"A\nB\rC", {"A", "B", "C"}},
        {"", {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DsnText text;
        text.SetText(c.text);
        ASSERT_EQ(text.LineCount(), static_cast<int>(c.lines.size()));
        for (std::size_t n = 0; n < c.lines.size(); ++n)
            EXPECT_EQ(text.Line(static_cast<int>(n) + 1), c.lines[n]);
    }
}

TEST(DsnText, LargeTextsAreIndexedWholeAndLongLinesCut) {
    // Beyond 65535 bytes and 2024 lines, with a line of 300 characters.
    std::string source;
    for (int n = 1; n <= 5000; ++n)
        source += "LINE " + std::to_string(n) + std::string(10, '.') + "\r\n";
    source += std::string(300, 'W');
    ASSERT_GT(source.size(), 65535u);
    DsnText text;
    text.SetText(source);
    ASSERT_EQ(text.LineCount(), 5001);
    EXPECT_EQ(text.Line(4321), "LINE 4321..........");
    EXPECT_EQ(text.Line(5001), std::string(kDsnLineWidth, 'W'));
    EXPECT_EQ(text.Line(5002), "");
    text.Free();
    EXPECT_FALSE(text.Loaded());
    EXPECT_EQ(text.LineCount(), 0);
}

TEST(DsnPage, PagesKeepALineInViewAndStopAtTheEnds) {
    struct Case {
        int windowLines;
        int topAfterDown;  // 30 lines, from line 1
        int topAfterUp;
    };
    // Small windows step past the bottom line, large ones start a line earlier.
    const Case cases[] = {{10, 10, 1}, {4, 5, 1}, {11, 10, 1}, {1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.windowLines);
        DsnPage page;
        page.SetWindowLines(c.windowLines);
        page.Layout(30);
        EXPECT_EQ(page.Top(), 1);
        EXPECT_FALSE(page.PageUp(30));
        ASSERT_TRUE(page.PageDown(30));
        EXPECT_EQ(page.Top(), c.topAfterDown);
        ASSERT_TRUE(page.PageUp(30));
        EXPECT_EQ(page.Top(), c.topAfterUp);
    }
    DsnPage page;
    page.Layout(25);
    int downs = 0;
    while (page.PageDown(25))
        ++downs;
    EXPECT_EQ(page.Bottom(), 25);
    EXPECT_EQ(downs, 2);
    // A closed and opened window shows the same lines.
    const int top = page.Top();
    page.Layout(25);
    EXPECT_EQ(page.Top(), top);

    // A window made larger redraws from the line the last page began with; an upward page that
    // reaches line 1 then leaves the window's first positions empty.
    DsnPage small;
    small.SetWindowLines(4);
    small.Layout(30);
    ASSERT_TRUE(small.PageDown(30));
    small.SetWindowLines(10);
    small.Layout(30);
    EXPECT_EQ(small.Top(), 4);
    EXPECT_EQ(small.Bottom(), 13);
    ASSERT_TRUE(small.PageUp(30));
    EXPECT_EQ(small.Top(), 1);
    EXPECT_EQ(small.Bottom(), 4);
    EXPECT_EQ(small.FirstSlot(), 6);
}

}  // namespace
}  // namespace orvex::simulator
