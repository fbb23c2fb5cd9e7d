/*
 * Lays out and writes the JEDEC text of a compile. CompilerJedecLayout joins the preamble, the
 * family's fuse fields and the trailer, and WriteCompilerJedec passes that layout with fuses and
 * vectors to the shared writer. The header's wording and spacing depend on the layout id.
 */
#include "compiler/fit/jedec_file.h"

#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"

#include <array>

namespace orvex::compiler::fit {
namespace {

using pld::FuseSpacer;
using pld::LayoutId;

// ---- TERV devices -----------------------------------------------------------------------------

// The compiler spaces the 26MX6's rows not at all, and the 26W12BL+'s only between the characters
// of its signature word.
constexpr std::array<FuseSpacer, 1> kSignatureW12{{{5895, 5949, 8, 5}}};
constexpr std::array<pld::OwnSpacers, 2> kOwnSpacers{{
    {LayoutId::Terv26Mx6, {}},
    {LayoutId::Terv26W12BLPlus, kSignatureW12},
}};

constexpr pld::CompiledTervStyle kCompilerStyle{
    kOwnSpacers,
    {"N Output Enable 22,21,...15 *", "N Sync Preset, Async Clear, Macrocell 22,21,..15 *"},
};

// A title must not open fields or end the text.
std::string SafeTitle(std::string title) {
    // Each unwanted character becomes one space, so the title keeps its length: "A*B" turns into
    // "A B". A line break goes too, which keeps the title on its own header line.
    for (char& c : title) {
        if (c == '*' || c == pld::kStx || c == pld::kEtx || c == pld::kEndOfFile || c == '\r' || c == '\n')
            c = ' ';
    }
    return title;
}

}  // namespace

std::optional<pld::JedecLayout> CompilerJedecLayout(const pld::Layout& layout, const JedecHeader& header) {
    if (layout.family == pld::Family::LogicArray) return std::nullopt;
    pld::JedecLayout out;
    const bool vx5312 = layout.id == LayoutId::Vx5312;
    out.preamble = std::string(1, pld::kStx) + "JEDEC PLD file " + header.fileName + " created on   " +
                   header.date + "  " + header.time + "\n" +
                   (vx5312 ? "Orvex Version: " : "Orvex Compile Version: ") + "2.71\n" +
                   SafeTitle(header.title) + "\n";
    const std::string qp = std::to_string(layout.pinCount);
    const std::string qf = std::to_string(layout.fuseCount);
    switch (layout.id) {
        case LayoutId::Vx5312:
            out.preamble += "*QP" + qp + "*QF" + qf + (header.secured ? "*G1 " : "") + "*\n";
            out.fields = pld::VxFuseFields(layout);
            break;
        case LayoutId::Vx5420:
        case LayoutId::Vx5416:
            out.preamble += "*QP" + qp + "* QF" + qf + "*\n";
            out.fields = pld::VxFuseFields(layout);
            break;
        // The logic arrays have already returned, so the layouts left for this case are written
        // the TERV way, with the security flag passed on to TervQuantities.
        default:
            out.preamble += pld::TervQuantities(layout, header.secured);
            out.fields = pld::TervNotedFields(layout, kCompilerStyle);
            break;
    }
    out.afterFields = " \n";
    // The transmission checksum follows ETX; "0000" is the JEDEC dummy value for a file that gives
    // none.
    out.trailer = std::string(1, pld::kEtx) + "0000\n" + (vx5312 ? " \n" : "");
    return out;
}

std::string_view BackupExtension(const pld::Layout& layout) {
    switch (layout.id) {
        case LayoutId::Vx5312:
            return ".JE";
        case LayoutId::Vx5420:
        case LayoutId::Vx5416:
            return ".BK";
        default:
            return "";
    }
}

pld::JedecText WriteCompilerJedec(const pld::Layout& layout, const JedecHeader& header, pld::FuseMap& fuses,
                                  const pld::VectorBuffer& vectors) {
    // The layout is asked for first, so that a device without a file returns before its map is
    // touched.
    const std::optional<pld::JedecLayout> file = CompilerJedecLayout(layout, header);
    if (!file) return {};
    // This changes the caller's map, and it comes before the writing so that the file carries the
    // normalised rows and agrees with the map afterwards.
    pld::NormaliseIdleRows(layout, fuses);
    return pld::WriteJedec(*file, fuses, vectors);
}

}  // namespace orvex::compiler::fit
