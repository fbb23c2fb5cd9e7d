// The drawing layer: modes, clipping, line styles, fills, images, and drawn text as scripts find it.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/screen_text.h"
#include "platform/graphics/graphics.h"

namespace orvex::platform {
namespace {

// One emulated session with a drawing layer on top. The session is declared first because graphics
// is built from it, and it is destroyed last. Text and Find hold the lock only for their own
// statement, so they can be called between drawing calls.
struct Fixture {
    std::unique_ptr<Session> session = Session::Create();
    Graphics graphics{*session};
    std::string Text() { return detail::ScreenText(*session->Lock()); }
    std::optional<detail::ScreenPoint> Find(std::string_view text, int nth = 1) {
        return detail::FindTextTarget(*session->Lock(), text, nth);
    }
};

TEST(Graphics, ModesGiveTheirSizeAndColours) {
    struct Case {
        int driver, mode, maxX, maxY, maxColor;
    };
    // The limits are the highest valid values, not counts: 640 by 350 pixels in 16 colours reads
    // as 639, 349 and 15.
    const Case cases[] = {{9, 1, 639, 349, 15}, {3, 1, 639, 349, 15}, {9, 2, 639, 479, 15},
                          {4, 1, 639, 349, 3},  {7, 0, 719, 347, 1},  {9, 0, 639, 199, 15}};
    for (const auto& c : cases) {
        // A fresh session for each pair, so that no mode is set on top of an earlier one.
        Fixture f;
        ASSERT_EQ(f.graphics.Init(c.driver, c.mode), GraphResult::Ok) << c.driver << "/" << c.mode;
        EXPECT_EQ(f.graphics.MaxX(), c.maxX);
        EXPECT_EQ(f.graphics.MaxY(), c.maxY);
        EXPECT_EQ(f.graphics.MaxColor(), c.maxColor);
    }
    Fixture f;
    EXPECT_EQ(f.graphics.Init(9, 7), GraphResult::InvalidMode);
    EXPECT_FALSE(f.graphics.Active());
    ASSERT_EQ(f.graphics.Init(0, 0), GraphResult::Ok);  // the run's adapter is a VGA
    EXPECT_EQ(f.graphics.Driver(), 9);
    EXPECT_EQ(f.graphics.Mode(), 2);
    EXPECT_EQ(f.graphics.SetMode(5), GraphResult::InvalidMode);
    {
        auto access = f.session->Lock();
        access->adapter = static_cast<std::uint8_t>(Adapter::Cga);
    }
    // Detection needs a session whose adapter is changed before Init. The inner scope gives the
    // lock back before Init is called.
    Fixture g;
    {
        auto access = g.session->Lock();
        access->adapter = static_cast<std::uint8_t>(Adapter::Cga);
    }
    EXPECT_EQ(g.graphics.Init(0, 0), GraphResult::NotDetected);
}

TEST(Graphics, BackgroundRecoloursPaperButPixelsStayZero) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    // Only the palette entry behind colour 0 changes. The pixels keep their index, so GetPixel
    // still reports 0 while the third palette value, the blue part, becomes 170.
    f.graphics.SetBkColor(1);
    EXPECT_EQ(f.graphics.GetPixel(10, 10), 0);
    auto access = f.session->Lock();
    EXPECT_EQ(access->graphics.palette[2], 170);  // blue paper
}

TEST(Graphics, ViewportClipsAndOffsetsEverything) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    f.graphics.SetViewport({100, 100, 109, 109}, true);
    f.graphics.SetFillStyle(FillPattern::Solid, 4);
    // Coordinates count from the viewport's corner, so this bar would span 50 to 600 on the screen
    // in both directions; clipping leaves the square from 100 to 109.
    f.graphics.Bar(-50, -50, 500, 500);
    // Back to the whole screen, so that the GetPixel calls below take screen coordinates. The scan
    // runs from 90 to 119, wider than the viewport, so fill that leaked nearby would push the
    // count above 10 * 10 = 100.
    f.graphics.SetViewport({0, 0, 639, 349}, true);
    int inside = 0, outside = 0;
    for (int y = 90; y < 120; ++y)
        for (int x = 90; x < 120; ++x)
            (f.graphics.GetPixel(x, y) == 4 ? inside : outside)++;
    EXPECT_EQ(inside, 100);
    EXPECT_EQ(f.graphics.GetPixel(99, 100), 0);
    EXPECT_EQ(f.graphics.GetPixel(110, 109), 0);
}

