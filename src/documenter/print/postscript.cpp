// PostScript pages from templates; see postscript.h.
#include "documenter/print/postscript.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace orvex::documenter {
namespace {

// Turns a page template into a PostScript job: ExpandPsTemplate feeds the template character by
// character to an Expander, which copies each one and, after a trigger, appends text built from
// the PsJob. Most of that text starts on a new line and ends in a percent sign, so the rest of the
// template's line becomes a PostScript comment. The Expander carries state through the template:
// the dollar trigger picks the region that a later < trigger reads as image data, and on a
// pin-block page the opening parentheses are counted. Generated text is not scanned for triggers
// again.
constexpr std::string_view kCrLf = "\r\n";
constexpr char kEndOfText = 0x1A;
constexpr char kEndOfJob = 0x04;
constexpr std::size_t kListingLineWidth = 80;

// Rows are tried from the top and the first match wins, so the row for driver 9 with mode 1 has to
// stand before the one for driver 9 with any mode.
struct GeometryRow {
    int driver;
    int mode;  // -1: any mode
    PsGeometry geometry;
};

// EGA drivers and VGA 640 x 350 share a row; Hercules has its own; the other VGA modes the last.
constexpr std::array<GeometryRow, 6> kGeometries{{
    {3, -1, {30, 30, 130, 30, 180, 70, 520, 336, 640, 0.8}},
    {4, -1, {30, 30, 130, 30, 180, 70, 520, 336, 640, 0.8}},
    {5, -1, {30, 30, 130, 30, 180, 70, 520, 336, 640, 0.8}},
    {9, 1, {30, 30, 130, 30, 180, 70, 520, 336, 640, 0.8}},
    {7, -1, {20, 15, 130, 30, 180, 35, 520, 328, 720, 0.7}},
    {9, -1, {20, 20, 90, 20, 110, 70, 520, 464, 640, 0.6}},
}};

std::string Num(int n) {
    return std::to_string(n);
}

// A real with width 3 and one decimal, as 0.8 and 1.3: halves round up, also where the binary value
// lies a hair below one (1 / 0.8 is 1.2499...).
std::string Real31(double value) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%3.1f", std::floor(value * 10.0 + 0.5 + 1e-9) / 10.0);
    return text.data();
}

// The last line gets its line end too, so the percent sign that callers add next begins a line of
// its own.
std::string Lines(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line;
        out += kCrLf;
    }
    return out;
}

std::string HexByte(unsigned value) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xF], kDigits[value & 0xF]};
}

// One equation with its label: the bold label, then each line as a show and a newline.
void AppendEquation(std::string& out, const EquationItem& item) {
    if (item.newlineBefore) out += "newline\r\n";
    if (item.heading) {
        out += "/Helvetica-Bold findfont 10 scalefont setfont\r\n(" + PsEscape(item.label) +
               ") show\r\nnewline\r\n";
        return;
    }
    if (!item.label.empty()) {
        out += "/Helvetica-Bold findfont 10 scalefont setfont\r\n";
        out += "(" + PsEscape(item.label) + ") show\r\n";
        out += "newline\r\n";
    }
    // Not found ends here, after the label. A list that is present but empty still goes on to the
    // font change and the closing newline.
    if (!item.lines) return;
    out += "/Helvetica findfont 10 scalefont setfont\r\n";
    for (const std::string& line : *item.lines) {
        out += "(" + PsEscape(line) + ") show\r\n";
        out += "newline\r\n";
    }
    out += "newline\r\n";
}

// The screen columns as hexadecimal strings, the top row of the region in the first bit of each.
void AppendImageData(std::string& out, const PsJob& job, const DumpRegion& region) {
    if (job.image == nullptr) return;
    const PageImage& image = *job.image;
    const int first = region.firstRow;
    const int last = region.lastRow;
    // Each screen column becomes n / 8 + 1 bytes for n = last - first rows, the same count that
    // ImageSamples announces. With rows 10 and 339, n is 329: 41 full bytes, then one byte with a
    // single row in its top bit, 42 in all or 336 samples. Columns run over the whole screen
    // whatever the region's width.
    for (int x = 0; x <= image.maxX; ++x) {
        int row = first;
        auto byteAt = [&](int from, int count) {
            unsigned bits = 0;
            for (int j = 0; j < count; ++j) {
                if (image.ink(x, from + j)) bits |= 0x80u >> j;
            }
            return bits;
        };
        for (; row + 7 < last; row += 8)
            out += HexByte(byteAt(row, 8));
        // Written even when no row is left: n = 328 ends in a 00 byte.
        out += HexByte(byteAt(row, std::max(0, last - row)));
        if (job.toFile) out += kCrLf;
    }
}

