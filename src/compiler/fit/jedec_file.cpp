#include "compiler/fit/jedec_file.h"

#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"

#include <array>
#include <span>
#include <vector>

namespace orvex::compiler::fit {
namespace {

using pld::FuseField;
using pld::FuseSpacer;
using pld::LayoutId;

constexpr std::size_t kAll = 99999;

// ---- TERV devices -----------------------------------------------------------------------------

struct TervStyle {
    LayoutId id;
    bool oneLineHeader;
    std::span<const FuseSpacer> spacers;
};

constexpr std::array<FuseSpacer, 1> kQuads{{{0, kAll, 4, 3}}};
constexpr std::array<FuseSpacer, 0> kNoSpacers{};
constexpr std::array<FuseSpacer, 2> kSpacersMx12{{{0, 5807, 4, 3}, {5809, kAll, 2, 1}}};
constexpr std::array<FuseSpacer, 3> kSpacersMx12L{{{0, 5847, 4, 3}, {5856, 5856}, {5864, 5864}}};
constexpr std::array<FuseSpacer, 1> kSpacersW12{{{5895, 5949, 8, 5}}};

constexpr std::array<TervStyle, 6> kTervStyles{{
    {LayoutId::Terv14Mx6, false, kQuads},
    {LayoutId::Terv26Mx6, false, kNoSpacers},
    {LayoutId::Terv24Nk12, true, kQuads},
    {LayoutId::Terv26Mx12, true, kSpacersMx12},
    {LayoutId::Terv26Mx12L, true, kSpacersMx12L},
    {LayoutId::Terv26W12BLPlus, true, kSpacersW12},
}};

// The compiler's 26MX6 notes.
constexpr pld::Mx6NoteTexts kCompilerMx6Notes{"N Output Enable 22,21,...15 *",
                                              "N Sync Preset, Async Clear, Macrocell 22,21,..15 *"};

const TervStyle& StyleOf(LayoutId id) {
    for (const TervStyle& style : kTervStyles) {
        if (style.id == id) return style;
    }
    return kTervStyles[0];
}

std::string TervQuantities(const pld::Layout& layout, const TervStyle& style, bool secured) {
    const std::string qp = std::to_string(layout.pinCount);
    const std::string qf = std::to_string(layout.fuseCount);
    if (style.oneLineHeader) return "*QP" + qp + " *QF" + qf + " *F0" + (secured ? " *G1 " : " ") + "*\n";
    return "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (secured ? "*G1\n" : "") + "*\n";
}

void TervFields(const pld::Layout& layout, const TervStyle& style, std::vector<FuseField>& fields) {
    fields = pld::TervFuseFields(layout, style.spacers);
    const std::size_t rows = layout.terv->andRows;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        fields[k].notes =
            k < rows ? pld::TervRowNotes(layout, k, kCompilerMx6Notes) : pld::TervTailNotes(fields[k].first);
    }
}

// A title must not open fields or end the text.
std::string SafeTitle(std::string title) {
    for (char& c : title) {
        if (c == '*' || c == pld::kStx || c == pld::kEtx || c == pld::kEndOfFile || c == '\r' || c == '\n')
            c = ' ';
    }
    return title;
}

}  // namespace

pld::JedecLayout CompilerJedecLayout(const pld::Layout& layout, const JedecHeader& header) {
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
        default: {
            const TervStyle& style = StyleOf(layout.id);
            out.preamble += TervQuantities(layout, style, header.secured);
            TervFields(layout, style, out.fields);
            break;
        }
    }
    out.afterFields = " \n";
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

void NormaliseIdleRows(const pld::Layout& layout, pld::FuseMap& fuses) {
    if (!layout.terv) return;
    const std::size_t width = layout.rowWidth;
    for (std::size_t row = 0; row < layout.terv->andRows; ++row) {
        const std::size_t f = row * width;
        const bool inUse = (fuses.Get(f) || fuses.Get(f + 1)) && (fuses.Get(f + 2) || fuses.Get(f + 3));
        if (inUse) continue;
        fuses.Fill(f, 4, false);
        fuses.Fill(f + 4, width - 4, true);
    }
}

pld::JedecText WriteCompilerJedec(const pld::Layout& layout, const JedecHeader& header, pld::FuseMap& fuses,
                                  const pld::VectorBuffer& vectors) {
    NormaliseIdleRows(layout, fuses);
    return pld::WriteJedec(CompilerJedecLayout(layout, header), fuses, vectors);
}

}  // namespace orvex::compiler::fit
