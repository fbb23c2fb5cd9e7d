// PostScript pages: the escaper, listings, the image data decoded back into the screen's ink, and the
// pages rendered by a PostScript interpreter where one is installed.
#include "documenter/print/postscript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "support/support.h"

namespace orvex::documenter {
namespace {

std::string Template(std::string_view name) {
    return test::ReadFile(test::DataDir() / name);
}

// A screen with a block of ink at its top left and one pixel at each corner of the region.
PageImage CornerScreen(int maxX, int maxY) {
    PageImage image{.maxX = maxX, .maxY = maxY, .ink = {}};
    // The limits are captured by value because the function outlives this call. The block lies at
    // one corner only, so a mirrored or turned picture shows. The corner pixels sit on the first
    // and last row of the region, 10 and 338 for maxY 349, and catch a picture that is one row or
    // column off.
    image.ink = [maxX, maxY](int x, int y) {
        const bool block = x < 100 && y >= 10 && y < 60;
        const bool corner = (x == 0 || x == maxX) && (y == 10 || y == maxY - 11);
        const bool bar = y == 200 && x > 300 && x < 500;
        return block || corner || bar;
    };
    return image;
}

// The job keeps a pointer to the image, so the caller's image must outlive it. The title carries
// both parentheses and a backslash, so that each page using it also tests the escaping.
PsJob Job(PageKind kind, const PageImage& image) {
    PsJob job;
    job.kind = kind;
    // The result is optional and is taken here without a check, which holds for this pair; a test
    // that uses another display sets the geometry again.
    job.geometry = *ChoosePsGeometry(3, 0);
    job.titles = {.title = "A ) \\ ( TITLE", .designer = "ME", .date = "1/2/93", .deviceName = "VX5312"};
    job.image = &image;
    job.region = FullScreenRegion(image);
    return job;
}

// The hexadecimal image data between "{<" and ">}", one column a line, decoded into rows.
std::vector<std::string> DecodeColumns(const std::string& out) {
    const std::size_t from = out.find("{<");
    const std::size_t to = out.find(">}", from);
    std::vector<std::string> columns;
    // The two characters of the opening mark are skipped, and the search for the closing mark
    // starts at the opening one, so earlier text cannot match.
    std::istringstream lines(out.substr(from + 2, to - from - 2));
    std::string line;
    while (std::getline(lines, line)) {
        // Lines end in CR LF and getline takes off only the LF. Without this, the CR would count
        // as a digit in the length checks; blank lines next to the marks are dropped below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty()) columns.push_back(line);
    }
    return columns;
}

// Bytes outside printable ASCII become a backslash and three octal digits, with leading zeros: 03h
// gives \003, and C4h is 196 = 3 * 64 + 0 * 8 + 4, so \304. The last case also fails if a byte
// above 7Fh is taken as negative.
TEST(PostScript, EscapesEveryInsertedText) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"PLAIN", "PLAIN"},
        {"A(B)C\\D", "A\\(B\\)C\\\\D"},
        {std::string_view("\x03\x1A\t", 3), "\\003\\032\\011"},
        {"\x7F\xC4", "\\177\\304"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PsEscape(c.in), c.out) << c.in;
}

// 200 characters are cut into 80, 80 and 40. An empty line gives a newline without a show, a bare
// LF ends a line as CR LF does, and the last line is printed though no line break follows it.
TEST(PostScript, ListingCutsLongLinesAndKeepsTheLastLine) {
    const std::string longLine(200, 'X');
    const std::string out = PsListing(longLine + "\r\n\r\nA(1)\nlast");
    const std::string x80(80, 'X');
    const std::string x40(40, 'X');
    EXPECT_EQ(out,
              "(" + x80 + ") show\r\nnewline\r\n(" + x80 + ") show\r\nnewline\r\n(" + x40 +
                  ") show\r\nnewline\r\nnewline\r\n(A\\(1\\)) show\r\nnewline\r\n(last) show\r\nnewline\r\n");
}

TEST(PostScript, ImageSamplesGrowByAByteAtMultiplesOfEight) {
    // The three values fit (n / 8 + 1) * 8 in whole numbers: 640 gives 81 * 8 = 648, 639 gives 80
    // * 8 = 640. A multiple of eight thus gets one more byte of padding, and the image set-up must
    // count it too.
    EXPECT_EQ(ImageSamples(640), 648);
    EXPECT_EQ(ImageSamples(639), 640);
    EXPECT_EQ(ImageSamples(329), 336);
}

