// The picture of the screen: fonts made at build time, text cells with colours, blink and both
// cursors, the frame buffer through its palette, PNG shots read back, and the window's scaling.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/display/display.h"
#include "platform/display/font.h"
#include "platform/display/render.h"
#include "platform/display/square_wave.h"
#include "png_reader.h"
#include "support/support.h"

namespace orvex::platform {
namespace {

// Gives a grey-on-black text screen with the mouse hidden. A show count of -1 hides the mouse and
// 0 shows it, so tests that don't care about the pointer get no stray inverted cell.
ScreenSnapshot BlankText(int rows = 25) {
    ScreenSnapshot snapshot;
    snapshot.text.rows = static_cast<std::uint8_t>(rows);
    for (auto& cell : snapshot.text.cells)
        cell = {' ', 0x07};
    snapshot.mouse.showCount = -1;
    return snapshot;
}

// Column and row count from 0 here and aren't checked. With 80 columns, column 3 of row 2 is cell
// 163.
void Put(ScreenSnapshot& snapshot, int column, int row, unsigned char c, std::uint8_t attribute) {
    snapshot.text.cells[static_cast<std::size_t>(row * detail::kTextColumns + column)] = {c, attribute};
}

// The cell's pixels as 1 (ink) and 0 (paper), one byte a row as the font stores it.
std::vector<std::uint8_t> CellBits(const ScreenImage& image, int column, int row, int height,
                                   std::uint32_t ink) {
    // The leftmost pixel goes into bit 7, as in the font. Every colour other than the ink counts
    // as 0, so a wrong paper colour isn't noticed here and a test must check it separately.
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < height; ++y) {
        std::uint8_t bits = 0;
        for (int x = 0; x < 8; ++x)
            if (image.At(column * 8 + x, row * height + y) == ink)
                bits |= static_cast<std::uint8_t>(0x80 >> x);
        rows.push_back(bits);
    }
    return rows;
}

// Checks both fonts, the 16-line one for 25 rows and the 8-line one for 50 rows, against the same
// rules, so that frames join up in either.
TEST(Fonts, EveryCodeHasItsOwnGlyphAndLineGlyphsMeetTheirNeighbours) {
    for (int rows : {25, 50}) {
        const TextFont& font = FontForRows(rows);
        EXPECT_EQ(font.height, rows == 25 ? 16 : 8);
        // A set keeps equal glyphs once. Of 256 codes the three blank ones count as a single
        // glyph, which leaves 254.
        std::set<std::vector<std::uint8_t>> distinct;
        for (int code = 0; code < 256; ++code) {
            // The glyphs lie one after another in a single array with one byte a line. In the
            // 16-line font, code 0x41 takes bytes 1040 to 1055.
            std::vector<std::uint8_t> glyph(font.glyphs.begin() + code * font.height,
                                            font.glyphs.begin() + (code + 1) * font.height);
            distinct.insert(glyph);
        }
        // Only 00h, 20h and FFh are blank alike.
        EXPECT_EQ(distinct.size(), 254u) << rows;
        for (int y = 0; y < font.height; ++y) {
            EXPECT_EQ(font.Row(0xDB, y), 0xFF);  // full block
            EXPECT_EQ(font.Row(0x00, y), 0x00);
            // Vertical lines run through every row, in the same columns for single and double.
            EXPECT_NE(font.Row(0xB3, y), 0);
            // Comparing every line with the first one proves the columns are the same all the way
            // down, which a plain non-zero test would not.
            EXPECT_EQ(font.Row(0xB3, y), font.Row(0xB3, 0));
            EXPECT_EQ(font.Row(0xBA, y), font.Row(0xBA, 0));
        }
        // Horizontal lines reach both edges of the cell, so that a frame has no gaps.
        for (unsigned char c : {0xC4, 0xCD}) {
            // One line of the glyph filled from edge to edge is enough; which line it is may
            // differ between the fonts.
            bool spans = false;
            for (int y = 0; y < font.height; ++y)
                spans = spans || font.Row(c, y) == 0xFF;
            EXPECT_TRUE(spans) << std::hex << int{c};
        }
        // The corner of a double frame joins the double line beside it.
        const int y = [&] {
            // Finds the first full line of the double horizontal glyph. The 0 after the loop is
            // reached only if there is none, and then the check above has already failed.
            for (int r = 0; r < font.height; ++r)
                if (font.Row(0xCD, r) == 0xFF) return r;
            return 0;
        }();
        // Bit 0 is the rightmost pixel and bit 7 the leftmost, so these are the sides where the
        // corners meet the line.
        EXPECT_EQ(font.Row(0xC9, y) & 0x01, 1) << "top-left corner reaches its right edge";
        EXPECT_EQ(font.Row(0xBB, y) & 0x80, 0x80) << "top-right corner reaches its left edge";
    }
}

// Uses two neighbouring cells with different colours, so that a mistake in either half of the
// attribute or in the cell's position shows up.
TEST(Render, TextCellsShowTheFontInTheAttributesColours) {
    ScreenSnapshot snapshot = BlankText();
    Put(snapshot, 3, 2, 'A', 0x1E);   // yellow on blue
    Put(snapshot, 4, 2, 0xC9, 0x4F);  // white on red
    ScreenImage image;
    RenderScreen(snapshot, {}, image);
    // 80 cells of 8 pixels make 640, and 25 rows of 16 make 400.
    ASSERT_EQ(image.width, 640);
    ASSERT_EQ(image.height, 400);
    const TextFont& font = FontForRows(25);
    for (auto [column, c, ink, paper] :
         {std::tuple{3, 'A', 0xFFFF55u, 0x0000AAu}, std::tuple{4, '\xC9', 0xFFFFFFu, 0xAA0000u}}) {
        auto bits = CellBits(image, column, 2, 16, ink);
        for (int y = 0; y < 16; ++y) {
            // The character may be negative as a plain char, as 0xC9 is where char is signed, so
            // it is cast before it picks a glyph.
            EXPECT_EQ(bits[static_cast<std::size_t>(y)], font.Row(static_cast<unsigned char>(c), y))
                << column << " " << y;
            // The bits above only tell ink from everything else. This makes sure that the
            // remaining pixels have the paper's colour and no other.
            for (int x = 0; x < 8; ++x) {
                std::uint32_t pixel = image.At(column * 8 + x, 2 * 16 + y);
                EXPECT_TRUE(pixel == ink || pixel == paper);
            }
        }
    }
    // 43 and 50 rows use the short font on the same width.
    RenderScreen(BlankText(43), {}, image);
    EXPECT_EQ(image.height, 43 * 8);
    RenderScreen(BlankText(50), {}, image);
    // 50 rows of 8 pixels give the same height as 25 rows of 16.
    EXPECT_EQ(image.height, 400);
}

// Draws one snapshot with both option flags on and again with both off, then puts the mouse on a
// blank cell, where the paper colour shows what the pointer did.
TEST(Render, BlinkCursorAndMouseCursor) {
    ScreenSnapshot snapshot = BlankText();
    Put(snapshot, 0, 0, 'X', 0x8F);  // blinking white on black
    snapshot.text.cursorVisible = 1;
    // The cursor's position counts from 0, so this is the cell that CellBits reads at column 5,
    // row 1.
    snapshot.text.cursorX = 5;
    snapshot.text.cursorY = 1;
    ScreenImage shown, hidden;
    RenderScreen(snapshot, {true, true}, shown);
    RenderScreen(snapshot, {false, false}, hidden);
    EXPECT_NE(CellBits(shown, 0, 0, 16, 0xFFFFFF), std::vector<std::uint8_t>(16, 0));
    EXPECT_EQ(CellBits(hidden, 0, 0, 16, 0xFFFFFF), std::vector<std::uint8_t>(16, 0));
    // The cursor is the cell's last two lines in its ink.
    auto cursor = CellBits(shown, 5, 1, 16, 0xAAAAAA);
    EXPECT_EQ(cursor[14], 0xFF);
    EXPECT_EQ(cursor[15], 0xFF);
    // The line above the cursor must stay empty, which shows that the cursor is no taller than two
    // lines.
    EXPECT_EQ(cursor[13], 0x00);
    EXPECT_EQ(CellBits(hidden, 5, 1, 16, 0xAAAAAA)[15], 0x00);
    EXPECT_TRUE(HasBlink(snapshot));

    // The mouse's default text cursor inverts the colours of its cell, shown or not by the count.
    Put(snapshot, 10, 3, ' ', 0x1F);
    snapshot.mouse.present = 1;
    // The offsets 3 and 7 put the pointer inside the cell and not on its corner, so the position
    // has to be rounded down to column 10, row 3.
    snapshot.mouse.x = 10 * 8 + 3;
    snapshot.mouse.y = 3 * 8 + 7;
    snapshot.mouse.showCount = -1;
    RenderScreen(snapshot, {}, shown);
    // Pixel (80, 48) is the top left of column 10, row 3. The cell holds a space, so its paper
    // shows: still blue while the count is -1.
    EXPECT_EQ(shown.At(80, 48), 0x0000AAu);
    snapshot.mouse.showCount = 0;
    RenderScreen(snapshot, {}, shown);
    EXPECT_EQ(shown.At(80, 48), TextColour(6));
    // The default cursor flips the low seven bits and leaves blink alone: 0x1F becomes 0x60, which
    // is black on colour 6.
    EXPECT_EQ(ShownCell(snapshot, 10, 3).attribute, 0x60);
    // A program's own masks: keep the character, make the cell red on white.
    snapshot.mouse.textCursorSoftware = 1;
    // The screen mask is applied with AND, then the cursor mask with XOR, to the attribute and
    // character as one word: 0x1F20 AND 0x00FF is 0x0020, and XOR 0x7400 makes it 0x7420.
    snapshot.mouse.textScreenMask = 0x00FF;
    snapshot.mouse.textCursorMask = 0x7400;
    EXPECT_EQ(ShownCell(snapshot, 10, 3).attribute, 0x74);
    EXPECT_EQ(ShownCell(snapshot, 10, 3).character, ' ');
}

// On a monochrome screen most colours mean nothing. 0x1E is neither reverse nor underline, so its
// blue background is lost and only its bright bit counts, which gives 15 on 0.
TEST(Render, MonochromeKnowsNormalBrightUnderlineAndReverse) {
    struct Case {
        std::uint8_t attribute;
        int foreground, background;
        bool underline;
    };
    for (const Case& c : {Case{0x07, 7, 0, false}, Case{0x0F, 15, 0, false}, Case{0x01, 7, 0, true},
                          Case{0x70, 0, 7, false}, Case{0x00, 0, 0, false}, Case{0x1E, 15, 0, false}}) {
        CellLook look = LookOf(c.attribute, true);
        EXPECT_EQ(look.foreground, c.foreground) << int{c.attribute};
        EXPECT_EQ(look.background, c.background) << int{c.attribute};
        EXPECT_EQ(look.underline, c.underline) << int{c.attribute};
    }
    // In colour, 0x9E splits into the blink bit, background 1 and foreground 14.
    EXPECT_EQ(LookOf(0x9E, false).foreground, 14);
    EXPECT_EQ(LookOf(0x9E, false).background, 1);
    EXPECT_TRUE(LookOf(0x9E, false).blink);
}

// The picture is 16 upright bands, 45 pixels wide, one for each colour index, so the index
// expected at any pixel is x / 45. It is drawn with the default colours first and then with a
// palette of its own.
TEST(Render, GraphicsShowTheFrameBufferThroughItsPaletteWithTheArrow) {
    ScreenSnapshot snapshot = BlankText();
    auto& graphics = snapshot.graphics;
    graphics.active = 1;
    graphics.width = 720;
    graphics.height = 480;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 720; ++x)
            graphics.pixels[static_cast<std::size_t>(y * detail::kFrameWidth + x)] =
                static_cast<std::uint8_t>((x / 45) & 15);
    ScreenImage image;
    RenderScreen(snapshot, {}, image);  // a palette never set: the PC's colours
    ASSERT_EQ(image.width, 720);
    ASSERT_EQ(image.height, 480);
    EXPECT_EQ(image.At(45 * 4, 10), TextColour(4));
    // The palette holds red, green and blue bytes for each index. Red rises and blue falls with
    // the index, so each entry is different and swapped channels would be noticed.
    for (std::size_t i = 0; i < 16; ++i) {
        graphics.palette[3 * i] = static_cast<std::uint8_t>(i * 16);
        graphics.palette[3 * i + 1] = 1;
        graphics.palette[3 * i + 2] = static_cast<std::uint8_t>(255 - i);
    }
    snapshot.mouse.present = 1;
    snapshot.mouse.showCount = 0;
    snapshot.mouse.x = 100;
    snapshot.mouse.y = 200;
    RenderScreen(snapshot, {}, image);
    // Pixels are packed as red, green, blue from the high byte down: index 3 gives red 48, green
    // 1, blue 252.
    EXPECT_EQ(image.At(45 * 3 + 1, 10), (3u * 16 << 16) | (1 << 8) | (255 - 3));
    // The arrow's tip is black-edged: its outline is colour 0 and its inside the inverse.
    EXPECT_EQ(image.At(100, 200), (0u << 16) | (1 << 8) | 255);        // outline: index 0
    // All three points lie over band 2, so the outline and the inside can't be mistaken for the
    // picture beneath the arrow.
    EXPECT_EQ(image.At(101, 202), (15u * 16 << 16) | (1 << 8) | 240);  // inside: index 15
    EXPECT_EQ(image.At(130, 230), (2u * 16 << 16) | (1 << 8) | 253);   // outside the arrow
    // In graphics a mouse unit is one pixel, so the point comes back unchanged.
    EXPECT_EQ(MouseUnitsAt(snapshot, 300, 301).x, 300);
    EXPECT_EQ(MouseUnitsAt(snapshot, 300, 301).y, 301);
    EXPECT_FALSE(HasBlink(snapshot));
}