TEST(Graphics, LineStylesAndWidths) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    f.graphics.SetColor(15);
    // The pattern is used from its highest bit down, one bit a pixel: 0x18FF is 0001 1000 1111
    // 1111, which gives the row expected below.
    f.graphics.SetLineStyle(LineStyle::User, 0x18FF, 1);
    f.graphics.Line(0, 0, 15, 0);
    std::string row;
    for (int x = 0; x < 16; ++x)
        row += f.graphics.GetPixel(x, 0) ? '#' : '.';
    EXPECT_EQ(row, "...##...########");
    // The zero pattern has no effect here, as only the User style reads it. A width of 3 puts one
    // pixel on each side of the line, so at x = 0 it covers y from 9 to 11.
    f.graphics.SetLineStyle(LineStyle::Solid, 0, 3);
    f.graphics.Line(0, 10, 20, 12);
    EXPECT_EQ(f.graphics.GetPixel(0, 9), 15);
    EXPECT_EQ(f.graphics.GetPixel(0, 11), 15);
    EXPECT_EQ(f.graphics.GetPixel(0, 13), 0);
    f.graphics.SetLineStyle(LineStyle::Solid, 0, 1);
    f.graphics.MoveTo(50, 50);
    f.graphics.LineRel(10, 0);
    f.graphics.LineRel(0, 10);
    EXPECT_EQ(f.graphics.GetX(), 60);
    EXPECT_EQ(f.graphics.GetY(), 60);
    EXPECT_EQ(f.graphics.GetPixel(60, 55), 15);
}

TEST(Graphics, ShapesFillInsideTheirOutline) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    f.graphics.SetColor(14);
    f.graphics.Rectangle(10, 10, 50, 40);
    f.graphics.SetFillStyle(FillPattern::Solid, 2);
    // The last argument is the border colour: the fill spreads from (30, 20) until it meets 14.
    // The corners at (11, 11) and (49, 39) show that it reaches right up to the outline, and (51,
    // 20) that it does not get out.
    f.graphics.FloodFill(30, 20, 14);
    EXPECT_EQ(f.graphics.GetPixel(11, 11), 2);
    EXPECT_EQ(f.graphics.GetPixel(49, 39), 2);
    EXPECT_EQ(f.graphics.GetPixel(10, 10), 14);
    EXPECT_EQ(f.graphics.GetPixel(51, 20), 0);

    f.graphics.SetColor(15);
    // Filled shapes take the inside from the fill style, still solid 2, and the outline from the
    // current colour, 15.
    f.graphics.FillCircle(100, 100, 3);
    EXPECT_EQ(f.graphics.GetPixel(100, 100), 2);
    EXPECT_EQ(f.graphics.GetPixel(103, 100), 15);
    EXPECT_EQ(f.graphics.GetPixel(105, 100), 0);

    const Point triangle[] = {{200, 100}, {220, 110}, {200, 120}};
    f.graphics.FillPoly(triangle);
    EXPECT_EQ(f.graphics.GetPixel(205, 110), 2);
    EXPECT_EQ(f.graphics.GetPixel(225, 110), 0);

    // Angles run counterclockwise from the right while y grows downwards, so 0 degrees is (300 +
    // 9, 100) and 90 degrees is (300, 100 - 9).
    f.graphics.Arc(300, 100, 0, 90, 9);
    auto arc = f.graphics.LastArc();
    EXPECT_EQ(arc.xStart, 309);
    EXPECT_EQ(arc.yStart, 100);
    EXPECT_EQ(arc.xEnd, 300);
    EXPECT_EQ(arc.yEnd, 91);
    EXPECT_EQ(f.graphics.GetPixel(309, 100), 15);
    EXPECT_EQ(f.graphics.GetPixel(291, 100), 0);  // the left half is not part of the arc
}

TEST(Graphics, ImagesComeBackExactlyAndClipAtTheEdge) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    for (int i = 0; i < 40; ++i) {
        f.graphics.SetColor(i % 16);
        f.graphics.Line(600 + i, 300, 639, 349 - i);
    }
    auto before = f.graphics.GetImage(0, 0, 639, 349);
    // Only the part on the screen is kept: 640 - 590 = 50 columns and 350 - 320 = 30 rows.
    auto corner = f.graphics.GetImage(590, 320, 700, 400);  // leaves the screen
    EXPECT_EQ(corner.width, 50);
    EXPECT_EQ(corner.height, 30);
    f.graphics.SetFillStyle(FillPattern::Solid, 5);
    f.graphics.Bar(590, 320, 700, 400);
    // No position is passed: the image goes back to where it was taken. The bar above was clipped
    // to the same area, so the whole screen must equal the first copy.
    f.graphics.PutImage(corner);
    EXPECT_EQ(f.graphics.GetImage(0, 0, 639, 349), before);
}

