/*
 * Reads JEDEC text into fuses and test vectors for a named device and writes them back as JEDEC
 * text. The device name selects a layout, whose pin count, fuse count and row width guide both
 * directions. In memory the vectors follow DIP pin order; PLCC order belongs to the file, so it is
 * converted after parsing and before writing. Writing takes one path for the Vx family and another
 * for the rest, each supplying its own header and fuse fields to the common writer.
 */
#include "simulator/engine/sim_jedec.h"

#include <array>
#include <span>

#include "common/files/file_utils.h"
#include "platform/files/names.h"
#include "pld/device.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {
namespace {

using pld::FuseField;
using pld::FuseSpacer;
using pld::LayoutId;

// Exceeds the other addresses in the spacer tables, for a range that needs no end of its own.
constexpr std::size_t kAll = 99999;

// Null means an unknown device name. The reader turns that into WrongDevice and the writer into
// empty text.
const pld::Layout* LayoutFor(std::string_view deviceName) {
    const pld::Device* device = pld::FindDevice(deviceName);
    return device ? &pld::LayoutOf(*device) : nullptr;
}

// PLCC vectors as DIP vectors: the positions of pins with no DIP counterpart go.
pld::VectorBuffer PlccToDip(const pld::Layout& layout, const pld::VectorBuffer& plcc) {
    const std::size_t pins = layout.pinCount;
    pld::VectorBuffer dip(pins, plcc.Capacity());
    const std::size_t count = plcc.Count();
    for (std::size_t n = 1; n <= count; ++n) {
        const std::string_view v = plcc.Vector(n);
        for (std::size_t k = 0; k < v.size(); ++k) {
            // Pins and vectors count from 1, stored positions from 0. With 24 DIP pins, pin 3 of
            // vector 2 lands at 1 * 24 + 2 = 26.
            const int pin = pld::PlccToDipPin(static_cast<int>(k) + 1);
            if (pin != 0) (void)dip.Store((n - 1) * pins + static_cast<std::size_t>(pin - 1), v[k]);
        }
    }
    return dip;
}

// Needs a layout with PLCC numbering: each mapped pin is used directly as an index into the new
// vector, without a check.
pld::VectorBuffer DipToPlcc(const pld::Layout& layout, const pld::VectorBuffer& dip) {
    const std::size_t pins = layout.plcc.pins;
    // Room for one vector more than the source has, so the capacity is not zero even when there
    // are no vectors.
    pld::VectorBuffer plcc(pins, (dip.Count() + 1) * pins);
    for (std::size_t n = 1; n <= dip.Count(); ++n) {
        const std::string_view v = dip.Vector(n);
        // Positions that no DIP pin maps to keep this 'N', so each vector still has a character
        // for every PLCC pin.
        std::string out(pins, 'N');
        for (std::size_t k = 0; k < v.size(); ++k)
            out[static_cast<std::size_t>(pld::DipToPlccPin(static_cast<int>(k) + 1) - 1)] = v[k];
        (void)plcc.Append(out);
    }
    return plcc;
}

// ---- TERV rows ------------------------------------------------------------------------------

struct TervStyle {
    LayoutId id;
    // Chooses between the two header forms that Quantities builds.
    bool oneLineHeader;
    // A view only: the table behind it must outlive the style, as the static arrays below do.
    std::span<const FuseSpacer> spacers;
};

constexpr std::array<FuseSpacer, 1> kQuads14Mx6{{{0, 2663, 4, 3}}};
constexpr std::array<FuseSpacer, 1> kQuads26Mx6{{{0, 3255, 4, 3}}};
constexpr std::array<FuseSpacer, 1> kQuads24Nk12{{{0, 4047, 4, 3}}};
constexpr std::array<FuseSpacer, 2> kSpacersMx12{{{0, 5807, 4, 3}, {5809, kAll, 2, 1}}};
constexpr std::array<FuseSpacer, 2> kSpacersMx12L{{{0, 5847, 4, 3}, {5850, 5864, 8, 0}}};
constexpr std::array<FuseSpacer, 2> kSpacersW12{{{0, 5891, 4, 3}, {5895, 5956, 8, 5}}};

// A layout listed here must also have its terv data, which TervLayout then uses unchecked. One
// left out gets plain term rows and a header with a field a line.
constexpr std::array<TervStyle, 6> kTervStyles{{
    {LayoutId::Terv14Mx6, false, kQuads14Mx6},
    {LayoutId::Terv26Mx6, false, kQuads26Mx6},
    {LayoutId::Terv24Nk12, true, kQuads24Nk12},
    {LayoutId::Terv26Mx12, true, kSpacersMx12},
    {LayoutId::Terv26Mx12L, true, kSpacersMx12L},
    {LayoutId::Terv26W12BLPlus, true, kSpacersW12},
}};

const TervStyle* StyleOf(LayoutId id) {
    for (const TervStyle& style : kTervStyles) {
        if (style.id == id) return &style;
    }
    // Not an error: TervLayout has a plain form for layouts without a style.
    return nullptr;
}

// The simulator's 26MX6 notes.
constexpr pld::Mx6NoteTexts kSimulatorMx6Notes{"N Output Enable 22,21,...15*",
                                               "N Sync Preset, Async Clear, Macrocell 22,21,...15*"};

// A row that no term uses becomes the empty term: its first four fuses 0, the rest 1.
void NormaliseIdleRows(const pld::Layout& layout, pld::FuseMap& fuses) {
    const std::size_t width = layout.rowWidth;
    // Covers the AND rows only; fuses after them stay as they are.
    for (std::size_t row = 0; row < layout.terv->andRows; ++row) {
        const std::size_t f = row * width;
        // Each of the first two fuse pairs needs a set fuse. A row starting 1001 is in use and
        // kept, while one starting 1100 is idle because its second pair is empty, and it is
        // rewritten.
        const bool inUse = (fuses.Get(f) || fuses.Get(f + 1)) && (fuses.Get(f + 2) || fuses.Get(f + 3));
        if (inUse) continue;
        fuses.Fill(f, 4, false);
        fuses.Fill(f + 4, width - 4, true);
    }
}

// The QP, QF and F0 fields, with G1 for a secured map: on one line, or a field a line.
std::string Quantities(const pld::Layout& layout, bool oneLine, bool secured) {
    const std::string qp = std::to_string(layout.pinCount);
    const std::string qf = std::to_string(layout.fuseCount);
    // In JEDEC text "*" ends a field. The leading one therefore closes the free header text before
    // QP, and the last one closes F0 or G1.
    if (oneLine) return "*QP" + qp + " *QF" + qf + " *F0" + (secured ? " *G1 " : " ") + "*\n";
    return "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (secured ? "*G1\n" : "") + "*\n";
}

void TervLayout(const pld::Layout& layout, bool secured, pld::JedecLayout& out) {
    const TervStyle* style = StyleOf(layout.id);
    // Appends, so the preamble must already hold the file's opening lines.
    out.preamble += Quantities(layout, style && style->oneLineHeader, secured);
    if (!style) {
        // The logic arrays: one field a term row.
        FuseField prototype;
        pld::AppendRows(out.fields, 0, layout.fuseCount, layout.rowWidth, prototype);
        return;
    }
    out.fields = pld::TervFuseFields(layout, style->spacers);
    const std::size_t rows = layout.terv->andRows;
    // The first andRows fields are the term rows, so the index serves as the row number. Later
    // fields get their notes by their first fuse address.
    for (std::size_t k = 0; k < out.fields.size(); ++k)
        out.fields[k].notes = k < rows ? pld::TervRowNotes(layout, k, kSimulatorMx6Notes)
                                       : pld::TervTailNotes(out.fields[k].first);
}

void VxLayout(const pld::Layout& layout, bool secured, bool plcc, pld::JedecLayout& out) {
    // QP must match the order in which the vectors are written, because ReadSimJedec recognises
    // PLCC vectors by this number.
    const std::size_t qp = plcc ? layout.plcc.pins : layout.pinCount;
    out.preamble += "*QP" + std::to_string(qp) + "* QF" + std::to_string(layout.fuseCount) +
                    (secured ? "*G1" : "") + "*\n";
    out.fields = pld::VxFuseFields(layout);
}

}  // namespace

