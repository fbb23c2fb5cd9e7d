// HVN2's JEDEC reading and listings over the suite's scanner and writer.
#include "hvn2/jedec.h"

#include <algorithm>
#include <array>

#include "common/programmer_jedec/programmer_jedec.h"
#include "pld/fuse_map.h"
#include "pld/packages.h"

namespace orvex::hvn2 {

namespace {

// Moves fuse and vector data between JEDEC text and the two byte buffers, by way of the fuse map
// and vector buffer that the shared reader and writer work on. A read replaces the buffers and
// updates setup and state with them; a write copies the writer's fuses back, so that buffer and
// listing agree. The pin count is the distance from one vector to the next, so it has to change
// together with the vector characters.
constexpr int kPlccPins = 44, kDipPins = 40;
constexpr std::size_t kDeviceCodeSize = 16;

// A byte other than 0 counts as a set fuse, though the code here stores only 0 and 1.
pld::FuseMap FuseMapOf(const Hvn2Buffers& buffers) {
    pld::FuseMap map(kBufferSize);
    for (std::size_t f = 0; f < kBufferSize; ++f)
        if (buffers.fuses[f] != 0) map.Set(f, true);
    return map;
}

// The width is kept at 1 or more, so a pin count of 0 still gives a usable row length. Blanks are
// left out and not stored.
pld::VectorBuffer VectorsOf(const Hvn2Buffers& buffers, int pins) {
    pld::VectorBuffer vectors(static_cast<std::size_t>(std::max(pins, 1)), kVectorChars);
    for (std::size_t k = 0; k < kVectorChars; ++k)
        if (buffers.vectors[k] != ' ') (void)vectors.Store(k, static_cast<char>(buffers.vectors[k]));
    return vectors;
}

}  // namespace

void Hvn2Buffers::ClearFuses() {
    std::fill(fuses.begin(), fuses.end(), 0);
}

void Hvn2Buffers::ClearVectors() {
    std::fill(vectors.begin(), vectors.begin() + kVectorChars, ' ');
}

// Checks for n and pins below 1 come before the conversion to unsigned, where n - 1 would wrap to
// a huge offset. With 40 pins, vector 3 is looked for at 80. Only its first character is tested.
bool Hvn2Buffers::HasVector(int n, int pins) const {
    if (n < 1 || pins < 1) return false;
    const std::size_t at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(pins);
    return at < kVectorChars && vectors[at] != ' ';
}

ReadOutcome ReadHvn2Jedec(std::string_view text, Hvn2Setup& setup, Hvn2Buffers& buffers, JedecState& state) {
    pld::FuseMap map(kBufferSize);
    pld::VectorBuffer vectors(static_cast<std::size_t>(std::max(setup.pins, 1)), kVectorChars);
    const programmer_jedec::JedecFileRead read = programmer_jedec::ReadProgrammerJedec(
        text, setup.pins, map, vectors, programmer_jedec::VectorFileField::Ignore);

    buffers.ClearFuses();
    for (std::size_t f = 0; f < map.Size(); ++f)
        buffers.fuses[f] = map.Get(f) ? 1 : 0;
    // A field the text lacks leaves the setup value as it was. These lines must precede the PLCC
    // test below, which looks at the new device code and pin count.
    if (read.qp) setup.pins = *read.qp;
    if (read.qf) setup.fuseCount = *read.qf;
    if (read.deviceCode) setup.deviceCode = read.deviceCode->substr(0, kDeviceCodeSize);

    const auto count = static_cast<std::size_t>(read.endVector);
    // A VX5420 file in PLCC numbering: its 44 positions become the 40 of the DIP.
    if (setup.deviceCode == "5420" && setup.pins == kPlccPins) {
        // Characters and pin count change as a pair: vector 3 moves from offset 88 to 80, where
        // HasVector looks for it once pins is 40.
        vectors = pld::PlccVectorsAsDip(vectors, count, kVectorChars);
        setup.pins = kDipPins;
    }
    for (std::size_t k = 0; k < kVectorChars; ++k)
        buffers.vectors[k] = static_cast<std::uint8_t>(vectors.At(k));
    setup.beginVector = 1;
    setup.endVector = read.endVector;
    state.readChecksum = read.readChecksum;
    state.computedChecksum = read.computedChecksum;
    state.secured = read.autoSecure;
    return read.outcome == programmer_jedec::JedecReadOutcome::TooManyVectors ? ReadOutcome::TooManyVectors
                                                                              : ReadOutcome::Read;
}

std::string Hvn2JedecText(std::string_view fileName, const Hvn2Setup& setup, Hvn2Buffers& buffers,
                          JedecState& state, bool toPrinter) {
    const programmer_jedec::ListingInput input{.jedecName = std::string(fileName),
                                               .deviceCode = setup.deviceCode,
                                               .qp = setup.pins,
                                               .qf = setup.fuseCount,
                                               .autoSecure = state.secured,
                                               // HVN2's listings carry no date line.
                                               .date = {},
                                               .time = {}};
    pld::FuseMap map = FuseMapOf(buffers);
    programmer_jedec::Listing listing = programmer_jedec::WriteProgrammerJedec(
        input, toPrinter ? programmer_jedec::ListingTarget::Printer : programmer_jedec::ListingTarget::File,
        map, VectorsOf(buffers, setup.pins));
    // The writer fills idle rows as the compiler does: the buffer holds what the file holds.
    for (std::size_t f = 0; f < kBufferSize; ++f)
        buffers.fuses[f] = map.Get(f) ? 1 : 0;
    // Only the computed sum is renewed; readChecksum stays, so ChecksumsDiffer can change its
    // answer after a listing.
    state.computedChecksum = pld::HexWord(listing.checksum);
    return listing.text;
}

std::string FuseChecksumText(const Hvn2Buffers& buffers, int fuseCount) {
    // A negative fuse count becomes 0 before the conversion to unsigned.
    return pld::HexWord(
        pld::FuseChecksum(FuseMapOf(buffers), static_cast<std::size_t>(std::max(fuseCount, 0))));
}

}  // namespace orvex::hvn2