// Checks the way back from picture pixels to mouse units. Across, both are eight to a cell. Down,
// 16-pixel cells halve the value, so y = 40 is the middle of row 2: 2 * 8 + 4 = 20.
TEST(Render, MouseUnitsAreEightAPictureCell) {
    ScreenSnapshot snapshot = BlankText();
    EXPECT_EQ(MouseUnitsAt(snapshot, 83, 40).x, 83);
    EXPECT_EQ(MouseUnitsAt(snapshot, 83, 40).y, 20);  // row 2 of 16-pixel cells
    // With 50 rows a cell is 8 pixels high and y needs no scaling.
    snapshot.text.rows = 50;
    EXPECT_EQ(MouseUnitsAt(snapshot, 83, 40).y, 40);
}

// The largest whole multiple that fits both ways is used, and the rest is split evenly. For 1300
// by 900 the factor is 2, with margins of 20 / 2 = 10 and 100 / 2 = 50. Halves round down: 1919
// leaves 639 across, so x is 319. When not even one multiple fits, 500 across gives a height of
// 400 * 500 / 640 = 312 and y = 88 / 2 = 44.
TEST(Window, PictureIsScaledByWholeMultiplesOrShrunkInShape) {
    struct Case {
        int windowWidth, windowHeight, width, height;
        PictureArea expected;
    };
    for (const Case& c : {
             Case{1280, 800, 640, 400, {0, 0, 1280, 800}},
             Case{1300, 900, 640, 400, {10, 50, 1280, 800}},
             Case{1919, 1080, 640, 400, {319, 140, 1280, 800}},  // two fit across, not three
             Case{1920, 1200, 640, 400, {0, 0, 1920, 1200}},
             Case{500, 400, 640, 400, {0, 44, 500, 312}},  // smaller: same shape
             Case{720, 480, 720, 480, {0, 0, 720, 480}},
         }) {
        PictureArea area = PlacePicture(c.windowWidth, c.windowHeight, c.width, c.height);
        EXPECT_EQ(area.x, c.expected.x) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.y, c.expected.y) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.width, c.expected.width) << c.windowWidth << "x" << c.windowHeight;
        EXPECT_EQ(area.height, c.expected.height) << c.windowWidth << "x" << c.windowHeight;
    }
}