// With WrongDevice the caller's buffers stay untouched. Address errors do not reject the file: the
// outcome is still Read, with the messages in `errors`.
SimJedecRead ReadSimJedec(std::string_view text, std::string_view deviceName, SimBuffers& buffers) {
    SimJedecRead read;
    const pld::Layout* layout = LayoutFor(deviceName);
    if (!layout) {
        read.outcome = JedecOutcome::WrongDevice;
        return read;
    }
    pld::JedecReadStyle style;
    style.vectorLimit = kVectorBufferSize;
    style.vectorReach = pld::VectorReach::End;
    SimBuffers next;
    next.vectors.SetWidth(layout->pinCount);
    const pld::JedecReadResult result = pld::ReadJedec(text, style, next.fuses, next.vectors);
    // A file without QP is taken as having DIP vectors, and one without QF as having the right
    // fuse count.
    const std::size_t qp = result.qp.value_or(layout->pinCount);
    const bool plcc = HasPlccNumbering(*layout) && qp == layout->plcc.pins;
    // For a layout with 24 DIP and 28 PLCC pins, QP 24 and QP 28 both pass and QP 20 is refused. A
    // QF that differs from the layout is refused whatever the QP.
    if ((qp != layout->pinCount && !plcc) || result.qf.value_or(layout->fuseCount) != layout->fuseCount) {
        read.outcome = JedecOutcome::WrongDevice;
        return read;
    }
    // Must precede the hand-over below, since the buffers are kept in DIP order.
    if (plcc) next.vectors = PlccToDip(*layout, next.vectors);
    next.secured = result.secured;
    next.checksumText = result.checksumText.value_or("");
    for (const pld::JedecIssue& issue : result.issues) {
        read.errors.push_back(issue.kind == pld::JedecIssueKind::FuseAddress
                                  ? "ERROR! *L address not in range"
                                  : "ERROR! *V address not in range");
    }
    if (result.vectorsBeyondLimit) read.errors.push_back("ERROR! *V address not in range");
    // Replaces everything at once, so no fuse, vector or checksum of an earlier file remains.
    buffers = std::move(next);
    read.outcome = JedecOutcome::Read;
    return read;
}