// Serves one template and one job. It keeps a reference to the job, which must outlive it, and its
// own copy of the region, which ImageSetup may replace.
class Expander {
  public:
    explicit Expander(const PsJob& job) : job_(job), g_(job.geometry), region_(job.region) {}

    void Char(char c, std::string& out) {
        out += c;
        switch (c) {
            case '!':
                Border(out);
                break;
            case '"':
                LandscapeImage(out);
                break;
            case '#':
                UprightSetup(out);
                break;
            case '$':
                ImageSetup(out);
                break;
            case '&':
                EquationsStart(out);
                break;
            case '(':
                Paren(out);
                break;
            case '*':
                TitleBlockText(out);
                break;
            case '<':
                // From here on a dollar sign is plain text, so the set-up is not repeated once
                // image data has been written.
                setupPending_ = false;
                AppendImageData(out, job_, region_);
                break;
            case '@':
                Listing(out);
                break;
            default:
                break;
        }
    }

  private:
    // Draws three sides with relative lines, bottom, right and top; with margins of 30 they are
    // 552, 732 and 552 long. The leading line end takes the text off the trigger's own line.
    void Border(std::string& out) const {
        out += kCrLf;
        out += Lines({Num(g_.mx) + " " + Num(g_.my) + " moveto ", Num(612 - 2 * g_.mx) + " 0 rlineto ",
                      "0 " + Num(792 - 2 * g_.my) + " rlineto ", "-" + Num(612 - 2 * g_.mx) + " 0 rlineto "});
        out += "%";
    }

    void LandscapeImage(std::string& out) const {
        out += kCrLf;
        out += Lines({Num(g_.ix) + " " + Num(g_.oy) + " translate ", "0 0 moveto ", "0 setgray ",
                      Num(g_.iw) + " " + Num(g_.ih) + " scale ", Num(g_.iw) + " ", Num(g_.ih) + " ", "true ",
                      "[" + Num(g_.iw) + " 0 0 " + Num(g_.ih) + " 0 0] "});
        out += "%";
    }

    void UprightSetup(std::string& out) const {
        const std::string s = Real31(g_.scale);
        const std::string t = Real31(1.0 / g_.scale);
        out += kCrLf;
        out += Lines({Num(g_.mx + 20) + " " + Num(772 - g_.my) + " translate ", s + " " + s + " scale ",
                      "mgraphic ", t + " " + t + " scale ", "0 0 moveto ",
                      "-" + Num(g_.mx + 20) + " -" + Num(772 - g_.my) + " translate ", ".9 .9 scale "});
        out += "%";
    }

    void ImageSetup(std::string& out) {
        if (!setupPending_) return;
        out += kCrLf;
        if (job_.kind == PageKind::kGlobalWithEquations || job_.kind == PageKind::kGlobal) {
            region_ = job_.globalRegion;
        } else {
            region_ = job_.region;
            // AppendImageData writes maxX + 1 columns, and ImageSamples(639) is 640, just that
            // many. The full-screen region's own width of 640 would announce 648.
            if (job_.image != nullptr) region_.width = job_.image->maxX;
        }
        const std::string v = Num(ImageSamples(region_.lastRow - region_.firstRow));
        const std::string h = Num(ImageSamples(region_.width));
        out +=
            Lines({v + " " + h + " scale ", v + " " + h + " " + " true " + "[" + v + " 0 0 " + h + " 0 0] "});
        out += "%";
    }

    void EquationsStart(std::string& out) const {
        if (job_.kind == PageKind::kCellWithEquations) {
            out += kCrLf;
            out += Lines({"500 ", Num(g_.mx + 25) + " ", "10 ", "equations "});
            out += "%";
        } else if (job_.kind == PageKind::kGlobalWithEquations) {
            out += kCrLf;
            out += Lines({"570 ", Num(g_.mx + 25) + " ", "10 ", "equations "});
            out += "%";
        }
    }

