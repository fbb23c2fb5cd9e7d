// TERV's JEDEC files: the reader with what TERV takes from a header, and the D listing.
#include "tervutil/jedec_listing.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>

#include "pld/jedec_writer.h"

namespace orvex::tervutil {
namespace {

using pld::FuseSpacer;

constexpr std::size_t kAll = static_cast<std::size_t>(-1);

struct Segment {
    std::size_t first, end, width;
};

struct Note {
    std::size_t fuse;
    std::string text;
    bool blankBefore = true;
    bool pauseBefore = false;
};

// How the D listing lays out one TERV device: its rows, the blanks inside them and the notes.
struct DeviceListing {
    std::vector<Segment> rows;
    std::vector<FuseSpacer> spacers;
    std::vector<Note> notes;
    std::vector<std::size_t> pauses;  // row starts with a page prompt before them
    bool fieldsOnOneLine = false;     // QP, QF and F0 share the first row's line
};

std::vector<Note> OutputNotes(std::initializer_list<std::size_t> starts, int firstPin) {
    std::vector<Note> notes;
    int pin = firstPin;
    for (std::size_t start : starts) {
        notes.push_back({start, "N Output Pin " + std::to_string(pin) + "*", start != 0, pin != firstPin});
        --pin;
    }
    return notes;
}

void AddPauses(DeviceListing& listing, std::size_t step, std::size_t below) {
    for (std::size_t n = step; n < below; n += step)
        listing.pauses.push_back(n);
}

std::optional<DeviceListing> TervListing(std::string_view code) {
    DeviceListing d;
    auto add = [&](std::vector<Note> more) { d.notes.insert(d.notes.end(), more.begin(), more.end()); };
    if (code == "14MX6") {
        d.rows = {{0, 2696, 36}};
        d.spacers = {{0, 2694, 4, 3}};
        add(OutputNotes({0, 288, 576, 864, 1152, 1440, 1728, 2016}, 19));
        add({{2304, "N Output Enable 19,18,...12*", true, true},
             {2592, "N Sync Preset, Async Clear, Macrocell 19,18,...12*", true, true}});
    } else if (code == "26MX6") {
        d.rows = {{0, 3256, 44}, {3256, 3288, 44}, {3288, 3289, 44}};
        d.spacers = {{0, kAll, 4, 3}};
        add(OutputNotes({0, 352, 704, 1056, 1408, 1760, 2112, 2464}, 22));
        add({{2816, "N Output Enable 22, 21,...,15*", true, true},
             {3168, "N Synchronous Preset*"},
             {3212, "N Asynchronous Reset*"},
             {3256, "N Macro Cell Configurations for Output 22,21,...,15*"},
             {3288, "N Input Pull-Up Bit*", false}});
    } else if (code == "24NK12") {
        d.rows = {{0, 4088, 44}};
        d.spacers = {{0, 4086, 4, 3}};
        d.fieldsOnOneLine = true;
        add({{0, "N Asynchronous Clear*", false}});
        add(OutputNotes({44, 440, 836, 1232, 1628, 2024, 2420, 2816, 3212, 3608}, 23));
        add({{4004, "N Synchronous Preset, Macrocell 23,22,...14*"}});
    } else if (code == "26MX12" || code == "26MX12L") {
        const bool l = code == "26MX12L";
        d.fieldsOnOneLine = true;
        if (l) {
            d.rows = {{0, 5848, 44}, {5848, 5849, 1}, {5849, 5873, 44}};
            d.spacers = {{0, 5846, 4, 3}, {5856, 5856, 1, 0}, {5864, 5864, 1, 0}};
        } else {
            d.rows = {{0, 5828, 44}};
            d.spacers = {{0, 5806, 4, 3}, {5809, 5826, 2, 1}};
        }
        add({{0, "N Asynchronous Clear*", false}});
        add(OutputNotes({44, 440, 924, 1496, 2156, 2904, 3652, 4312, 4884, 5368}, 23));
        add({{5764, "N Synchronous Preset, Macrocell 23,22,...14*"}});
        if (l) add({{5848, "N Zero Power Bit*"}, {5849, "N Signature Word*"}});
    } else if (code == "563" || code == "561") {
        const bool big = code == "563";
        const std::size_t width = big ? 64 : 56, polarity = big ? 2688 : 2352;
        d.rows = {
            {0, polarity, width}, {polarity, polarity + 10, width}, {polarity + 10, polarity + 26, width}};
        d.spacers = {{0, polarity - 1, width, big ? 43u : 35u}, {polarity + 17, polarity + 17, 1, 0}};
        add({{0,
              big ? "N     AND array (42 P-Terms X 44 Input Lines)      OR array (42 X 20)*"
                  : "N     AND array (42 P-T X 36 Input Lines)  OR array (42 X 20)*",
              false},
             {polarity, big ? "N Polarity 23,22,...14*" : "N Polarity 19,18,..,11,9*", true, true},
             {polarity + 10, "N Signature Word MSB and LSB*"}});
        AddPauses(d, big ? 512 : 448, big ? 2559 : 2239);
    } else if (code == "463" || code == "461") {
        const bool big = code == "463";
        const std::size_t width = big ? 54 : 46, enables = big ? 1728 : 1472, line = big ? 44 : 36;
        const std::size_t polarity = enables + 10 * line;
        d.rows = {{0, enables, width}, {enables, polarity, line}, {polarity, polarity + 10, line}};
        d.spacers = {{0, enables - 1, width, big ? 43u : 35u}};
        add({{0,
              big ? "N     AND array (32 P-Terms X 44 Input Lines)      OR array*"
                  : "N     AND array (32 P-T X 36 Input Lines)  OR array*",
              false},
             {enables, big ? "N     Output Enables 14,15,...23*" : "N     Output Enables 9,11,...19*", true,
              true},
             {polarity, big ? "N Polarity 23,22,...14*" : "N Polarity 19,18,..,11,9*"}});
        AddPauses(d, big ? 432 : 368, enables);
    } else {
        return std::nullopt;
    }
    return d;
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// The row width of another maker's part: its geometry's, or for a small PAL part the one its PAL
// code fixes.
std::size_t ForeignRowWidth(const ListingInput& in) {
    const DeviceGeometry& g = in.geometry;
    if (in.deviceCode == "22AP10" || in.deviceCode == "20G10") return 44;
    if (in.family != "PAL" || g.rowWidth == 40) return g.rowWidth;
    switch (g.palCode) {
        case 10:
            return 20;
        case 12:
        case 'p':
            return 24;
        case 14:
        case 'r':
            return 28;
        case 't':
            return 32;
        case 'v':
            return 36;
        default:
            return g.rowWidth;
    }
}

// The small PALs whose outputs have different numbers of terms: the terms (less one) of the group
// that a fuse lies in, and the correction of the output number computed from the group length.
int TermsAt(std::string_view code, std::size_t n, int terms) {
    if (code == "12L6" || code == "12H6") return n >= 97 && n <= 288 ? 1 : 3;
    if (code == "14L8") return n >= 112 && n <= 448 ? 1 : 3;
    if (code == "16L6") return n >= 256 && n <= 384 ? 1 : 3;
    if (code == "18L4") return n <= 216 ? 5 : n <= 360 ? 4 : 6;
    return terms;
}

int OutputCorrection(std::string_view code, std::size_t n) {
    if ((code == "12L6" || code == "12H6") && n > 143) return 1;
    if (code == "14L8" && n > 111) return 1;
    if (code == "16L6") return n > 385 ? -1 : n > 255 ? 2 : 0;
    if (code == "18L4" && n > 360) return -1;
    return 0;
}

std::string ForeignNote(const ListingInput& in, int output) {
    const std::string& code = in.deviceCode;
    if (in.vectorWidth == 20 && (in.family == "EP" || code == "18U8") && (output == 11 || output == 10))
        return code == "320" ? "N Macrocell 19,18,...12*"
                             : "N Sync Preset, Async Clear, Macrocell 19,18,...12*";
    if ((code == "16V8" && output == 11) || (code == "20V8" && output == 14)) return "N Configuration Bits*";
    if ((IsOneOf(code, {"16P8", "16RP8", "16RP6", "16RP4"}) && output == 11) ||
        (IsOneOf(code, {"20RP4", "20RP6", "20RP8"}) && output == 14))
        return "N Polarity Bits*";
    return "N Output Pin " + std::to_string(output) + "*";
}

// Another maker's part: rows of the width its geometry gives, written when they hold a 1 (always
// for the families whose files list every row); for the families PAL, EP and GAL, the 20G10 and
// the 22AP10 also "*" row ends, blanks every four fuses and a note at each output's first row.
DeviceListing ForeignListing(const ListingInput& in, const pld::FuseMap& fuses) {
    DeviceListing d;
    const std::string& code = in.deviceCode;
    const bool gal10 = code == "20G10" || code == "22AP10";
    const bool framed = gal10 || IsOneOf(in.family, {"PAL", "EP", "GAL", "PALC"});
    const bool always = gal10 || IsOneOf(in.family, {"EP", "GAL"}) ||
                        IsOneOf(code, {"20RP4", "20RP6", "20RP8", "20ARP4", "20ARP6", "20ARP8", "20ARP10"});
    const bool arp = IsOneOf(code, {"20ARP4", "20ARP6", "20ARP8"});
    const int firstPin = in.geometry.firstOutputPin;
    const int terms = code == "22AP10" || code == "20G10" ? 8 : in.geometry.termsPerOutput;

    // Where the rows narrow: the polarity bits of the 20RP parts, the configuration of the 20ARP.
    std::size_t narrowAt = in.fuseCount, narrowWidth = 0;
    if (IsOneOf(code, {"20RP8", "20RP6", "20RP4"})) narrowAt = 2560, narrowWidth = 8;
    if (code == "20ARP10") narrowAt = 3200, narrowWidth = 10;
    if (code == "20ARP8") narrowAt = 3280, narrowWidth = 10;
    if (code == "20ARP6") narrowAt = 3360, narrowWidth = 10;
    if (code == "20ARP4") narrowAt = 3440, narrowWidth = 10;

    int notesSoFar = 0;
    std::size_t width = ForeignRowWidth(in);
    for (std::size_t first = 0; first < in.fuseCount; first += width) {
        // The row where the width changes is already narrow, but its note still counts groups of
        // the wide rows.
        const std::size_t groupWidth = width;
        if (first >= narrowAt) width = narrowWidth;
        const std::size_t end = std::min(first + width, in.fuseCount);
        bool holdsOne = false;
        for (std::size_t n = first; n < end && !holdsOne; ++n)
            holdsOne = fuses.Get(n);
        if (!always && !holdsOne) continue;
        d.rows.push_back({first, end, width});
        if (!framed) continue;
        if (arp && first % 400 == 0 && first != 0) d.pauses.push_back(first);
        if (gal10 && first == 3960) d.notes.push_back({first, "N Configuration Bits*"});
        const bool outputNotes = gal10 ? first < 3959 : code != "22AP10" && !arp;
        const std::size_t group = static_cast<std::size_t>(TermsAt(code, first, terms) + 1) * groupWidth;
        if (!outputNotes || group == 0 || first % group != 0) continue;
        const int output = firstPin - static_cast<int>(first / group) + OutputCorrection(code, first);
        ++notesSoFar;
        const bool late = (in.vectorWidth != 20 && in.vectorWidth != 24) || output != firstPin;
        const bool pause = late && (TermsAt(code, first, terms) > 2 || notesSoFar % 2 == 0);
        d.notes.push_back({first, ForeignNote(in, output), first != 0, pause});
    }
    if (!framed) return d;
    if (code == "20G10") {
        d.spacers = {{0, 3959, 4, 3}, {3960, kAll, 3, 2}};
    } else if (code == "22AP10") {
        d.spacers = {{0, 3959, 4, 3}};
    } else {
        d.spacers = {{0, kAll, 4, 3}};
    }
    return d;
}

std::string UpToDot(std::string_view name) {
    const auto slash = name.find_last_of("\\:");
    const auto dot = name.find('.', slash == std::string_view::npos ? 0 : slash + 1);
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot + 1));
}

std::string Header(const ListingInput& in, bool jex) {
    std::string head;
    const std::string stamp = in.date + "  " + in.time;
    if (!jex) {
        if (in.coverage > 1000) {
            head += "JEDEC PLD file " + UpToDot(in.jedecName) + "JED created on TERVXLT  " + stamp + "\n \n";
        } else if (in.coverage < 200) {
            head += in.maker + " TAVIS(tm) V2.71.  " + stamp;
            if (in.coverage <= 100) {
                std::string number = std::to_string(in.coverage);
                head +=
                    "  Fault Coverage = " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') +
                    number + "%";
            } else {
                head += " ";
            }
            head += "\n \n";
        }
    } else if (in.fileCurrent) {
        head += "JEDEC TERV file Translated from: " + in.sourceName + "     " + stamp + "\n";
        head += std::string(34, ' ') + UpToDot(in.jedecName) + "JED\n";
        head += "Target TERV device = " + in.shownCode + "\n";
    }
    return head;
}

}  // namespace

