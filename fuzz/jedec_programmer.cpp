// QVPGM's JEDEC reader, with and without the "@" vector-file mark, at the vector width the first byte gives.
#include "common/programmer_jedec/programmer_jedec.h"
#include "fuzz_support.h"

// Reads the same text once in each vector-file mode and checks that a QP, QF or vector-file name
// the reader kept lies within its limits.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::programmer_jedec;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    // Brings the byte into 1..44: 0 and 44 both give 1, 43 gives 44 and 255 gives 36.
    const int qp = 1 + choice.selector % 44;
    for (VectorFileField mark : {VectorFileField::Read, VectorFileField::Ignore}) {
        // New buffers for each mode, so the second read does not see fuses or vectors from the
        // first.
        orvex::pld::FuseMap fuses(kProgrammerBufferSize);
        orvex::pld::VectorBuffer vectors(static_cast<std::size_t>(qp), kProgrammerBufferSize);
        const JedecFileRead read = ReadProgrammerJedec(choice.rest, qp, fuses, vectors, mark);
        orvex::fuzz::Require(!read.qp || (*read.qp >= 1 && *read.qp <= 44), "a QP outside 1..44 was kept");
        orvex::fuzz::Require(!read.qf || (*read.qf >= 1 && *read.qf <= 30001),
                             "a QF outside 1..30001 was kept");
        orvex::fuzz::Require(!read.vectorFileName || read.vectorFileName->size() <= 12,
                             "a vector-file name longer than 12");
    }
    return 0;
}