    void Paren(std::string& out) {
        if (job_.kind == PageKind::kPinBlock) {
            // The text lands just inside the string that the template's own parenthesis opened, so
            // the template supplies the closing one. A fifth parenthesis and later ones get
            // nothing.
            ++parens_;
            const TitleBlock& t = job_.titles;
            if (parens_ == 1) out += PsEscape("Date: " + t.date);
            if (parens_ == 2) out += PsEscape("Device: " + t.deviceName);
            if (parens_ == 3) out += PsEscape("Designer: " + t.designer);
            if (parens_ == 4) out += PsEscape("Title: " + t.title);
            return;
        }
        const bool cellPage = job_.kind == PageKind::kCellWithEquations && job_.cellHasName;
        if (cellPage || job_.kind == PageKind::kGlobalWithEquations) {
            // The template has just opened a string. It is closed and shown, the equations follow,
            // and a new string is opened for the template's closing parenthesis to end.
            out += ") show\r\n";
            for (const EquationItem& item : job_.equations)
                AppendEquation(out, item);
            out += "(";
        }
    }

    void TitleBlockText(std::string& out) const {
        const TitleBlock& t = job_.titles;
        out += kCrLf;
        out += Lines({Num(g_.tx) + " " + Num(g_.oy) + " translate ", "0 0 moveto ", "90 rotate ",
                      "(" + PsEscape("Date: " + t.date) + ") show ", Num(g_.dx) + " 0 moveto ",
                      "(" + PsEscape("Device: " + t.deviceName) + ") show ", "0 " + Num(g_.ts) + " moveto ",
                      "(" + PsEscape("Designer: " + t.designer) + ") show ",
                      "0 " + Num(2 * g_.ts) + " moveto ", "(" + PsEscape("Title: " + t.title) + ") show "});
        out += "%";
    }

    void Listing(std::string& out) const {
        if (job_.kind != PageKind::kTextFile) return;
        out += kCrLf;
        out += PsListing(job_.listing);
        out += "%";
    }

    const PsJob& job_;
    const PsGeometry& g_;
    DumpRegion region_;
    bool setupPending_ = true;
    int parens_ = 0;
};

}  // namespace

std::optional<PsGeometry> ChoosePsGeometry(int driver, int mode) {
    for (const GeometryRow& row : kGeometries) {
        if (row.driver == driver && (row.mode == -1 || row.mode == mode)) return row.geometry;
    }
    return std::nullopt;
}

std::string PsEscape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        // Unsigned, since a negative char would give a wrong first octal digit for bytes above
        // 127.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '(' || c == ')' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 32 || byte > 126) {
            out += '\\';
            // Three digits even for small values, so a digit that follows in the text is not read
            // as part of the code: 0xE4 becomes \344 and a tab becomes \011.
            out += static_cast<char>('0' + ((byte >> 6) & 7));
            out += static_cast<char>('0' + ((byte >> 3) & 7));
            out += static_cast<char>('0' + (byte & 7));
        } else {
            out += c;
        }
    }
    return out;
}

std::string PsListing(std::string_view fileBytes) {
    std::string out;
    std::string line;
    // An empty part prints no show, just the newline, which keeps blank lines of the file.
    auto sendPart = [&] {
        if (!line.empty()) out += "(" + PsEscape(line) + ") show\r\n";
        out += "newline\r\n";
        line.clear();
    };
    for (std::size_t i = 0; i < fileBytes.size(); ++i) {
        const char c = fileBytes[i];
        if (c == '\r' || c == '\n') {
            // CR LF counts as one line end; a lone CR or a lone LF is one as well.
            if (c == '\r' && i + 1 < fileBytes.size() && fileBytes[i + 1] == '\n') ++i;
            sendPart();
            continue;
        }
        line += c;
        // The width counts file bytes before escaping, so a parenthesis is one character. A line
        // of 85 prints as 80 and 5.
        if (line.size() == kListingLineWidth) sendPart();
    }
    // A last line without a line end is printed too.
    if (!line.empty()) sendPart();
    return out;
}

std::string_view PsTemplateName(PageKind kind) {
    switch (kind) {
        case PageKind::kPinBlock:
        case PageKind::kWaveform:
            return "POSTL1.DAT";
        case PageKind::kTextFile:
            return "POSTPTXT.DAT";
        default:
            return "POSTP.DAT";
    }
}

std::string ExpandPsTemplate(std::string_view templ, const PsJob& job) {
    std::string out;
    Expander expander(job);
    for (const char c : templ) {
        if (c == kEndOfText) break;
        expander.Char(c, out);
    }
    out += "  \r\n";
    out += kEndOfJob;
    return out;
}

}  // namespace orvex::documenter