TEST(Graphics, DrawnTextIsFoundUntilPaintedOverAndAgainWhenRestored) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    f.graphics.SetColor(15);
    f.graphics.OutTextXY(32, 1, "F");
    f.graphics.SetColor(7);
    f.graphics.OutTextXY(40, 1, "ile");  // one title, drawn in two colours
    f.graphics.OutTextXY(240, 1, "Operation");
    // Cells are 8 pixels wide, so x = 32 is column 4 and x = 240 is column 30: 4 blanks, 4 letters
    // and 22 blanks lead up to "Operation".
    EXPECT_EQ(f.Text(), "    File" + std::string(22, ' ') + "Operation\n");
    auto point = f.Find("File");
    ASSERT_TRUE(point.has_value());
    // The target is the middle of a letter's cell, not of the word: the second letter of "File"
    // starts at 32 + 8, and 4 more is its centre.
    EXPECT_EQ(point->x, 32 + 8 + 4);
    EXPECT_EQ(point->y, 1 + 4);

    // Covers "File", at x from 32 to 63, but not "Operation". The copy carries the text record
    // along with the pixels, which is why PutImage makes the word findable again.
    auto under = f.graphics.GetImage(20, 0, 120, 20);
    f.graphics.SetFillStyle(FillPattern::Solid, 1);
    f.graphics.Bar(20, 0, 120, 20);
    EXPECT_FALSE(f.Find("File").has_value());
    EXPECT_TRUE(f.Find("Operation").has_value());
    f.graphics.PutImage(under);
    EXPECT_TRUE(f.Find("File").has_value());

    // Painted over by a pattern of the text's own colour, where its ink happens to fall on that colour,
    // the text is still gone.
    f.graphics.SetFillStyle(FillPattern::Hatch, 15);
    // Exactly the 8 by 8 cell of the "F", so the next letter at x = 40 is untouched.
    f.graphics.Bar(32, 1, 39, 8);
    EXPECT_FALSE(f.Find("File").has_value());
    EXPECT_TRUE(f.Find("ile").has_value());  // what was not painted over still reads
    f.graphics.PutImage(under);

    // Overdrawn in the paper colour, text is gone.
    f.graphics.SetColor(0);
    f.graphics.OutTextXY(240, 1, "Operation");
    EXPECT_FALSE(f.Find("Operation").has_value());

    f.graphics.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    f.graphics.SetColor(14);
    f.graphics.OutTextXY(320, 100, "KRB ORVEX \x13");
    EXPECT_NE(f.Text().find("KRB ORVEX \x13"), std::string::npos);
    f.graphics.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    f.graphics.MoveTo(8, 200);
    f.graphics.OutText("ab");
    f.graphics.OutText("cd");
    // Each OutText moves the pen by the width it drew: 8 + 4 * 8 = 40. The two pieces touch, so
    // they read as one word.
    EXPECT_EQ(f.graphics.GetX(), 40);
    EXPECT_TRUE(f.Find("abcd").has_value());
    f.graphics.Close();
    EXPECT_FALSE(f.Find("abcd").has_value());  // the text screen is shown again
}

TEST(Graphics, ConsoleOutputShowsDuringGraphicsAndScrollsAtTheFoot) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    f.graphics.SetColor(3);
    f.graphics.ConsoleWrite("***** ERROR! COM2 not found\r\n");
    EXPECT_NE(f.Text().find("***** ERROR! COM2 not found"), std::string::npos);
    EXPECT_EQ(f.graphics.Color(), 3);
    for (int i = 1; i <= 42; ++i)
        f.graphics.ConsoleWrite("\r\nline " + std::to_string(i));
    // 43 rows of 8 pixels: the first line has scrolled up and away, the others read on.
    EXPECT_EQ(f.Text().find("ERROR!"), std::string::npos);
    EXPECT_NE(f.Text().find("line 1\n"), std::string::npos);
    EXPECT_NE(f.Text().find("line 42"), std::string::npos);
    // Console text is drawn in 15 although the drawing colour is 3, and it leaves that colour as
    // it was.
    EXPECT_EQ(f.graphics.GetPixel(3, 42 * 8 + 1), 15);  // the "l" of "line 42" on the last row
}

TEST(Graphics, FacesAdvanceAndFitTheirCells) {
    Fixture f;
    ASSERT_EQ(f.graphics.Init(9, 1), GraphResult::Ok);
    struct Case {
        Face face;
        int advance, height, maxInk;
    };
    // In the Small face ink may reach 7 pixels though the advance is 6, so a letter can run one
    // pixel into the next cell. The other two faces must stay within their advance.
    const Case cases[] = {{Face::Ui, 8, 8, 8}, {Face::Small, 6, 8, 7}, {Face::Tiny, 4, 6, 4}};
    for (const auto& c : cases) {
        f.graphics.SetTextStyle(c.face);
        EXPECT_EQ(f.graphics.TextWidth("MMM"), 3 * c.advance);
        EXPECT_EQ(f.graphics.TextHeight("M"), c.height);
        for (int code = 0; code < 256; ++code) {
            if (code == 19) continue;  // the trademark sign is wider than a letter
            auto rows = Glyph(c.face, static_cast<unsigned char>(code));
            ASSERT_LE(static_cast<int>(rows.size()), c.height);
            for (const char* row : rows)
                ASSERT_LE(static_cast<int>(std::strlen(row)) + Metrics(c.face).inset, c.maxInk) << code;
        }
    }
}

}  // namespace
}  // namespace orvex::platform
