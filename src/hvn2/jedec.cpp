// HVN2's JEDEC reading and listings over the suite's scanner and writer.
#include "hvn2/jedec.h"

#include <algorithm>
#include <array>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "pld/jedec_layouts.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::hvn2 {

namespace {

constexpr std::size_t kPlccPins = 44, kDipPins = 40;
constexpr std::size_t kDeviceCodeSize = 16;
constexpr std::size_t kAll = 99999;

pld::FuseMap FuseMapOf(const Hvn2Buffers& buffers) {
    pld::FuseMap map(kBufferSize);
    for (std::size_t f = 0; f < kBufferSize; ++f)
        if (buffers.fuses[f] != 0) map.Set(f, true);
    return map;
}

pld::VectorBuffer VectorsOf(const Hvn2Buffers& buffers, int pins) {
    pld::VectorBuffer vectors(static_cast<std::size_t>(std::max(pins, 1)), kVectorChars);
    for (std::size_t k = 0; k < kVectorChars; ++k)
        if (buffers.vectors[k] != ' ') (void)vectors.Store(k, static_cast<char>(buffers.vectors[k]));
    return vectors;
}

// PLCC vectors of 44 positions as DIP vectors of 40.
void StorePlccAsDip(const pld::VectorBuffer& plcc, std::size_t count, Hvn2Buffers& buffers) {
    for (std::size_t n = 0; n < count; ++n)
        for (std::size_t k = 0; k < kPlccPins; ++k) {
            const int pin = pld::PlccToDipPin(static_cast<int>(k) + 1);
            const std::size_t at = n * kDipPins + static_cast<std::size_t>(pin - 1);
            if (pin != 0 && at < kVectorChars)
                buffers.vectors[at] = static_cast<std::uint8_t>(plcc.At(n * kPlccPins + k));
        }
}

const pld::Layout* LayoutOfCode(std::string_view code) {
    const pld::Device* device = pld::FindDeviceByCode(code, pld::Variant::None);
    return device ? &pld::LayoutOf(*device) : nullptr;
}

bool IsVxCode(std::string_view code) {
    return code == "5312" || code == "5416" || code == "5420";
}

constexpr std::array<pld::FuseSpacer, 1> kQuads{{{0, kAll, 4, 3}}};

}  // namespace

void Hvn2Buffers::ClearFuses() {
    std::fill(fuses.begin(), fuses.end(), 0);
}

void Hvn2Buffers::ClearVectors() {
    std::fill(vectors.begin(), vectors.begin() + kVectorChars, ' ');
}

bool Hvn2Buffers::HasVector(int n, int pins) const {
    if (n < 1 || pins < 1) return false;
    const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(pins);
    return at < kVectorChars && vectors[at] != ' ';
}

ReadOutcome ReadHvn2Jedec(std::string_view text, Hvn2Setup& setup, Hvn2Buffers& buffers, JedecState& state) {
    pld::JedecReadStyle style;
    style.vectorLimit = kVectorChars;
    style.vectorReach = pld::VectorReach::End;
    style.widthFromFile = true;
    pld::FuseMap map(kBufferSize);
    pld::VectorBuffer vectors(static_cast<std::size_t>(std::max(setup.pins, 1)), kVectorChars);
    const pld::JedecReadResult read = pld::ReadJedec(text, style, map, vectors);

    buffers.ClearFuses();
    buffers.ClearVectors();
    for (std::size_t f = 0; f < map.Size(); ++f)
        buffers.fuses[f] = map.Get(f) ? 1 : 0;
    if (read.qp && *read.qp >= 1 && *read.qp <= kPlccPins) setup.pins = static_cast<int>(*read.qp);
    if (read.qf && *read.qf >= 1 && *read.qf <= kBufferSize) setup.fuseCount = static_cast<int>(*read.qf);
    if (read.deviceName) setup.deviceCode = read.deviceName->substr(0, kDeviceCodeSize);

    std::size_t count = read.vectorIndex / static_cast<std::size_t>(setup.pins);
    if (setup.deviceCode == "5420" && setup.pins == static_cast<int>(kPlccPins)) {
        StorePlccAsDip(vectors, count, buffers);
        setup.pins = static_cast<int>(kDipPins);
    } else {
        for (std::size_t k = 0; k < kVectorChars; ++k)
            buffers.vectors[k] = static_cast<std::uint8_t>(vectors.At(k));
    }
    setup.beginVector = 1;
    setup.endVector = static_cast<int>(count);
    state.readChecksum = read.checksumText.value_or("----");
    state.computedChecksum = pld::HexWord(read.computedChecksum);
    state.secured = read.secured;
    return read.vectorsBeyondLimit ? ReadOutcome::TooManyVectors : ReadOutcome::Read;
}

std::string Hvn2JedecText(std::string_view fileName, const Hvn2Setup& setup, const Hvn2Buffers& buffers,
                          JedecState& state) {
    const std::string& code = setup.deviceCode;
    const bool vx = IsVxCode(code);
    pld::JedecLayout out;
    const std::string qp = std::to_string(setup.pins), qf = std::to_string(setup.fuseCount);
    if (vx) {
        out.preamble = std::string(1, pld::kStx) + "File: " + std::string(fileName) + "    Device: VX" +
                       code + "\n \n*QP" + qp + "* QF" + qf + (state.secured ? " *G1 *" : " *") + "\n";
    } else {
        out.preamble = std::string(1, pld::kStx) + "\nFile: " + std::string(fileName) + "    Device: TERV" +
                       code + "\n \n*QP" + qp + " *QF" + qf + " *F0" + (state.secured ? " *G1 *" : " *") +
                       "\n";
    }
    const pld::Layout* layout = LayoutOfCode(code);
    const std::size_t fuses =
        static_cast<std::size_t>(std::clamp(setup.fuseCount, 0, static_cast<int>(kBufferSize)));
    if (layout && layout->fuseCount == fuses) {
        if (vx) {
            out.fields = pld::VxFuseFields(*layout);
        } else if (layout->terv) {
            out.fields = pld::TervFuseFields(*layout, kQuads);
            for (std::size_t k = 0; k < out.fields.size(); ++k)
                out.fields[k].notes = k < layout->terv->andRows ? pld::TervRowNotes(*layout, k, {})
                                                                : pld::TervTailNotes(out.fields[k].first);
        }
    }
    if (out.fields.empty() && fuses > 0) {
        // A fuse count of no known layout: rows of 40 from fuse 0.
        pld::FuseField prototype;
        prototype.perLine = 40;
        prototype.first = 0;
        prototype.count = fuses;
        out.fields.push_back(prototype);
    }
    out.afterFields = " \n";
    out.trailer = std::string(1, pld::kEtx) + "0000\n \n";
    const pld::FuseMap map = FuseMapOf(buffers);
    const pld::JedecText written = pld::WriteJedec(out, map, VectorsOf(buffers, setup.pins));
    state.computedChecksum = pld::HexWord(written.checksum);
    return written.text;
}

std::string FuseChecksumText(const Hvn2Buffers& buffers, int fuseCount) {
    return pld::HexWord(
        pld::FuseChecksum(FuseMapOf(buffers), static_cast<std::size_t>(std::max(fuseCount, 0))));
}

}  // namespace orvex::hvn2