// Each letter gets an attribute of its own, so the picture read back has to match in colour as
// well as in shape.
TEST(Shot, PngHoldsThePictureAndAFailureLeavesNoFile) {
    test::ScratchDir dir;
    ScreenSnapshot snapshot = BlankText();
    const std::string text = "Shot \x01\xC9\xCD\xBB";
    for (std::size_t i = 0; i < text.size(); ++i)
        Put(snapshot, static_cast<int>(i), 0, static_cast<unsigned char>(text[i]),
            static_cast<std::uint8_t>(0x10 + i));
    std::string error;
    ASSERT_TRUE(SaveScreenShot(snapshot, dir / "a.png", error)) << error;
    auto read = test::ReadPng(dir / "a.png");
    ASSERT_TRUE(read.has_value());
    ScreenImage expected;
    // The shot must equal a picture drawn with default options, pixel for pixel.
    RenderScreen(snapshot, {}, expected);
    EXPECT_EQ(read->width, expected.width);
    EXPECT_EQ(read->height, expected.height);
    EXPECT_TRUE(read->pixels == expected.pixels);
    // No file under the temporary name may remain next to the finished picture.
    EXPECT_FALSE(std::filesystem::exists(dir / "a.png.new"));

    EXPECT_FALSE(SaveScreenShot(snapshot, dir / "missing" / "b.png", error));
    EXPECT_FALSE(error.empty());
    // A failed shot must not create the missing directory either.
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

// Code 0 is left out. A successful round trip for all the others also proves that no two of them
// share a Unicode character.
TEST(Cp437, UnicodeRoundTripsForEveryVisibleCode) {
    for (int code = 1; code < 256; ++code) {
        auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(code)));
        ASSERT_TRUE(back.has_value()) << code;
        EXPECT_EQ(*back, code);
    }
    EXPECT_FALSE(UnicodeToCp437(U'\u20AC').has_value());  // the euro sign came later
    // The line feed stays a line feed so that saved text keeps its lines, while code 1 becomes the
    // symbol it shows on the screen.
    EXPECT_EQ(Cp437ToUtf8("\xC9\xCD\n\x01"), "\u2554\u2550\n\u263A");
}

// At 8000 samples a second, 400 Hz takes 20 samples a period: ten high, then ten low.
TEST(Speaker, SquareWaveHasTheTonesPeriodAndJoinsBuffers) {
    SquareWave wave;
    wave.sampleRate = 8000;
    std::vector<std::int16_t> first(100), second(100);
    wave.Fill(first, 400, 1000);  // 20 samples a period
    wave.Fill(second, 400, 1000);
    // The two buffers are checked as one run with a single index, so a jump where they meet would
    // show. Sample 100 begins the sixth period and must be high.
    first.insert(first.end(), second.begin(), second.end());
    for (std::size_t i = 0; i < first.size(); ++i)
        EXPECT_EQ(first[i], (i % 20) < 10 ? 1000 : -1000) << i;
    // A frequency of 0 means silence, not a division by zero or a held level.
    wave.Fill(second, 0, 1000);
    EXPECT_TRUE(std::all_of(second.begin(), second.end(), [](std::int16_t s) { return s == 0; }));
}

}  // namespace
}  // namespace orvex::platform
