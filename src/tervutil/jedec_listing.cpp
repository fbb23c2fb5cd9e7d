// TERV's JEDEC files: the reader with what TERV takes from a header, and the D listing.
#include "tervutil/jedec_listing.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/core/ascii.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_writer.h"

namespace orvex::tervutil {
namespace {

using pld::FuseSpacer;

// The largest size_t value: no fuse number exceeds it, so it works as an open upper end for
// spacers and for the last band of a table.
constexpr std::size_t kAll = static_cast<std::size_t>(-1);

// Holds rows of width fuses each, from first up to but not including end. ListJedec cuts end back
// to the fuse count, so it may lie beyond it here.
struct Segment {
    std::size_t first, end, width;
};

// A note appears only where its fuse equals the first fuse of a listed row. A number inside a row,
// or at a row left out, prints nothing.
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

// The D listing of a TERV device or logic array, in the layout the suite keeps for it: a page
// prompt before each note in [pausedFrom, pausedThrough], and before every row at a multiple of
// `rowPause` below `rowPauseBelow`.
struct TervListingRows {
    pld::LayoutId layout;  // listed for the DeviceCode of the layout
    // Both ends belong to the range, so 2688, 2688 covers a note at fuse 2688 and no other.
    std::size_t pausedFrom, pausedThrough;
    // Zero means no prompts before rows. With 512 and 2559 they fall at 512, 1024, 1536 and 2048,
    // because 2560 is already past the limit.
    std::size_t rowPause = 0, rowPauseBelow = 0;
};

using enum pld::LayoutId;

constexpr std::array<TervListingRows, 9> kTervListings{{
    {Terv14Mx6, 288, 2592},
    {Terv26Mx6, 352, 2816},
    {Terv24Nk12, 440, 3608},
    {Terv26Mx12, 440, 5368},
    {Terv26Mx12L, 440, 5368},
    {Terv563, 2688, 2688, 512, 2559},
    {Terv561, 2352, 2352, 448, 2239},
    {Terv463, 1728, 1728, 432, 1728},
    {Terv461, 1472, 1472, 368, 1472},
}};

// An empty result for a code outside the table makes ListJedec fall back on ForeignListing.
std::optional<DeviceListing> TervListing(std::string_view code) {
    const auto it =
        std::find_if(kTervListings.begin(), kTervListings.end(),
                     [&](const TervListingRows& rows) { return pld::LayoutOf(rows.layout).code == code; });
    if (it == kTervListings.end()) return std::nullopt;
    // A layout added to the table above must also have rows behind TervRowsOf, because the result
    // is dereferenced straight away.
    const pld::TervRows& rows = *pld::TervRowsOf(it->layout);
    DeviceListing d;
    const std::size_t end = pld::LayoutOf(it->layout).fuseCount;
    for (std::size_t k = 0; k < rows.runs.size(); ++k) {
        // A run stores only its start and width, so it ends where the next one begins and the last
        // ends at the layout's fuse count. The runs must therefore be in ascending order.
        d.rows.push_back({rows.runs[k].first, k + 1 < rows.runs.size() ? rows.runs[k + 1].first : end,
                          rows.runs[k].width});
    }
    d.spacers.assign(rows.spacers.begin(), rows.spacers.end());
    for (pld::SectionNote& note : pld::TervNotes(rows)) {
        const bool paused = note.fuse >= it->pausedFrom && note.fuse <= it->pausedThrough;
        // The first note follows the header and direct notes follow the text before them, so
        // neither gets a blank line.
        d.notes.push_back({note.fuse, std::move(note.text), note.fuse != 0 && !note.direct, paused});
    }
    // The test for zero also ends the loop at once when rowPause is 0, where adding it would never
    // advance n.
    for (std::size_t n = it->rowPause; n != 0 && n < it->rowPauseBelow; n += it->rowPause)
        d.pauses.push_back(n);
    d.fieldsOnOneLine = rows.quantitiesOnOneLine;
    return d;
}

bool IsOneOf(std::string_view value, std::initializer_list<std::string_view> choices) {
    return std::find(choices.begin(), choices.end(), value) != choices.end();
}

// The row width of another maker's part: its geometry's, or for a small PAL part the one its PAL
// code fixes.
std::size_t ForeignRowWidth(const ListingInput& in) {
    // The result must not be 0, because ForeignListing steps from row to row by it.
    const DeviceGeometry& g = in.geometry;
    if (in.deviceCode == "22AP10" || in.deviceCode == "20G10") return 44;
    if (in.family != "PAL" || g.rowWidth == 40) return g.rowWidth;
    // palCode is a char, so 10, 12 and 14 are compared as character values and not as digits. Its
    // default 't' gives 32, whatever rowWidth says.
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

// A value that holds for the fuses up to and including `through`.
struct Band {
    std::size_t through;
    int value;
};
constexpr std::size_t kRest = kAll;

// The small PALs whose outputs have different numbers of terms: the terms (less one) of the group
// that a fuse lies in, and the correction of the output number computed from the group length.
struct UnevenPal {
    std::string_view code;
    std::array<Band, 3> terms;
    std::array<Band, 3> correction;
};
// Each limit includes the first fuse of the group it closes. For the 12L6 with 24-fuse rows, fuse
// 96 still counts four terms: 96 / 96 = 1, one pin below the first. Fuse 144 counts two: 144 / 48
// = 3, and the correction of 1 makes it two pins below. Arrays with fewer than three bands are
// filled with zeros, which are not reached because kRest matches first.
constexpr std::array<UnevenPal, 5> kUnevenPals{{
    {"12L6", {{{96, 3}, {288, 1}, {kRest, 3}}}, {{{143, 0}, {kRest, 1}}}},
    {"12H6", {{{96, 3}, {288, 1}, {kRest, 3}}}, {{{143, 0}, {kRest, 1}}}},
    {"14L8", {{{111, 3}, {448, 1}, {kRest, 3}}}, {{{111, 0}, {kRest, 1}}}},
    {"16L6", {{{255, 3}, {384, 1}, {kRest, 3}}}, {{{255, 0}, {385, 2}, {kRest, -1}}}},
    {"18L4", {{{216, 5}, {360, 4}, {kRest, 6}}}, {{{360, 0}, {kRest, -1}}}},
}};

// Takes the first band that reaches n, so limits must ascend and a kRest band must be present; the
// result of the search is dereferenced without a test for the end.
int InBand(std::span<const Band> bands, std::size_t n) {
    return std::find_if(bands.begin(), bands.end(), [&](const Band& band) { return n <= band.through; })
        ->value;
}

const UnevenPal* UnevenPalOf(std::string_view code) {
    const auto it = std::find_if(kUnevenPals.begin(), kUnevenPals.end(),
                                 [&](const UnevenPal& pal) { return pal.code == code; });
    return it == kUnevenPals.end() ? nullptr : &*it;
}

int TermsAt(std::string_view code, std::size_t n, int terms) {
    const UnevenPal* pal = UnevenPalOf(code);
    return pal ? InBand(pal->terms, n) : terms;
}

// A division by the current group length miscounts once earlier groups had another length. For the
// 16L6 with 32-fuse rows, fuse 512 gives 512 / 128 = 4, and the correction of -1 makes it the
// fifth pin below the first.
int OutputCorrection(std::string_view code, std::size_t n) {
    const UnevenPal* pal = UnevenPalOf(code);
    return pal ? InBand(pal->correction, n) : 0;
}

// Where the rows of a part narrow: the polarity bits of the 20RP parts, the configuration of the
// 20ARP parts.
struct Narrowing {
    std::string_view code;
    std::size_t fuse, width;
};
// Every fuse number here is a multiple of 40, so with 40-fuse rows the narrow part begins exactly
// at a row start.
constexpr std::array<Narrowing, 7> kNarrowings{{
    {"20RP8", 2560, 8},
    {"20RP6", 2560, 8},
    {"20RP4", 2560, 8},
    {"20ARP10", 3200, 10},
    {"20ARP8", 3280, 10},
    {"20ARP6", 3360, 10},
    {"20ARP4", 3440, 10},
}};

// The computed output number also identifies groups that are no output. For a 16V8 with first pin
// 19, eight terms and 32-fuse rows, fuse 2048 gives 19 - 2048 / 256 = 11, one below the last
// output at 12, and so the configuration note.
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
    // Eight here means nine rows per output: 9 * 44 = 396 fuses, so ten outputs fill the fuses
    // below 3960, where the configuration bits start.
    const int terms = code == "22AP10" || code == "20G10" ? 8 : in.geometry.termsPerOutput;

    // Without an entry in the table narrowAt stays at the fuse count, which first never reaches in
    // the loop, so the width of 0 is not used.
    std::size_t narrowAt = in.fuseCount, narrowWidth = 0;
    for (const Narrowing& narrowing : kNarrowings) {
        if (narrowing.code == code) narrowAt = narrowing.fuse, narrowWidth = narrowing.width;
    }

    int notesSoFar = 0;
    std::size_t width = ForeignRowWidth(in);
    for (std::size_t first = 0; first < in.fuseCount; first += width) {
        // The row where the width changes is already narrow, but its note still counts groups of
        // the wide rows.
        const std::size_t groupWidth = width;
        if (first >= narrowAt) width = narrowWidth;
        // The last row is cut short when the fuse count is not a multiple of the width.
        const std::size_t end = std::min(first + width, in.fuseCount);
        bool holdsOne = false;
        for (std::size_t n = first; n < end && !holdsOne; ++n)
            holdsOne = fuses.Get(n);
        // Leaving out a row also leaves out its note and its prompt, and notesSoFar does not count
        // it.
        if (!always && !holdsOne) continue;
        // Each row is a segment of its own, so that left-out rows can lie between listed ones.
        d.rows.push_back({first, end, width});
        if (!framed) continue;
        if (arp && first % 400 == 0 && first != 0) d.pauses.push_back(first);
        if (gal10 && first == 3960) d.notes.push_back({first, "N Configuration Bits*"});
        const bool outputNotes = gal10 ? first < 3959 : code != "22AP10" && !arp;
        // A termsPerOutput of -1 gives a group of 0, which the next line must catch before it
        // divides by it.
        const std::size_t group = static_cast<std::size_t>(TermsAt(code, first, terms) + 1) * groupWidth;
        if (!outputNotes || group == 0 || first % group != 0) continue;
        // With first pin 19 and groups of 256 fuses, fuse 512 gives 19 - 2 = 17.
        const int output = firstPin - static_cast<int>(first / group) + OutputCorrection(code, first);
        ++notesSoFar;
        const bool late = (in.vectorWidth != 20 && in.vectorWidth != 24) || output != firstPin;
        // Groups of four or more terms get a prompt before each late note; shorter ones share a
        // screen, so only every second note gets one.
        const bool pause = late && (TermsAt(code, first, terms) > 2 || notesSoFar % 2 == 0);
        d.notes.push_back({first, ForeignNote(in, output), first != 0, pause});
    }
    // Returning without spacers is also the signal to ListJedec that the listing is unframed.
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

// Keeps the dot because Header appends "JED" directly: "C:\X.Y\PART.JEX" becomes "C:\X.Y\PART."
// here. Dots in the directory part are passed over.
std::string UpToDot(std::string_view name) {
    const auto slash = name.find_last_of("\\:");
    const auto dot = name.find('.', slash == std::string_view::npos ? 0 : slash + 1);
    return std::string(dot == std::string_view::npos ? name : name.substr(0, dot + 1));
}

std::string Header(const ListingInput& in, bool jex) {
    std::string head;
    const std::string stamp = in.date + "  " + in.time;
    if (!jex) {
        // The coverage also selects the header: kNoCoverage (9999) gives the translation line,
        // values below 200 the older tool's line, and anything from 200 to 1000 no header.
        if (in.coverage > 1000) {
            head += "JEDEC PLD file " + UpToDot(in.jedecName) + "JED created on TERVXLT  " + stamp + "\n \n";
        } else if (in.coverage < 200) {
            head += in.maker + " TAVIS(tm) V2.71.  " + stamp;
            if (in.coverage <= 100) {
                std::string number = std::to_string(in.coverage);
                // Pads the number to three places, as ReadTervJedec expects it after the equals
                // sign: 95 is written as " 95%" after one more blank. The minimum keeps the
                // unsigned subtraction from wrapping.
                head +=
                    "  Fault Coverage = " + std::string(3 - std::min<std::size_t>(3, number.size()), ' ') +
                    number + "%";
            } else {
                head += " ";
            }
            head += "\n \n";
        }
    } else if (in.fileCurrent) {
        // The colon here is the first in the header, and ReadTervJedec finds the source name by
        // it.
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
    // A dot in a directory does not count, so "A.B\C" has an empty extension. The search takes the
    // first dot of the last component, while WithExtension cuts at the last.
    const auto dot = name.find('.', base);
    return platform::UpperAscii(dot == std::string_view::npos ? "" : name.substr(dot + 1));
}

std::string WithExtension(std::string_view name, std::string_view extension) {
    const auto slash = name.find_last_of("\\:/");
    const auto base = slash == std::string_view::npos ? 0 : slash + 1;
    const auto dot = name.rfind('.');
    // A dot before base belongs to a directory, so "A.B\C" keeps its whole name and becomes
    // "A.B\C.JEX".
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
    // A QF outside the range leaves fuseCount empty rather than cut to the limit.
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
            // The name ends at the first character that is neither a letter, digit nor underscore,
            // or after 16: "PART_1.JED" gives "PART_1".
            while (end < header.size() && end - i < 16 &&
                   (std::isalnum(static_cast<unsigned char>(header[end])) || header[end] == '_'))
                ++end;
            file.sourceName = header.substr(i, end - i);
        }
    }
    const auto tavis = header.find("TAVIS(tm");
    if (tavis != std::string::npos) {
        // Stays at this value unless a well-formed number follows, so a header without one is
        // still told apart from no header at all.
        file.coverage = kCoverageUnset;
        const auto equals = header.find('=', tavis);
        if (equals != std::string::npos) {
            std::string digits = header.substr(equals + 1, 4);
            bool whole = digits.size() == 4;
            // Starts at 1 because the first of the four characters is the blank after the equals
            // sign.
            for (std::size_t k = 1; k < digits.size(); ++k)
                if (digits[k] != ' ' && !std::isdigit(static_cast<unsigned char>(digits[k]))) whole = false;
            if (whole) {
                auto digit = [](char c) { return c >= '1' && c <= '9' ? c - '0' : 0; };
                // "  95" gives 10 * 9 + 5 = 95 and "   7" gives 7, since a blank counts as 0. A 1
                // in the hundreds place means 100.
                file.coverage = digits[1] == '1' ? 100 : 10 * digit(digits[2]) + digit(digits[3]);
            }
        }
    }
    return file;
}

Listing ListJedec(const ListingInput& in, const pld::FuseMap& fuses, const pld::VectorBuffer& vectors) {
    ListingInput input = in;
    // Keeps the listing inside the map even when the current device claims more fuses than it
    // holds.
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
        // No line end here, so the first row continues the line.
        jedec.preamble += "*QP" + qp + " *QF" + qf + " *F0" + (in.secured ? " *G1 " : " ");
    } else if (!terv && in.coverage < 200) {
        jedec.preamble += "*QP" + qp + "\n*QF" + qf + " *F0 " + (in.secured ? "*G1" : " ") + "\n";
    } else {
        jedec.preamble += "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (in.secured ? "*G1\n" : "");
    }
    for (const Segment& segment : layout.rows) {
        const std::size_t end = std::min(segment.end, input.fuseCount);
        // Segments wholly beyond the fuse count are dropped, as when a fixed layout is listed with
        // a smaller count.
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
        // In a framed listing this star ends the field before the row, which is why close is empty
        // there. The order matters: prompt, star, then the notes; the last row gets its star from
        // afterFields.
        if (framed) field.notes.emplace_back("*");
        for (const Note& note : layout.notes) {
            if (note.fuse != field.first) continue;
            if (note.pauseBefore) field.notes.emplace_back(kMidPagePause);
            if (note.blankBefore) field.notes.emplace_back(" ");
            field.notes.push_back(note.text);
        }
    }
    jedec.afterFields = std::string("*\n \n") + std::string(kEndOfPagePause) + "\n";
    // The literal is split because a hex escape takes in every hex digit after it, so "\x030000"
    // would be read as one character.
    jedec.trailer =
        "\x03"
        "0000\n";
    // An empty buffer keeps WriteJedec from writing vectors, which are added below with their
    // prompts.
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
        // The first vector that starts with a blank ends the list, so vectors after a gap are not
        // shown.
        for (std::size_t k = 1;
             vectors.At((k - 1) * in.vectorWidth) != ' ' && k * in.vectorWidth <= vectors.Capacity(); ++k) {
            // The prompt comes before vectors 20, 40 and so on, so the first screen holds 19.
            if (k % 20 == 0) vectorLines.emplace_back(kMidPagePause);
            std::string number = std::to_string(k);
            if (number.size() < 4) number.insert(0, 4 - number.size(), '0');
            std::string line = "V" + number + " ";
            for (std::size_t i = 0; i < in.vectorWidth; ++i)
                line += vectors.At((k - 1) * in.vectorWidth + i);
            vectorLines.push_back(line + "*");
        }
    }
    // The vectors are collected apart because inserting into lines would invalidate checksumLine.
    // If no such line was found, they go at the end.
    lines.insert(checksumLine, vectorLines.begin(), vectorLines.end());
    listing.lines = std::move(lines);
    return listing;
}

}  // namespace orvex::tervutil
