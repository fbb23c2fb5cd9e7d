// The programmers' JEDEC writers: the frame every file and listing shares, the VX fields (the
// suite's, with the programmers' notes and the VX5420's tail after QF), and the TERV rows, each
// device a row of the table below.
#include <algorithm>
#include <array>
#include <limits>
#include <span>

#include "common/programmer_jedec/programmer_jedec.h"
#include "pld/device.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_writer.h"

namespace orvex::programmer_jedec {

namespace {

using pld::FuseField;
using pld::FuseSpacer;

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// ---- TERV rows ----

// From `first` on, rows are `width` fuses long, up to the next segment or QF.
struct RowSegment {
    std::size_t first;
    std::size_t width;
};

// A note line before the row that starts at `fuse`; all but a note at fuse 0 follow a line holding
// one blank.
struct RowNote {
    std::size_t fuse;
    std::string_view text;
};

struct TervRows {
    std::string_view code;
    std::span<const RowSegment> segments;
    std::span<const FuseSpacer> spacers;
    std::span<const RowNote> notes;
    // A row that holds only 0s is left out, unless it starts below `alwaysBelow` or at `alwaysFrom`
    // or after it.
    std::size_t alwaysBelow = 0;
    std::size_t alwaysFrom = 0;
    bool fieldsOnOneLine = false;  // QP, QF and F0 on the line that the first row's "*" ends
    // An idle row starting at or below this fuse is filled: fuses 4.. of the row become 1.
    std::optional<std::size_t> fillIdleUpTo;
    // The number of outputs the device parameters keep for the device, set by writing its file.
    std::optional<int> outputCount;
};

constexpr std::array<RowSegment, 1> kRows36{{{0, 36}}};
constexpr std::array<RowSegment, 1> kRows44{{{0, 44}}};
constexpr std::array<RowSegment, 4> kRowsMx12L{{{0, 44}, {5808, 40}, {5848, 1}, {5849, 24}}};
constexpr std::array<RowSegment, 3> kRows563{{{0, 64}, {2688, 10}, {2698, 16}}};
constexpr std::array<RowSegment, 3> kRows561{{{0, 56}, {2352, 10}, {2362, 16}}};
constexpr std::array<RowSegment, 3> kRows463{{{0, 54}, {1728, 44}, {2168, 10}}};
constexpr std::array<RowSegment, 3> kRows461{{{0, 46}, {1472, 36}, {1832, 10}}};

constexpr std::array<FuseSpacer, 1> kNibbles{{{0, kAll, 4, 3}}};
constexpr std::array<FuseSpacer, 2> kSpacersMx12{{{0, 5807, 4, 3}, {5809, kAll, 2, 1}}};
constexpr std::array<FuseSpacer, 3> kSpacersMx12L{{{0, 5847, 4, 3}, {5856, 5856, 1, 0}, {5864, 5864, 1, 0}}};
constexpr std::array<FuseSpacer, 2> kSpacers563{{{0, 2687, 64, 43}, {2705, 2705, 1, 0}}};
constexpr std::array<FuseSpacer, 2> kSpacers561{{{0, 2351, 56, 35}, {2369, 2369, 1, 0}}};
constexpr std::array<FuseSpacer, 1> kSpacers463{{{0, 1727, 54, 43}}};
constexpr std::array<FuseSpacer, 1> kSpacers461{{{0, 1471, 46, 35}}};

constexpr std::array<RowNote, 10> kNotes14Mx6{{
    {0, "N Output Pin 19*"},
    {288, "N Output Pin 18*"},
    {576, "N Output Pin 17*"},
    {864, "N Output Pin 16*"},
    {1152, "N Output Pin 15*"},
    {1440, "N Output Pin 14*"},
    {1728, "N Output Pin 13*"},
    {2016, "N Output Pin 12*"},
    {2304, "N Output Enable 19,18,...12*"},
    {2592, "N Sync Preset, Async Clear, Macrocell 19,18,...12*"},
}};

constexpr std::array<RowNote, 12> kNotes24Nk12{{
    {0, "N Asynchronous Clear*"},
    {44, "N Output Pin 23*"},
    {440, "N Output Pin 22*"},
    {836, "N Output Pin 21*"},
    {1232, "N Output Pin 20*"},
    {1628, "N Output Pin 19*"},
    {2024, "N Output Pin 18*"},
    {2420, "N Output Pin 17*"},
    {2816, "N Output Pin 16*"},
    {3212, "N Output Pin 15*"},
    {3608, "N Output Pin 14*"},
    {4004, "N Synchronous Preset, Macrocell 23,22,...14*"},
}};

constexpr std::array<RowNote, 14> kNotesMx12{{
    {0, "N Asynchronous Clear*"},
    {44, "N Output Pin 23*"},
    {440, "N Output Pin 22*"},
    {924, "N Output Pin 21*"},
    {1496, "N Output Pin 20*"},
    {2156, "N Output Pin 19*"},
    {2904, "N Output Pin 18*"},
    {3652, "N Output Pin 17*"},
    {4312, "N Output Pin 16*"},
    {4884, "N Output Pin 15*"},
    {5368, "N Output Pin 14*"},
    {5764, "N Synchronous Preset, Macrocell 23,22,...14*"},
    {5848, "N Zero Power Bit*"},  // rows of their own only in the TERV26MX12L
    {5849, "N Signature Word*"},
}};

constexpr std::array<RowNote, 3> kNotes563{{
    {0, "N     AND array (42 P-Terms X 44 Input Lines)      OR array (42 X 20)*"},
    {2688, "N Polarity 23,22,...14*"},
    {2698, "N Signature Word MSB and LSB*"},
}};
constexpr std::array<RowNote, 3> kNotes561{{
    {0, "N     AND array (42 P-T X 36 Input Lines)  OR array (42 X 20)*"},
    {2352, "N Polarity 19,18,..,11,9*"},
    {2362, "N Signature Word MSB and LSB*"},
}};
constexpr std::array<RowNote, 3> kNotes463{{
    {0, "N     AND array (32 P-Terms X 44 Input Lines)      OR array*"},
    {1728, "N     Output Enables 14,15,...23*"},
    {2168, "N Polarity 23,22,...14*"},
}};
constexpr std::array<RowNote, 3> kNotes461{{
    {0, "N     AND array (32 P-T X 36 Input Lines)  OR array*"},
    {1472, "N     Output Enables 9,11,...19*"},
    {1832, "N Polarity 19,18,..,11,9*"},
}};

const std::array<TervRows, 8> kTervRows{{
    {"14MX6", kRows36, kNibbles, kNotes14Mx6, 0, 2304, false, std::nullopt, 7},
    {"24NK12", kRows44, kNibbles, kNotes24Nk12, 44, 4004, true, std::nullopt, 8},
    {"26MX12", kRows44, kSpacersMx12, std::span(kNotesMx12).first(12), 0, 5808, true, std::nullopt, 6},
    {"26MX12L", kRowsMx12L, kSpacersMx12L, kNotesMx12, 0, 5808, true, 5764, 6},
    {"563", kRows563, kSpacers563, kNotes563, kAll, kAll, false, std::nullopt, std::nullopt},
    {"561", kRows561, kSpacers561, kNotes561, kAll, kAll, false, std::nullopt, std::nullopt},
    {"463", kRows463, kSpacers463, kNotes463, kAll, kAll, false, std::nullopt, std::nullopt},
    {"461", kRows461, kSpacers461, kNotes461, kAll, kAll, false, std::nullopt, std::nullopt},
}};

// A code with no row layout of its own (26MX6, 26W12BL, ...): every fuse below QF in rows of 44.
const TervRows kPlainRows{"", kRows44, {}, {}, kAll, kAll, false, std::nullopt, std::nullopt};

const TervRows& RowsOf(std::string_view code) {
    for (const TervRows& rows : kTervRows) {
        if (rows.code == code) return rows;
    }
    return kPlainRows;
}

std::size_t RowWidth(const TervRows& rows, std::size_t start, std::size_t& segmentEnd) {
    std::size_t width = rows.segments.front().width;
    segmentEnd = kAll;
    for (const RowSegment& segment : rows.segments) {
        if (segment.first <= start) {
            width = segment.width;
        } else {
            segmentEnd = std::min(segmentEnd, segment.first);
        }
    }
    return width;
}

bool HoldsOne(const pld::FuseMap& fuses, std::size_t first, std::size_t end) {
    for (std::size_t fuse = first; fuse < end; ++fuse) {
        if (fuses.Get(fuse)) return true;
    }
    return false;
}

std::vector<FuseField> TervFields(const TervRows& rows, std::size_t qf, pld::FuseMap& fuses) {
    std::vector<FuseField> fields;
    qf = std::min(qf, fuses.Size());
    for (std::size_t start = 0; start < qf;) {
        std::size_t segmentEnd = kAll;
        const std::size_t width = RowWidth(rows, start, segmentEnd);
        const std::size_t end = std::min({start + width, segmentEnd, qf});
        bool written = start < rows.alwaysBelow || start >= rows.alwaysFrom || HoldsOne(fuses, start, end);
        if (!written && rows.fillIdleUpTo && start <= *rows.fillIdleUpTo) {
            for (std::size_t fuse = start + 4; fuse < end; ++fuse)
                fuses.Set(fuse, true);
            written = true;
        }
        if (written) {
            FuseField field;
            field.first = start;
            field.count = end - start;
            field.spacers = rows.spacers;
            for (const RowNote& note : rows.notes) {
                if (note.fuse != start) continue;
                if (start != 0) field.notes.emplace_back(" ");
                field.notes.emplace_back(note.text);
            }
            fields.push_back(std::move(field));
        }
        start = end;
    }
    return fields;
}

std::string TervFieldHeader(const TervRows& rows, const ListingInput& in) {
    const std::string qp = std::to_string(in.qp), qf = std::to_string(in.qf);
    if (rows.fieldsOnOneLine)
        return "*QP" + qp + " *QF" + qf + " *F0" + (in.autoSecure ? " *G1 " : " ") + "*\n";
    return "*QP" + qp + "\n*QF" + qf + "\n*F0" + (in.autoSecure ? "\n*G1" : "") + "*\n";
}

// ---- VX fields ----

FuseField VxField(std::size_t first, std::size_t count, std::string_view afterNumber, std::size_t perLine,
                  std::string_view close = "*\n") {
    FuseField field;
    field.first = first;
    field.count = count;
    field.afterNumber = afterNumber;
    field.perLine = perLine;
    field.close = close;
    return field;
}

constexpr std::string_view kArrayNote5312 = "N    AND/OR Array(Fuse Number 0 to 13439)*";
constexpr std::string_view kArrayNote5420 = "N    AND/OR Array(Fuse Number 0 to 21739)*";

// The saved VX5312 file: the suite's fields, each cell line ending at its "*".
std::vector<FuseField> Vx5312FileFields() {
    auto fields = pld::VxFuseFields(pld::LayoutOf(pld::LayoutId::Vx5312));
    for (FuseField& field : fields) {
        if (field.close == "* \n") field.close = "*\n";
        if (field.close == "* \n\n") field.close = "*\n\n";
    }
    return fields;
}

constexpr std::array<std::string_view, 4> kGlobalNotes5312{
    "N    PCLKA Product Term*",
    "N    PCLKB Product Term*",
    "N    RegTypeA Product Term(Register Type for Group A Global Cell)*",
    "N    RegTypeB Product Term(Register Type for Group B Global Cell)*",
};
constexpr std::array<std::string_view, 3> kCellCloses5312{
    "*   N   Logic Control Cell (L0 -> L3)*\n",
    "*   N   Logic Control Cell (L4 -> L7)*\n",
    "*   N   Logic Control Cell L8, I/O Cell (I0 -> I2)*\n*\n",
};
constexpr std::string_view kLastCellClose5312 = "*   N   Logic Control Cell L8, I/O Cell (I0 -> I2)*\n*\n\n";
constexpr std::array<std::string_view, 8> kByteCloses5312{
    "*      N   Byte 1*\n", "*      N   Byte 2*\n", "*      N   Byte 3*\n", "*      N   Byte 4*\n",
    "*      N   Byte 5*\n", "*      N   Byte 6*\n", "*      N   Byte 7*\n", "*      N   Byte 8*\n",
};

constexpr std::size_t kRows5312 = 80, kRowLength5312 = 168, kHalf5312 = 84;
constexpr std::size_t kArray5312 = kRows5312 * kRowLength5312;
// On paper the AND halves of the array's rows come first, then the OR halves.
constexpr std::array<FuseSpacer, 1> kOrArrayBreak5312{
    {{kArray5312 / 2 - 1, kArray5312 / 2 - 1, 1, 0, "\nN OR ARRAY*\n"}}};

// The fuse map with the array's rows split into their halves, in the order the printer shows them.
pld::FuseMap HalvesFirst(const pld::FuseMap& fuses) {
    pld::FuseMap paper = fuses;
    for (std::size_t row = 0; row < kRows5312; ++row) {
        for (std::size_t i = 0; i < kHalf5312; ++i) {
            paper.Set(row * kHalf5312 + i, fuses.Get(row * kRowLength5312 + i));
            paper.Set(kArray5312 / 2 + row * kHalf5312 + i, fuses.Get(row * kRowLength5312 + kHalf5312 + i));
        }
    }
    return paper;
}

std::vector<FuseField> Vx5312PrinterFields() {
    std::vector<FuseField> fields;
    fields.push_back(VxField(0, kArray5312, "", kHalf5312, "\n\n"));
    fields.back().notes = {std::string(kArrayNote5312)};
    fields.back().spacers = kOrArrayBreak5312;
    for (std::size_t g = 0; g < 4; ++g) {
        fields.push_back(VxField(13440 + 84 * g, 84, "", 84, g == 3 ? "*\n\n" : "*\n"));
        fields.back().notes = {std::string(kGlobalNotes5312[g])};
    }
    static constexpr std::array<FuseSpacer, 1> kHalves{{{13776, 13783, 8, 3}}};
    fields.push_back(VxField(13776, 8, "    ", 0, "*\n\n"));
    fields.back().spacers = kHalves;
    fields.back().notes = {"N         Group A and B Global Cells(Configuration Bits G0 -> G3)*"};
    static constexpr std::array<FuseSpacer, 1> kCells{{{13784, 14023, 8, 3, "    "}}};
    for (std::size_t g = 0; g < 10; ++g) {
        for (std::size_t j = 0; j < 3; ++j) {
            const bool last = g == 9 && j == 2;
            fields.push_back(VxField(13784 + 24 * g + 8 * j, 8, "    ", 0,
                                     last ? kLastCellClose5312 : kCellCloses5312[j]));
            fields.back().spacers = kCells;
            if (j == 0) {
                fields.back().notes = {"N         Pin" + std::to_string(g + 2) +
                                       (g <= 7 ? "    Pin" : "   Pin") + std::to_string(g + 14) + "*"};
            }
        }
    }
    for (std::size_t b = 0; b < 8; ++b) {
        fields.push_back(VxField(14024 + 8 * b, 8, "    ", 0, kByteCloses5312[b]));
        if (b == 0) fields.back().notes = {"N         Signature Word MSBl -> LSB(64 bits)*"};
    }
    return fields;
}

std::vector<FuseField> Vx5420Fields(std::size_t qf) {
    auto fields = pld::VxFuseFields(pld::LayoutOf(pld::LayoutId::Vx5420));
    fields.front().notes = {std::string(kArrayNote5420)};
    // The signature tail runs to the file's QF.
    constexpr std::size_t kTail = 22087;
    fields.back() = VxField(kTail, qf > kTail ? qf - kTail : 0, " ", 8);
    return fields;
}

std::string VxFieldHeader(const ListingInput& in) {
    return "*QP" + std::to_string(in.qp) + "* QF" + std::to_string(in.qf) + (in.autoSecure ? " *G1" : " *") +
           "\n";
}

// ---- The frame ----

bool IsVx(std::string_view code) {
    return code == "5312" || code == "5420" || code == "5416";
}

std::string FrameHeader(const ListingInput& in) {
    std::string head(1, '\x02');
    if (IsVx(in.deviceCode)) {
        head += "File: " + in.jedecName + "    Device: VX" + in.deviceCode + "\n";
    } else {
        head += "\nFile: " + in.jedecName + "    Device: TERV" + in.deviceCode + "\n";
    }
    if (!in.date.empty() || !in.time.empty()) head += "Date: " + in.date + "    Time: " + in.time + "\n";
    return head + " \n";
}

pld::JedecLayout Frame(const ListingInput& in, const std::string& fieldHeader,
                       std::vector<FuseField> fields) {
    pld::JedecLayout layout;
    layout.preamble = FrameHeader(in) + fieldHeader;
    layout.fields = std::move(fields);
    layout.afterFields = " \n";
    layout.trailer =
        "\x03"
        "0000\n \n";
    return layout;
}

}  // namespace

Listing WriteProgrammerJedec(const ListingInput& input, ListingTarget target, pld::FuseMap& fuses,
                             const pld::VectorBuffer& vectors) {
    const std::string_view code = input.deviceCode;
    pld::JedecText text;
    std::optional<int> outputCount;
    if (code == "5312" && target == ListingTarget::Printer) {
        auto layout = Frame(input, VxFieldHeader(input), Vx5312PrinterFields());
        // The checksum is that of the fuses in their own places, as the file has it.
        layout.checksumText = pld::HexWord(pld::FuseChecksum(fuses, 14088));
        text = pld::WriteJedec(layout, HalvesFirst(fuses), vectors);
        text.checksum = pld::FuseChecksum(fuses, 14088);
    } else if (code == "5312") {
        text = pld::WriteJedec(Frame(input, VxFieldHeader(input), Vx5312FileFields()), fuses, vectors);
    } else if (code == "5420") {
        text = pld::WriteJedec(
            Frame(input, VxFieldHeader(input), Vx5420Fields(static_cast<std::size_t>(input.qf))), fuses,
            vectors);
    } else if (code == "5416") {
        text = pld::WriteJedec(
            Frame(input, VxFieldHeader(input), pld::VxFuseFields(pld::LayoutOf(pld::LayoutId::Vx5416))),
            fuses, vectors);
    } else {
        const TervRows& rows = RowsOf(code);
        outputCount = rows.outputCount;
        auto fields = TervFields(rows, static_cast<std::size_t>(std::max(input.qf, 0)), fuses);
        text = pld::WriteJedec(Frame(input, TervFieldHeader(rows, input), std::move(fields)), fuses, vectors);
    }
    return {std::move(text.text), text.checksum, outputCount};
}

}  // namespace orvex::programmer_jedec