TEST(PostScript, GeometryByDisplay) {
    // iw is the padded number of picture rows and ih the number of screen columns, as the image is
    // sent column by column. With 350 lines, 329 rows are printed and padded to 336.
    EXPECT_EQ(ChoosePsGeometry(9, 1)->iw, 336);
    EXPECT_EQ(ChoosePsGeometry(9, 2)->iw, 464);
    EXPECT_EQ(ChoosePsGeometry(7, 0)->ih, 720);
    // A display without a geometry gives an empty result, so callers must test it before use.
    EXPECT_FALSE(ChoosePsGeometry(1, 0));
}

// On each display: the image set-up of '$', the scale and its inverse of '#', and the image data, one
// column for each screen column, decoded back into the ink of rows 10 to MaxY - 11.
TEST(PostScript, CellPageImageDecodesToTheScreensInk) {
    struct Case {
        int driver, mode, maxX, maxY;
        const char* setup;
        const char* scales;
    };
    // The first two numbers of each set-up are ImageSamples(maxY - 20) and maxX + 1: for maxY 479,
    // 459 rows pad to 464. The second scale undoes the first, rounded to one decimal: 1 / 0.8 =
    // 1.25 gives 1.3 and 1 / 0.6 gives 1.7.
    const Case cases[] = {
        {3, 0, 639, 349, "\r\n336 640 scale \r\n336 640  true [336 0 0 640 0 0] \r\n%",
         "50 742 translate \r\n0.8 0.8 scale \r\nmgraphic \r\n1.3 1.3 scale "},
        {9, 2, 639, 479, "\r\n464 640 scale \r\n464 640  true [464 0 0 640 0 0] \r\n%",
         "40 752 translate \r\n0.6 0.6 scale \r\nmgraphic \r\n1.7 1.7 scale "},
        {7, 0, 719, 347, "\r\n328 720 scale \r\n328 720  true [328 0 0 720 0 0] \r\n%",
         "40 757 translate \r\n0.7 0.7 scale \r\nmgraphic \r\n1.4 1.4 scale "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.maxY);
        const PageImage image = CornerScreen(c.maxX, c.maxY);
        PsJob job = Job(PageKind::kCell, image);
        // Job always sets the geometry of the first case; it has to match the screen size, or the
        // set-up and the data would disagree.
        job.geometry = *ChoosePsGeometry(c.driver, c.mode);
        const std::string out = ExpandPsTemplate(Template("POSTP.DAT"), job);
        EXPECT_NE(out.find(c.setup), std::string::npos);
        EXPECT_NE(out.find(c.scales), std::string::npos);
        const std::vector<std::string> columns = DecodeColumns(out);
        // Must hold before the loop, which indexes the columns by x.
        ASSERT_EQ(columns.size(), static_cast<std::size_t>(c.maxX + 1));
        // Rows 10 to maxY - 11 are maxY - 20 rows: 329 for maxY 349, padded to 336 samples, which
        // are 84 hexadecimal digits a column.
        const int samples = ImageSamples(c.maxY - 20);
        for (int x = 0; x <= c.maxX; ++x) {
            const std::string& hex = columns[static_cast<std::size_t>(x)];
            ASSERT_EQ(hex.size(), static_cast<std::size_t>(samples / 4)) << x;
            for (int r = 0; r < samples; ++r) {
                const int nibble = std::stoi(hex.substr(static_cast<std::size_t>(r / 4), 1), nullptr, 16);
                // The upper row is in the higher bit of each digit. For r = 5 that is digit 1,
                // shifted right by 3 - 1 = 2.
                const bool bit = (nibble >> (3 - r % 4)) & 1;
                const int y = 10 + r;
                // The padding samples lie below the region and must be blank whatever the screen
                // shows there. For maxY 349 these are rows 339 to 345.
                const bool expected = y < c.maxY - 10 && image.ink(x, y);
                ASSERT_EQ(bit, expected) << x << "," << y;
            }
        }
        // The job ends in the end-of-transmission byte, 04h, by which a PostScript printer on a
        // serial or parallel line knows that the job is over.
        EXPECT_EQ(out.substr(out.size() - 5), std::string("  \r\n\x04"));
    }
}

TEST(PostScript, TemplateStopsAtEndOfTextAndJobEndFollows) {
    const PageImage image = CornerScreen(639, 349);
    // B is a hexadecimal digit, so the literal is split to keep it out of the \x1A escape. Text
    // after that byte must vanish, yet the job end is still added.
    const std::string out = ExpandPsTemplate(std::string("%!\nA\x1A"
                                                         "B"),
                                             Job(PageKind::kCell, image));
    EXPECT_EQ(out.find('B'), std::string::npos);
    EXPECT_EQ(out.substr(out.size() - 6), std::string("A  \r\n\x04"));
}

