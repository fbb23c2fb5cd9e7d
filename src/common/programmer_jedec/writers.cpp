// The programmers' JEDEC writers: the frame every file and listing shares, the VX fields (the
// suite's, with the programmers' notes and the VX5420's tail after QF), and the TERV devices in
// the rows the suite keeps for them, with the programmers' own rules in the table below.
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

// A device that the programmers' files list row by row, in the layout the suite keeps for it; the
// file's DeviceCode is that of the layout.
struct TervListing {
    pld::LayoutId layout;
    // A row that holds only 0s is left out, unless it starts below `alwaysBelow` or at `alwaysFrom`
    // or after it.
    std::size_t alwaysBelow;
    std::size_t alwaysFrom;
    // An idle AND row is filled as the compiler fills it: fuses 4.. of the row become 1.
    bool fillsIdleRows;
    // The number of outputs the device parameters keep for the device, set by writing its file.
    std::optional<int> outputCount;
};

using enum pld::LayoutId;

constexpr std::array<TervListing, 8> kTervListings{{
    {Terv14Mx6, 0, 2304, false, 7},
    {Terv24Nk12, 44, 4004, false, 8},
    {Terv26Mx12, 0, 5808, false, 6},
    {Terv26Mx12L, 0, 5808, true, 6},
    {Terv563, kAll, kAll, false, std::nullopt},
    {Terv561, kAll, kAll, false, std::nullopt},
    {Terv463, kAll, kAll, false, std::nullopt},
    {Terv461, kAll, kAll, false, std::nullopt},
}};

// A code with no listing of its own (26MX6, 26W12BL, ...) has every fuse below QF in rows of 44,
// with no blanks and no notes.
constexpr std::size_t kPlainRowWidth = 44;

const TervListing* ListingOf(std::string_view code) {
    for (const TervListing& listing : kTervListings) {
        if (pld::LayoutOf(listing.layout).code == code) return &listing;
    }
    return nullptr;
}

const pld::TervRows* RowsOf(const TervListing* listing) {
    return listing ? pld::TervRowsOf(listing->layout) : nullptr;
}

bool HoldsOne(const pld::FuseMap& fuses, const FuseField& row) {
    for (std::size_t fuse = row.first; fuse < row.first + row.count; ++fuse) {
        if (fuses.Get(fuse)) return true;
    }
    return false;
}

// The last AND row that an idle row is filled in.
std::size_t LastAndRow(pld::LayoutId id) {
    const pld::Layout& layout = pld::LayoutOf(id);
    return (std::size_t{layout.terv->andRows} - 1) * layout.rowWidth;
}

std::vector<FuseField> TervFields(const TervListing* listing, std::size_t qf, pld::FuseMap& fuses) {
    qf = std::min(qf, fuses.Size());
    std::vector<FuseField> rows;
    const pld::TervRows* layout = RowsOf(listing);
    if (!layout) {
        pld::AppendRows(rows, 0, qf, kPlainRowWidth, FuseField{});
        return rows;
    }
    FuseField prototype;
    prototype.spacers = layout->spacers;
    pld::AppendTervRows(rows, *layout, qf, prototype);
    const std::vector<pld::SectionNote> notes = pld::TervNotes(*layout);
    std::vector<FuseField> fields;
    for (FuseField& row : rows) {
        const std::size_t start = row.first;
        bool written = start < listing->alwaysBelow || start >= listing->alwaysFrom || HoldsOne(fuses, row);
        if (!written && listing->fillsIdleRows && start <= LastAndRow(listing->layout)) {
            fuses.Fill(start + 4, row.count > 4 ? row.count - 4 : 0, true);
            written = true;
        }
        if (!written) continue;
        for (const pld::SectionNote& note : notes) {
            if (note.fuse != start) continue;
            if (start != 0 && !note.direct) row.notes.emplace_back(" ");
            row.notes.push_back(note.text);
        }
        fields.push_back(std::move(row));
    }
    return fields;
}

std::string TervFieldHeader(const pld::TervRows* rows, const ListingInput& in) {
    const std::string qp = std::to_string(in.qp), qf = std::to_string(in.qf);
    if (rows && rows->quantitiesOnOneLine)
        return "*QP" + qp + " *QF" + qf + " *F0" + (in.autoSecure ? " *G1 " : " ") + "*\n";
    return "*QP" + qp + "\n*QF" + qf + "\n*F0" + (in.autoSecure ? "\n*G1" : "") + "*\n";
}

// ---- VX fields ----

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

FuseField& FieldAt(std::vector<FuseField>& fields, std::size_t first) {
    return *std::find_if(fields.begin(), fields.end(), [&](const FuseField& f) { return f.first == first; });
}

// The suite's fields with a note before each group and the cell names after their fields; the
// array in lines of half rows, its AND halves first (HalvesFirst).
std::vector<FuseField> Vx5312PrinterFields() {
    auto fields = pld::VxFuseFields(pld::LayoutOf(pld::LayoutId::Vx5312));
    FuseField& array = fields.front();
    array.perLine = kHalf5312;
    array.close = "\n\n";
    array.spacers = kOrArrayBreak5312;
    for (std::size_t g = 0; g < 4; ++g)
        FieldAt(fields, 13440 + 84 * g).notes = {std::string(kGlobalNotes5312[g])};
    FieldAt(fields, 13776).notes = {"N         Group A and B Global Cells(Configuration Bits G0 -> G3)*"};
    for (std::size_t g = 0; g < 10; ++g) {
        for (std::size_t j = 0; j < 3; ++j) {
            FuseField& cell = FieldAt(fields, 13784 + 24 * g + 8 * j);
            cell.close = g == 9 && j == 2 ? kLastCellClose5312 : kCellCloses5312[j];
            if (j == 0) {
                cell.notes = {"N         Pin" + std::to_string(g + 2) + (g <= 7 ? "    Pin" : "   Pin") +
                              std::to_string(g + 14) + "*"};
            }
        }
    }
    for (std::size_t b = 0; b < 8; ++b) {
        FuseField& byte = FieldAt(fields, 14024 + 8 * b);
        byte.close = kByteCloses5312[b];
        if (b == 0) byte.notes = {"N         Signature Word MSBl -> LSB(64 bits)*"};
    }
    return fields;
}

std::vector<FuseField> Vx5420Fields(std::size_t qf) {
    auto fields = pld::VxFuseFields(pld::LayoutOf(pld::LayoutId::Vx5420));
    fields.front().notes = {std::string(kArrayNote5420)};
    // The signature tail runs to the file's QF.
    constexpr std::size_t kTail = 22087;
    fields.back().count = qf > kTail ? qf - kTail : 0;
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
        const TervListing* listing = ListingOf(code);
        if (listing) outputCount = listing->outputCount;
        auto fields = TervFields(listing, static_cast<std::size_t>(std::max(input.qf, 0)), fuses);
        text = pld::WriteJedec(Frame(input, TervFieldHeader(RowsOf(listing), input), std::move(fields)),
                               fuses, vectors);
    }
    return {std::move(text.text), text.checksum, outputCount};
}

}  // namespace orvex::programmer_jedec
