// Dot-matrix and LaserJet pages decoded back into the screen's ink on each display.
#include "documenter/print/page_dump.h"

#include <gtest/gtest.h>

namespace orvex::documenter {
namespace {

// A pattern with every byte value somewhere, 1Ah among them.
PageImage Pattern(int maxX, int maxY) {
    PageImage image{.maxX = maxX, .maxY = maxY, .ink = {}};
    // The first term alone repeats every 11 pixels both ways, so it gives at most 11 different
    // bytes. The second sets extra single pixels out of step with it, as 97 and 89 share no factor
    // with 11.
    image.ink = [](int x, int y) { return ((x * 7 + y * 3) % 11) < 4 || (x % 97 == y % 89); };
    return image;
}

// Page number 2, the titles and the device name come back literally in the header checks below.
// The equations stay empty unless a test fills them in.
PageSetup PageFor(const PageImage& image, PageKind kind) {
    PageSetup page;
    page.kind = kind;
    page.pageNumber = 2;
    page.titles = {.title = "T", .designer = "D", .date = "1/1/93", .deviceName = "VX5312"};
    page.region = FullScreenRegion(image);
    return page;
}

bool ExpectedBit(const PageImage& image, int x, int y) {
    return image.ink(x, y);
}

TEST(PageDump, DotMatrixBandsDecodeToTheInk) {
    for (const auto& [maxX, maxY] : {std::pair{639, 349}, std::pair{639, 479}, std::pair{719, 347}}) {
        const PageImage image = Pattern(maxX, maxY);
        for (const PrinterType printer : {PrinterType::kEpson, PrinterType::kIbm}) {
            const PageSetup page = PageFor(image, PageKind::kCell);
            const std::string out = DotMatrixPage(image, page, printer);
            // The graphics command is three bytes for one printer and two for the other. The
            // column count follows directly, so the position moves on by code.size().
            const std::string code = printer == PrinterType::kEpson ? std::string("\x1B*\x01", 3) : "\x1BZ";
            std::size_t at = out.find(code);
            int bands = 0;
            // The comparison is strict: no band is looked for that would begin on lastRow itself.
            for (int first = 10; first < page.region.lastRow; first += 8, ++bands) {
                // Only the first band is searched for. Each later one must start exactly where the
                // last ended, so a stray or lost byte stops the test here.
                ASSERT_EQ(out.compare(at, code.size(), code), 0) << first;
                at += code.size();
                // The count comes low byte first: 640 is 80h 02h, 128 + 2 * 256. Without the
                // casts, 80h would turn negative where char is signed.
                const int width =
                    static_cast<unsigned char>(out[at]) | static_cast<unsigned char>(out[at + 1]) << 8;
                ASSERT_EQ(width, maxX + 1);
                at += 2;
                for (int x = 0; x < width; ++x, ++at) {
                    unsigned expected = 0;
                    // The last band may have fewer than eight rows left; the missing ones are
                    // expected as blank dots.
                    for (int j = 0; j < 8 && first + j <= page.region.lastRow; ++j) {
                        if (ExpectedBit(image, x, first + j)) expected |= 0x80u >> j;
                    }
                    // 1Ah, the end-of-file character of DOS text, is expected as 18h, which costs
                    // the dot of the seventh row (02h).
                    if (expected == 0x1A) expected = 0x18;
                    ASSERT_EQ(static_cast<unsigned char>(out[at]), expected) << x << "," << first;
                }
                ASSERT_EQ(out.compare(at, 3, " \r\n"), 0);
                at += 3;
            }
            EXPECT_EQ(out.substr(at), "\x0C \r\n");
            // Guards against a loop that compared next to nothing, as it would with an empty
            // region.
            EXPECT_GT(bands, 40);
        }
    }
}

TEST(PageDump, DotMatrixHeaderAndPinBlockTitle) {
    const PageImage image = Pattern(639, 349);
    const std::string out = DotMatrixPage(image, PageFor(image, PageKind::kPinBlock), PrinterType::kIbm);
    // The literal is split because C, 0 and 4 are hexadecimal digits and would join the \x1B
    // before them. The length is given because the zero byte would otherwise end the string after
    // two characters.
    EXPECT_EQ(out.find(std::string("\x1B"
                                   "C\0\x0B\x1B@\x1B"
                                   "0\x1B"
                                   "4\x1B-\x01"
                                   "Device: VX5312    Pin Block Screen  Page: 2        ",
                                   63)),
              0u);
    // The pin block goes out with ESC Y, where the cell page on this printer type has ESC Z. 80h
    // 02h is again 640 columns.
    EXPECT_NE(out.find("Title: T\r\nDesigner: D\r\nDate: 1/1/93\r\n \r\n\x1BY\x80\x02"), std::string::npos);
}

TEST(PageDump, LaserJetRowsDecodeToTheInk) {
    for (const bool single : {false, true}) {
        // The last argument of LaserJetPage goes with the screen height here: the 480-row screen
        // sends each row once, the 350-row one twice.
        const PageImage image = Pattern(639, single ? 479 : 349);
        PageSetup page = PageFor(image, PageKind::kCellWithEquations);
        page.equations = {{.label = "Sum A:", .lines = std::vector<std::string>{"X = A;"}}};
        const std::string out = LaserJetPage(image, page, true, single);
        EXPECT_NE(out.find("\x1B*t150R"), std::string::npos);
        std::size_t at = out.find("\x1B*r1A") + 5;
        for (int y = 10; y <= page.region.lastRow; ++y) {
            for (int copy = 0; copy < (single ? 1 : 2); ++copy) {
                // A row of 640 pixels is 80 bytes, eight pixels each with the leftmost in the high
                // bit. The command itself is six bytes long.
                ASSERT_EQ(out.compare(at, 6, "\x1B*b80W"), 0) << y;
                at += 6;
                for (int k = 0; k < 80; ++k, ++at) {
                    unsigned expected = 0;
                    for (int j = 0; j < 8; ++j) {
                        if (ExpectedBit(image, 8 * k + j, y)) expected |= 0x80u >> j;
                    }
                    if (expected == 0x1A) expected = 0x18;
                    ASSERT_EQ(static_cast<unsigned char>(out[at]), expected);
                }
            }
        }
        EXPECT_EQ(out.compare(at, 6, "\x1B*rB\r\n"), 0);
        EXPECT_NE(out.find("\x1B&a9CSum A:\x1B(s10V\r\n\x1B&a9CX = A;\r\n"), std::string::npos);
        EXPECT_EQ(out.substr(out.size() - 5), "\x1B&l0H");
    }
}

TEST(PageDump, ListingsCarryTheLinePrefix) {
    const std::string laser = TextListing("A.JED", "L0 01\r\nL2 10\r\n", PrinterType::kLaserLpt, "VX5312");
    EXPECT_NE(laser.find("File: A.JED      "), std::string::npos);
    // The prefix also stands after the last line break, before the space and the printer reset. E
    // is a hexadecimal digit, hence the split literal.
    EXPECT_NE(laser.find("\x1B&a8CL0 01\r\n\x1B&a8CL2 10\r\n\x1B&a8C \x1B"
                         "E"),
              std::string::npos);
    const std::string dot = TextListing("A.JED", "X\n", PrinterType::kEpson, "VX5312");
    // The dot-matrix listing has no prefix, and the bare line feed stays as it was.
    EXPECT_EQ(dot.substr(dot.size() - 4), "X\n \x0C");
}

}  // namespace
}  // namespace orvex::documenter