std::string Extension(std::string_view name) {
    const auto slash = name.find_last_of("\\:/");
    const auto base = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = name.find('.', base);
    std::string extension(dot == std::string_view::npos ? "" : name.substr(dot + 1));
    for (char& c : extension)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return extension;
}

std::string WithExtension(std::string_view name, std::string_view extension) {
    const auto slash = name.find_last_of("\\:/");
    const auto base = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = name.rfind('.');
    std::string stem(dot == std::string_view::npos || dot < base ? name : name.substr(0, dot));
    return stem + "." + std::string(extension);
}

TervJedecFile ReadTervJedec(std::string_view text, bool jexName, std::size_t vectorWidth, pld::FuseMap& fuses,
                            pld::VectorBuffer& vectors) {
    TervJedecFile file;
    fuses = pld::FuseMap(kMapFuses);
    vectors = pld::VectorBuffer(vectorWidth, kVectorChars);
    pld::JedecReadStyle style;
    style.vectorAlphabet = "01BCFHKLNPXZ";
    style.vectorLimit = kVectorChars - 1;
    style.widthFromFile = true;
    file.read = pld::ReadJedec(text, style, fuses, vectors);
    for (const pld::JedecIssue& issue : file.read.issues)
        file.errors.push_back(issue.kind == pld::JedecIssueKind::FuseAddress
                                  ? "ERROR! *L address not in range"
                                  : "ERROR! *V address not in range");
    if (file.read.qf && *file.read.qf >= 1 && *file.read.qf <= kMapFuses) file.fuseCount = file.read.qf;
    if (file.read.qp && *file.read.qp != 0) file.vectorWidth = file.read.qp;
    file.loadChecksum = pld::HexWord(file.read.computedChecksum);

    const std::string& header = file.read.header;
    if (jexName) {
        const auto colon = header.find(':');
        if (colon != std::string::npos) {
            std::size_t i = colon + 1;
            while (i < header.size() && header[i] == ' ')
                ++i;
            std::size_t end = i;
            while (end < header.size() && end - i < 16 &&
                   (std::isalnum(static_cast<unsigned char>(header[end])) || header[end] == '_'))
                ++end;
            file.sourceName = header.substr(i, end - i);
        }
    }
    const auto tavis = header.find("TAVIS(tm");
    if (tavis != std::string::npos) {
        file.coverage = kCoverageUnset;
        const auto equals = header.find('=', tavis);
        if (equals != std::string::npos) {
            std::string digits = header.substr(equals + 1, 4);
            bool whole = digits.size() == 4;
            for (std::size_t k = 1; k < digits.size(); ++k)
                if (digits[k] != ' ' && !std::isdigit(static_cast<unsigned char>(digits[k]))) whole = false;
            if (whole) {
                auto digit = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
                file.coverage = digits[1] == '1' ? 100 : 10 * digit(digits[2]) + digit(digits[3]);
            }
        }
    }
    return file;
}

