// QVPGM's JEDEC reading over the suite's scanner.
#include "programmer/qvpgm/jedec_file.h"

#include "pld/fuse_map.h"
#include "pld/jedec_reader.h"

namespace orvex::programmer {

namespace {

// The vector characters the programmer stores; B is kept so that the rest keep their pins.
constexpr std::string_view kProgrammerVectorAlphabet = "01BCHLNPXZ";

}  // namespace

JedecFileRead ReadProgrammerJedec(std::string_view text, engine::ProgrammerData& data, int qp) {
    pld::JedecReadStyle style;
    style.vectorAlphabet = kProgrammerVectorAlphabet;
    style.vectorLimit = 30000;
    style.vectorReach = pld::VectorReach::End;
    style.widthFromFile = true;
    style.vectorFileMark = true;
    // The vectors are read into a buffer of their own, with the caller's width and the old
    // buffer's capacity, and move into the data after the scan.
    pld::VectorBuffer vectors(static_cast<std::size_t>(qp), data.vectors.Capacity());
    auto result = pld::ReadJedec(text, style, data.fuses, vectors);

    JedecFileRead read;
    read.outcome = result.vectorsBeyondLimit ? JedecReadOutcome::TooManyVectors : JedecReadOutcome::Read;
    if (result.checksumText) read.readChecksum = *result.checksumText;
    read.computedChecksum = pld::HexWord(result.computedChecksum);
    read.deviceCode = result.deviceName;
    // A count outside its range leaves the optional empty, which tells the caller to keep its own
    // value.
    if (result.qf && *result.qf >= 1 && *result.qf <= 30001) read.qf = static_cast<int>(*result.qf);
    if (result.qp && *result.qp >= 1 && *result.qp <= 44) read.qp = static_cast<int>(*result.qp);
    read.autoSecure = result.secured;
    int width = read.qp ? *read.qp : qp;
    // The scanner's index counts characters, so 240 characters at a width of 24 give 10 vectors.
    // The file's QP comes before the caller's width, and the test keeps a width of 0 from
    // dividing.
    read.endVector = width > 0 ? static_cast<int>(result.vectorIndex) / width : 0;
    data.vectors = std::move(vectors);
    data.autoSecure = read.autoSecure;
    data.computedChecksum = read.computedChecksum;
    return read;
}

}  // namespace orvex::programmer