SimJedecRead ReadSimJedecFile(platform::FileSystem& files, std::string_view jedecName,
                              std::string_view deviceName, SimBuffers& buffers) {
    // A file that is missing or cannot be read gives a default result, and the buffers keep their
    // contents.
    if (!files.FileExists(jedecName)) return {};
    const platform::FileResult<std::string> text = files.ReadBytes(jedecName);
    if (!text) return {};
    return ReadSimJedec(*text, deviceName, buffers);
}

// `fuses` is not const for a reason: for a layout with terv data, idle rows are normalised in the
// caller's own map, not in a copy.
std::string SimJedecText(std::string_view deviceName, const SimJedecHeader& header, pld::FuseMap& fuses,
                         const pld::VectorBuffer& vectors, bool secured) {
    const pld::Layout* layout = LayoutFor(deviceName);
    if (!layout) return {};
    pld::JedecLayout out;
    out.preamble = std::string(1, pld::kStx) + "JEDEC PLD file " + header.jedecName + "\n" +
                   "               @" + header.cfgName + "\n";
    const pld::VectorBuffer* written = &vectors;
    // Declared outside the branch because `written` may point to it until WriteJedec has run.
    pld::VectorBuffer plcc;
    if (layout->family == pld::Family::Vx) {
        const bool asPlcc = header.plcc && HasPlccNumbering(*layout);
        VxLayout(*layout, secured, asPlcc, out);
        if (asPlcc) {
            plcc = DipToPlcc(*layout, vectors);
            written = &plcc;
        }
    } else {
        // Has to happen before WriteJedec reads the map, so that the text shows the idle rows in
        // their normal form.
        if (layout->terv) NormaliseIdleRows(*layout, fuses);
        TervLayout(*layout, secured, out);
    }
    out.trailer = std::string(1, pld::kEtx) + "0000";
    return pld::WriteJedec(out, fuses, *written).text;
}

std::string SimJedecName(std::string_view jedecName) {
    return platform::ChangeExtension(jedecName, "JED");
}

bool WriteSimJedec(platform::FileSystem& files, std::string_view deviceName, const SimJedecHeader& header,
                   pld::FuseMap& fuses, const pld::VectorBuffer& vectors, bool secured,
                   std::string& message) {
    // The file on disk gets the .JED extension, while the header line inside it shows
    // header.jedecName as given.
    const std::string name = SimJedecName(header.jedecName);
    const std::string text = SimJedecText(deviceName, header, fuses, vectors, secured);
    // Empty text, the answer for an unknown device, skips the write, so an existing file is not
    // replaced by an empty one. The caller gets the same message as for a failed write.
    if (!text.empty() && common::WriteJedecFile(files, true, name, text)) return true;
    message = "Error writing file \"" + name + "\". Please make sure disk is not full.";
    return false;
}

}  // namespace orvex::simulator