Listing ListJedec(const ListingInput& in, const pld::FuseMap& fuses, const pld::VectorBuffer& vectors) {
    ListingInput input = in;
    input.fuseCount = std::min(in.fuseCount, fuses.Size());
    const bool jex = Extension(in.jedecName) == "JEX";
    // A 22V10 is listed in the 26MX12 layout it shares, the PLS arrays in those of the 463 and 461.
    std::optional<DeviceListing> terv;
    if (in.family == "TERV" || in.family == "PALA") terv = TervListing(in.deviceCode);
    if (in.deviceCode == "PLS173") terv = TervListing("463");
    if (in.deviceCode == "PLS153") terv = TervListing("461");
    const DeviceListing layout = terv ? *terv : ForeignListing(input, fuses);
    const bool framed = terv || !layout.spacers.empty();

    pld::JedecLayout jedec;
    jedec.lineEnd = "\n";
    jedec.preamble = "\x02\n" + Header(in, jex);
    const std::string qp = std::to_string(in.vectorWidth), qf = std::to_string(input.fuseCount);
    if (layout.fieldsOnOneLine) {
        jedec.preamble += "*QP" + qp + " *QF" + qf + " *F0" + (in.secured ? " *G1 " : " ");
    } else if (!terv && in.coverage < 200) {
        jedec.preamble += "*QP" + qp + "\n*QF" + qf + " *F0 " + (in.secured ? "*G1" : " ") + "\n";
    } else {
        jedec.preamble += "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (in.secured ? "*G1\n" : "");
    }
    for (const Segment& segment : layout.rows) {
        const std::size_t end = std::min(segment.end, input.fuseCount);
        if (segment.first >= end) continue;
        pld::FuseField prototype;
        prototype.spacers = layout.spacers;
        prototype.close = framed ? "" : "\n";
        prototype.spaceAtEnd = false;
        pld::AppendRows(jedec.fields, segment.first, end, segment.width, prototype);
    }
    for (pld::FuseField& field : jedec.fields) {
        if (std::find(layout.pauses.begin(), layout.pauses.end(), field.first) != layout.pauses.end())
            field.notes.emplace_back(kMidPagePause);
        if (framed) field.notes.emplace_back("*");
        for (const Note& note : layout.notes) {
            if (note.fuse != field.first) continue;
            if (note.pauseBefore) field.notes.emplace_back(kMidPagePause);
            if (note.blankBefore) field.notes.emplace_back(" ");
            field.notes.push_back(note.text);
        }
    }
    jedec.afterFields = std::string("*\n \n") + std::string(kEndOfPagePause) + "\n";
    jedec.trailer =
        "\x03"
        "0000\n";
    pld::VectorBuffer none(0, 0);
    const pld::JedecText text = pld::WriteJedec(jedec, fuses, none);

    Listing listing;
    listing.checksum = text.checksum;
    std::size_t start = 0;
    const std::string& all = text.text;
    std::vector<std::string> lines;
    while (start < all.size()) {
        const auto end = all.find('\n', start);
        lines.push_back(all.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? all.size() : end + 1;
    }
    // The vectors go before the checksum line, with a prompt every 20.
    auto checksumLine = std::find_if(lines.begin(), lines.end(),
                                     [](const std::string& s) { return s.size() == 6 && s[0] == 'C'; });
    std::vector<std::string> vectorLines;
    if (in.vectorWidth > 0) {
        for (std::size_t k = 1;
             vectors.At((k - 1) * in.vectorWidth) != ' ' && k * in.vectorWidth <= vectors.Capacity(); ++k) {
            if (k % 20 == 0) vectorLines.emplace_back(kMidPagePause);
            std::string number = std::to_string(k);
            if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
            std::string line = "V" + number + " ";
            for (std::size_t i = 0; i < in.vectorWidth; ++i)
                line += vectors.At((k - 1) * in.vectorWidth + i);
            vectorLines.push_back(line + "*");
        }
    }
    lines.insert(checksumLine, vectorLines.begin(), vectorLines.end());
    listing.lines = std::move(lines);
    return listing;
}

}  // namespace orvex::tervutil
