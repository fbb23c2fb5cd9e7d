// The programmers' reading of a JEDEC file over the suite's scanner.
#include <algorithm>

#include "common/programmer_jedec/programmer_jedec.h"
#include "pld/jedec_reader.h"

namespace orvex::programmer_jedec {

namespace {

// The vector characters the programmers store. B, F and K are kept, though the card treats them
// as any other character, so that the characters after them stay on their own pins.
constexpr std::string_view kProgrammerVectorAlphabet = "01BCFHKLNPXZ";

constexpr std::size_t kMaxQp = 44;
constexpr std::size_t kMaxQf = 30001;
constexpr std::size_t kVectorFileNameLength = 12;

bool ValidQp(const std::optional<std::size_t>& qp) {
    return qp && *qp >= 1 && *qp <= kMaxQp;
}

pld::JedecReadResult Scan(std::string_view text, std::size_t width, bool widthFromFile, VectorFileField mark,
                          pld::FuseMap& fuses, pld::VectorBuffer& vectors) {
    pld::JedecReadStyle style;
    style.vectorAlphabet = kProgrammerVectorAlphabet;
    style.vectorLimit = kProgrammerLimit;
    style.vectorReach = pld::VectorReach::End;
    style.widthFromFile = widthFromFile;
    style.vectorFileMark = mark == VectorFileField::Read;
    style.storeZeros = true;
    vectors.SetWidth(width);
    return pld::ReadJedec(text, style, fuses, vectors);
}

// The number of the highest vector that holds a character. Every vector stored fits whole below
// the limit, so the vector of the highest position is complete in the buffer.
int HighestVector(const pld::VectorBuffer& vectors) {
    const std::size_t width = vectors.Width();
    if (width == 0) return 0;
    for (std::size_t position = vectors.Capacity(); position-- > 0;) {
        if (vectors.At(position) != ' ') return static_cast<int>(position / width + 1);
    }
    return 0;
}

}  // namespace

JedecFileRead ReadProgrammerJedec(std::string_view text, int qp, pld::FuseMap& fuses,
                                  pld::VectorBuffer& vectors, VectorFileField mark) {
    const auto start = static_cast<std::size_t>(std::clamp(qp, 1, static_cast<int>(kMaxQp)));
    auto result = Scan(text, start, true, mark, fuses, vectors);
    // A QP the programmer cannot use must not set the width of the vectors that follow it.
    if (result.qp && !ValidQp(result.qp)) result = Scan(text, start, false, mark, fuses, vectors);

    JedecFileRead read;
    read.outcome = result.vectorsBeyondLimit ? JedecReadOutcome::TooManyVectors : JedecReadOutcome::Read;
    if (result.checksumText) read.readChecksum = *result.checksumText;
    read.computedChecksum = pld::HexWord(result.computedChecksum);
    read.deviceCode = result.deviceName;
    read.deviceFamily = result.deviceFamily;
    if (result.vectorFileName) {
        // The name ends at its line's end or at the field's "*".
        std::string name = result.vectorFileName->substr(0, result.vectorFileName->find('*'));
        read.vectorFileName = name.substr(0, kVectorFileNameLength);
    }
    if (result.qf && *result.qf >= 1 && *result.qf <= kMaxQf) read.qf = static_cast<int>(*result.qf);
    if (ValidQp(result.qp)) read.qp = static_cast<int>(*result.qp);
    read.autoSecure = result.secured;
    read.endVector = HighestVector(vectors);
    return read;
}

}  // namespace orvex::programmer_jedec