TEST(PostScript, PinBlockParensTakeTheTitleLinesInTurn) {
    const PageImage image = CornerScreen(639, 349);
    const std::string out = ExpandPsTemplate("(1)(2)(3)(4)(5)", Job(PageKind::kPinBlock, image));
    // Each of the first four opening parentheses gets one line put right behind it, in the order
    // date, device, designer, title, and the template's own text stays after it. The fifth gets
    // nothing. The five characters cut off are the job end.
    EXPECT_EQ(out.substr(0, out.size() - 5),
              "(Date: 1/2/931)(Device: VX53122)(Designer: ME3)(Title: A \\) \\\\ \\( TITLE4)(5)");
}

TEST(PostScript, GlobalEquationsAreSentEvenWithoutACellName) {
    const PageImage image = CornerScreen(639, 349);
    PsJob job = Job(PageKind::kGlobalWithEquations, image);
    // The first entry is a label with no lines and the second has lines but an empty label. The
    // output must not hold an empty show for that label, and the change of font comes only before
    // the equation lines.
    job.equations = {{.label = "Global Cell A", .lines = std::nullopt},
                     {.label = "", .lines = std::vector<std::string>{"PCLKA = CLK1;"}}};
    const std::string out = ExpandPsTemplate("()", job);
    EXPECT_NE(out.find("(Global Cell A) show\r\nnewline\r\n/Helvetica findfont 10 scalefont setfont\r\n"
                       "(PCLKA = CLK1;) show\r\nnewline\r\nnewline\r\n("),
              std::string::npos);
    // The same job as a cell page sends its equations only once the cell has a name; the global
    // page above did so without one.
    job.kind = PageKind::kCellWithEquations;
    EXPECT_EQ(ExpandPsTemplate("()", job).find("PCLKA"), std::string::npos);
    job.cellHasName = true;
    EXPECT_NE(ExpandPsTemplate("()", job).find("PCLKA"), std::string::npos);
}

// ---- Rendering by a PostScript interpreter, when one is installed. ----

const std::filesystem::path kInterpreter = "/usr/bin/gs";

struct Bitmap {
    int width = 0;
    int height = 0;
    std::string bits;
    // Raw PBM pads each row to whole bytes, so 306 pixels take 39. The leftmost pixel is the high
    // bit and 1 is black: x = 102 is byte 12, shifted right by 1. Nothing checks the range, so the
    // point must lie on the page.
    bool Ink(int x, int y) const {
        const std::size_t row = static_cast<std::size_t>((width + 7) / 8);
        const auto byte = static_cast<unsigned char>(bits[static_cast<std::size_t>(y) * row + x / 8]);
        return (byte >> (7 - x % 8)) & 1;
    }
    // Ink anywhere in the square of side 2r around (x, y).
    bool InkNear(int x, int y, int r) const {
        // The whole square must lie on the page, as Ink does not check its coordinates.
        for (int j = y - r; j <= y + r; ++j)
            for (int i = x - r; i <= x + r; ++i)
                if (Ink(i, j)) return true;
        return false;
    }
};

// Renders the first page at 36 dots per inch (half a dot a point) and gives the interpreter's run.
test::RunResult Render(const std::string& postscript, const test::ScratchDir& dir, Bitmap& page) {
    test::WriteFile(dir / "page.ps", postscript);
    test::RunResult run =
        test::RunProgram(kInterpreter, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-dFirstPage=1",
                                        "-dLastPage=1", "-sDEVICE=pbmraw", "-r36", "-sPAPERSIZE=letter", "-o",
                                        (dir / "page.pbm").string(), (dir / "page.ps").string()});
    const std::string pbm = test::ReadFile(dir / "page.pbm");
    // "P4", comment lines, "width height", then the rows.
    std::size_t at = 0;
    std::vector<std::string> fields;
    // The fields serve only to end the loop: they are filled once the line with width and height
    // is read. An empty file skips the loop and leaves a page of size 0, so callers check the exit
    // code before they look at pixels.
    while (fields.size() < 2 && at < pbm.size()) {
        const std::size_t end = pbm.find('\n', at);
        const std::string line = pbm.substr(at, end - at);
        at = end + 1;
        if (line.empty() || line[0] == '#' || line == "P4") continue;
        std::istringstream numbers(line);
        numbers >> page.width >> page.height;
        fields = {line, line};
    }
    // The rows are binary and may hold any byte, line feeds too, so they are taken by position and
    // not read as lines.
    page.bits = pbm.substr(at);
    return run;
}

// The text comes back on standard output. The text.ps written here stays in the directory, and the
// page count of the listing test reads it again.
std::string TextOf(const std::string& postscript, const test::ScratchDir& dir) {
    test::WriteFile(dir / "text.ps", postscript);
    test::RunResult run =
        test::RunProgram(kInterpreter, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=txtwrite", "-o",
                                        "-", (dir / "text.ps").string()});
    return run.out;
}

