#include "simulator/engine/sim_jedec.h"

#include <array>

#include "common/files/file_utils.h"
#include "platform/files/names.h"
#include "pld/device.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"
#include "pld/packages.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {
namespace {

using pld::FuseSpacer;
using pld::LayoutId;

const pld::Layout* LayoutFor(std::string_view deviceName) {
    const pld::Device* device = pld::FindDevice(deviceName);
    return device ? &pld::LayoutOf(*device) : nullptr;
}

// ---- TERV rows ------------------------------------------------------------------------------

// Where the simulator spaces rows otherwise than the TERV rows: the nibbles of these devices end
// with the AND array, and the 26W12BL+ has its signature word spaced too.
constexpr std::array<FuseSpacer, 1> kQuads14Mx6{{{0, 2663, 4, 3}}};
constexpr std::array<FuseSpacer, 1> kQuads26Mx6{{{0, 3255, 4, 3}}};
constexpr std::array<FuseSpacer, 1> kQuads24Nk12{{{0, 4047, 4, 3}}};
constexpr std::array<FuseSpacer, 2> kSpacersW12{{{0, 5891, 4, 3}, {5895, 5956, 8, 5}}};

constexpr std::array<pld::OwnSpacers, 4> kOwnSpacers{{
    {LayoutId::Terv14Mx6, kQuads14Mx6},
    {LayoutId::Terv26Mx6, kQuads26Mx6},
    {LayoutId::Terv24Nk12, kQuads24Nk12},
    {LayoutId::Terv26W12BLPlus, kSpacersW12},
}};

constexpr pld::CompiledTervStyle kSimulatorStyle{
    kOwnSpacers,
    {"N Output Enable 22,21,...15*", "N Sync Preset, Async Clear, Macrocell 22,21,...15*"},
};

void TervLayout(const pld::Layout& layout, bool secured, pld::JedecLayout& out) {
    out.preamble += pld::TervQuantities(layout, secured);
    if (!layout.terv) {
        // The logic arrays: one field a term row.
        pld::AppendRows(out.fields, 0, layout.fuseCount, layout.rowWidth, pld::FuseField{});
        return;
    }
    out.fields = pld::TervNotedFields(layout, kSimulatorStyle);
}

void VxLayout(const pld::Layout& layout, bool secured, bool plcc, pld::JedecLayout& out) {
    const std::size_t qp = plcc ? layout.plcc.pins : layout.pinCount;
    out.preamble += "*QP" + std::to_string(qp) + "* QF" + std::to_string(layout.fuseCount) +
                    (secured ? "*G1" : "") + "*\n";
    out.fields = pld::VxFuseFields(layout);
}

}  // namespace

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
    const std::size_t qp = result.qp.value_or(layout->pinCount);
    const bool plcc = HasPlccNumbering(*layout) && qp == layout->plcc.pins;
    if ((qp != layout->pinCount && !plcc) || result.qf.value_or(layout->fuseCount) != layout->fuseCount) {
        read.outcome = JedecOutcome::WrongDevice;
        return read;
    }
    if (plcc)
        next.vectors = pld::PlccVectorsAsDip(next.vectors, next.vectors.Count(), next.vectors.Capacity());
    next.secured = result.secured;
    next.checksumText = result.checksumText.value_or("");
    for (const pld::JedecIssue& issue : result.issues) {
        read.errors.push_back(issue.kind == pld::JedecIssueKind::FuseAddress
                                  ? "ERROR! *L address not in range"
                                  : "ERROR! *V address not in range");
    }
    if (result.vectorsBeyondLimit) read.errors.push_back("ERROR! *V address not in range");
    buffers = std::move(next);
    read.outcome = JedecOutcome::Read;
    return read;
}

SimJedecRead ReadSimJedecFile(platform::FileSystem& files, std::string_view jedecName,
                              std::string_view deviceName, SimBuffers& buffers) {
    if (!files.FileExists(jedecName)) return {};
    const platform::FileResult<std::string> text = files.ReadBytes(jedecName);
    if (!text) return {};
    return ReadSimJedec(*text, deviceName, buffers);
}

std::string SimJedecText(std::string_view deviceName, const SimJedecHeader& header, pld::FuseMap& fuses,
                         const pld::VectorBuffer& vectors, bool secured) {
    const pld::Layout* layout = LayoutFor(deviceName);
    if (!layout) return {};
    pld::JedecLayout out;
    out.preamble = std::string(1, pld::kStx) + "JEDEC PLD file " + header.jedecName + "\n" +
                   "               @" + header.cfgName + "\n";
    const pld::VectorBuffer* written = &vectors;
    pld::VectorBuffer plcc;
    if (layout->family == pld::Family::Vx) {
        const bool asPlcc = header.plcc && HasPlccNumbering(*layout);
        VxLayout(*layout, secured, asPlcc, out);
        if (asPlcc) {
            plcc = pld::DipVectorsAsPlcc(vectors);
            written = &plcc;
        }
    } else {
        pld::NormaliseIdleRows(*layout, fuses);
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
    const std::string name = SimJedecName(header.jedecName);
    const std::string text = SimJedecText(deviceName, header, fuses, vectors, secured);
    if (!text.empty() && common::WriteJedecFile(files, true, name, text)) return true;
    message = "Error writing file \"" + name + "\". Please make sure disk is not full.";
    return false;
}

}  // namespace orvex::simulator
