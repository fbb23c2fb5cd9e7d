// Dot-matrix and LaserJet page dumps and listings; see page_dump.h.
#include "documenter/print/page_dump.h"

#include "common/print/bit_image.h"

namespace orvex::documenter {
namespace {

// Builds complete printer byte streams in memory: screen dumps and text listings for dot-matrix
// printers and for LaserJets. Each stream opens with a header that sets up the printer and prints
// an underlined title, then carries the image or text, and ends by ejecting the page. The image is
// read dot by dot through the ink function of PageImage. DotMatrixPage and LaserJetPage share the
// title block and equation text, and differ in the fonts and the column prefix they pass in.
// Nothing is sent from here; callers get strings.
constexpr char kEsc = 0x1B;
constexpr std::string_view kLine = " \r\n";

std::string Esc(std::string_view rest) {
    return std::string(1, kEsc) + std::string(rest);
}

void TitleBlockLines(std::string& out, const TitleBlock& t, std::string_view prefix) {
    for (const std::string& line : {"Title: " + t.title, "Designer: " + t.designer, "Date: " + t.date}) {
        out += std::string(prefix) + line + "\r\n";
    }
    out += kLine;
}

// The equations after a cell page in the given fonts; an equation not found leaves its label on the line.
void CellEquations(std::string& out, const PageSetup& page, std::string_view headerFont,
                   std::string_view bodyFont, std::string_view prefix) {
    out += kLine;
    for (const EquationItem& item : page.equations) {
        // An item whose equation was not found leaves its line open, so the next label continues
        // on that line unless this flag ends it.
        if (item.newlineBefore) out += kLine;
        // Repeated for every item, because a preceding heading or equation has switched to the
        // body font.
        out += headerFont;
        if (item.heading) {
            out += std::string(prefix) + item.label;
            out += std::string(bodyFont) + "\r\n";
            continue;
        }
        if (!item.label.empty()) out += std::string(prefix) + item.label;
        if (!item.lines) continue;
        out += std::string(bodyFont) + "\r\n";
        for (const std::string& line : *item.lines)
            out += std::string(prefix) + line + "\r\n";
        out += kLine;
    }
}

bool WithEquations(PageKind kind) {
    return kind == PageKind::kCellWithEquations || kind == PageKind::kGlobalWithEquations;
}

std::string DotMatrixHeader(std::string_view deviceName, std::string_view title) {
    // The NUL is added as a single character; inside the literal given to Esc it would end the
    // text early. ESC C NUL 11 sets a page length of 11 inches, and ESC 4 and ESC - 1 turn on
    // italics and underlining for the title.
    std::string out = Esc("C") + '\0' + '\x0B' + Esc("@") + Esc("0") + Esc("4") + Esc("-") + '\x01';
    out += "Device: " + std::string(deviceName) + "    " + std::string(title);
    out += Esc("5") + Esc("-") + '\0';
    out += kLine;
    out += kLine;
    return out;
}

std::string HpPageSetup(std::string_view resolution, std::string_view deviceName, std::string_view title) {
    // ESC E comes first because it resets the printer and would undo any setting sent before it.
    // The rest selects letter paper, portrait, the raster resolution and a fixed font, then the
    // margins and line spacing.
    std::string out = Esc("E") + Esc("&l2A") + Esc("&l0O") + Esc("*t") + std::string(resolution) + "R" +
                      Esc("(10U") + Esc("(s3T");
    out += Esc("&l4E") + Esc("&a9L") + Esc("&a115M") + Esc("&l6D") + Esc("(s6V");
    out += Esc("&a1R") + Esc("&a9C") + Esc("(s1S") + Esc("&dD");
    out += "Device: " + std::string(deviceName) + "   " + std::string(title);
    // Italics and underlining end here, after the title, so the trailing blanks of the title are
    // underlined too.
    out += Esc("(s0S") + Esc("&d@") + "\r\n";
    out += kLine;
    return out;
}

}  // namespace

std::string PageHeaderTitle(const PageSetup& page) {
    std::string title;
    switch (page.kind) {
        case PageKind::kPinBlock:
            title = "Pin Block Screen";
            break;
        case PageKind::kCellWithEquations:
        case PageKind::kCell:
            title = page.hasGlobalCells ? "LCC & IOC Screen" : "I/O Cell Screen";
            break;
        case PageKind::kGlobalWithEquations:
        case PageKind::kGlobal:
            title = "Global Cell Screen";
            break;
        default:
            title = "Waveform Screen";
            break;
    }
    return title + "  Page: " + std::to_string(page.pageNumber) + "        ";
}

std::string DotMatrixPage(const PageImage& image, const PageSetup& page, PrinterType printer) {
    std::string out = DotMatrixHeader(page.titles.deviceName, PageHeaderTitle(page));
    if (page.kind == PageKind::kPinBlock) TitleBlockLines(out, page.titles, "");
    std::string code;
    if (printer == PrinterType::kEpson)
        code = Esc("*") + '\x01';
    else
        code = Esc(page.kind == PageKind::kPinBlock ? "Y" : "Z");
    const DumpRegion& r = page.region;
    const common::BitImageBands bands{.command = code,
                                      .firstRow = r.firstRow,
                                      .bandsStartBelow = r.lastRow,
                                      .lastRow = r.lastRow,
                                      .width = r.width,
                                      .bandEnd = kLine,
                                      .avoidEndOfText = true};
    (void)common::AppendBitImage(out, bands, image.ink);
    if (WithEquations(page.kind)) CellEquations(out, page, "", "", "");
    out += '\x0C';
    out += kLine;
    return out;
}

std::string LaserJetPage(const PageImage& image, const PageSetup& page, bool fullSetup, bool singleRows) {
    // Cell pages, and global pages in mode 2, print at 150 dots per inch and the others at 100.
    // The choice only takes effect with fullSetup; without it neither header nor resolution is
    // sent.
    const bool fine = page.kind == PageKind::kCellWithEquations || page.kind == PageKind::kCell ||
                      ((page.kind == PageKind::kGlobalWithEquations || page.kind == PageKind::kGlobal) &&
                       page.globalMode == 2);
    const std::string prefix = Esc("&a9C");
    std::string out;
    if (fullSetup) out += HpPageSetup(fine ? "150" : "100", page.titles.deviceName, PageHeaderTitle(page));
    if (page.kind == PageKind::kPinBlock) {
        TitleBlockLines(out, page.titles, prefix);
        out += prefix;
    }
    // Raster rows start at the current cursor column, which is why the pin block moves to its
    // column just before.
    out += Esc("*r1A");
    const DumpRegion& r = page.region;
    const int bytes = (r.width - 7) / 8 + 1;
    for (int y = r.firstRow; y <= r.lastRow; ++y) {
        // The command announces how many data bytes follow. Exactly that many must be appended, or
        // the printer would take image data for commands or the reverse.
        std::string row = Esc("*b") + std::to_string(bytes) + "W";
        for (int k = 0; k < bytes; ++k) {
            unsigned bits = 0;
            for (int j = 0; j < 8; ++j) {
                const int x = 8 * k + j;
                // The leftmost dot goes into the highest bit: dots at 0 and 3 give 0x80 | 0x10 =
                // 0x90. Positions beyond the width stay 0, as the last bit does for a width of 639
                // in 80 bytes.
                if (x < r.width && image.ink(x, y)) bits |= 0x80u >> j;
            }
            row += common::PrinterByte(bits, true);
        }
        out += row;
        // Sending the row twice doubles the height of the picture.
        if (!singleRows) out += row;
    }
    out += Esc("*rB") + "\r\n";
    if (WithEquations(page.kind)) {
        out += prefix + Esc("(10U");
        CellEquations(out, page, Esc("(s12V"), Esc("(s10V"), prefix);
    }
    // Ejects the page without a reset, so the settings stay in force for a following page sent
    // without fullSetup.
    out += Esc("&l0H");
    return out;
}

std::string TextListing(std::string_view name, std::string_view bytes, PrinterType printer,
                        std::string_view deviceName) {
    const std::string title = "File: " + std::string(name) + "      ";
    const bool laser = printer == PrinterType::kLaserLpt || printer == PrinterType::kLaserSerial;
    std::string out = laser ? HpPageSetup("100", deviceName, title) : DotMatrixHeader(deviceName, title);
    const std::string prefix = laser ? Esc("&a8C") : std::string();
    out += prefix;
    for (const char c : bytes) {
        out += c;
        // A line feed does not set the column, so each new line starts with the column command.
        // For dot-matrix printers the prefix is empty and the bytes pass through unchanged.
        if (c == '\n') out += prefix;
    }
    out += ' ';
    // On a LaserJet the reset also ejects the page; a dot-matrix printer needs the form feed.
    out += laser ? Esc("E") : std::string("\x0C");
    return out;
}

std::string LaserJetEndOfBatch() {
    return Esc("E") + "\r\n";
}

}  // namespace orvex::documenter