TEST(PostScriptRendering, LandscapePageIsUnmirroredInsideThePage) {
    if (!std::filesystem::exists(kInterpreter)) GTEST_SKIP() << "no PostScript interpreter";
    const test::ScratchDir dir;
    const PageImage image = CornerScreen(639, 349);
    const std::string out = ExpandPsTemplate(Template("POSTL1.DAT"), Job(PageKind::kPinBlock, image));
    Bitmap page;
    const test::RunResult run = Render(out, dir, page);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Letter paper is 612 points wide, 306 pixels at 36 dots per inch. The pixel positions below
    // rest on this size.
    ASSERT_EQ(page.width, 306);
    // Screen rows run right from x = 180 pt, columns up from y = 70 pt: the block at the screen's top left
    // lies at the image's lower left, nothing at its mirror images.
    EXPECT_TRUE(page.Ink(102, 336));
    // A pixel is two points, and bitmap rows count from the top of a page 396 pixels high. The
    // inked pixel (102, 336) is thus x = 204, y = 120 points, 24 and 50 points into the image;
    // this one and the next are its mirror images.
    EXPECT_FALSE(page.Ink(102, 66));
    EXPECT_FALSE(page.Ink(210, 336));
    // The border is a thin line, so one pixel of play is left each way for where it falls at this
    // low resolution.
    EXPECT_TRUE(page.InkNear(15, 200, 1));  // the border
    const std::string text = TextOf(out, dir);
    // The interpreter has undone the escapes here, so the title reads as it was given to the job.
    EXPECT_NE(text.find("Title: A ) \\ ( TITLE"), std::string::npos) << text;
    EXPECT_NE(text.find("Device: VX5312"), std::string::npos) << text;
}

TEST(PostScriptRendering, UprightCellPageWithEquations) {
    if (!std::filesystem::exists(kInterpreter)) GTEST_SKIP() << "no PostScript interpreter";
    const test::ScratchDir dir;
    const PageImage image = CornerScreen(639, 349);
    PsJob job = Job(PageKind::kCellWithEquations, image);
    // Without this the cell page would leave its equations out.
    job.cellHasName = true;
    job.equations = {{.label = "Sum A:", .lines = std::vector<std::string>{"OUT1.D = (A & B) # \\C;"}}};
    const std::string out = ExpandPsTemplate(Template("POSTP.DAT"), job);
    Bitmap page;
    const test::RunResult run = Render(out, dir, page);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Screen columns run right from x = 50 pt, rows down from y = 742 pt, at 0.8.
    EXPECT_TRUE(page.Ink(45, 35));
    // Pixel (45, 35), inked above, is x = 90, y = 722 points. That is (90 - 50) / 0.8 = 50 columns
    // and (742 - 722) / 0.8 = 25 rows into the picture, inside the block. This pixel is column
    // 590, its mirror image, and must be blank.
    EXPECT_FALSE(page.Ink(261, 35));
    const std::string text = TextOf(out, dir);
    EXPECT_NE(text.find("Sum A:"), std::string::npos) << text;
    EXPECT_NE(text.find("OUT1.D = (A & B) # \\C;"), std::string::npos) << text;
}

TEST(PostScriptRendering, ManyPageListingOfAJedecFile) {
    if (!std::filesystem::exists(kInterpreter)) GTEST_SKIP() << "no PostScript interpreter";
    const test::ScratchDir dir;
    std::string jedec = "\x02QF100*\r\n";
    for (int i = 0; i < 150; ++i)
        jedec += "L" + std::to_string(i * 40) + " 0101010101 (x) \\*\r\n";
    // The split keeps the digits of the checksum out of the \x03 escape.
    jedec +=
        "\x03"
        "1234";
    PsJob job;
    job.kind = PageKind::kTextFile;
    job.listing = jedec;
    const std::string out = ExpandPsTemplate(Template("POSTPTXT.DAT"), job);
    const std::string text = TextOf(out, dir);
    // The last line of the loop is i = 149, and 149 * 40 = 5960. Finding it and the checksum shows
    // that the listing reaches its end across the page breaks.
    EXPECT_NE(text.find("L5960 0101010101 (x) \\*"), std::string::npos);
    EXPECT_NE(text.find("1234"), std::string::npos);
    // showpage is redefined to count its calls in n, which is printed at the end. If no page were
    // shown, n would be undefined and the run would fail. The file is the one TextOf wrote above,
    // so that call must come first.
    const test::RunResult pages = test::RunProgram(
        kInterpreter, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", "-c",
                       "/showpage {/n where {pop /n n 1 add def} {/n 1 def} ifelse} bind def", "-f",
                       (dir / "text.ps").string(), "-c", "n =="});
    ASSERT_EQ(pages.exitCode, 0) << pages.err;
    EXPECT_GE(std::stoi(pages.out), 3);
}

}  // namespace
}  // namespace orvex::documenter
