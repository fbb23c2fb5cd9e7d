// The suite's JEDEC scanner under every style the programs read with, and its writer: a map and its
// vectors written out and read back are the map and vectors that were read.
#include <string>

#include "fuzz_support.h"
#include "pld/jedec_reader.h"
#include "pld/jedec_writer.h"

namespace orvex::pld {
namespace {

constexpr std::size_t kMapSize = 30001;
constexpr std::size_t kVectorSpace = 30000;

// The selector's bits turn the style's switches on.
JedecReadStyle StyleOf(std::uint8_t selector) {
    JedecReadStyle style;
    style.vectorReach = (selector & 1) ? VectorReach::End : VectorReach::Start;
    style.widthFromFile = (selector & 2) != 0;
    style.plccVectorsAsDip = (selector & 4) != 0;
    style.vectorFileMark = (selector & 8) != 0;
    style.unknownVectorAs = (selector & 16) ? '?' : 0;
    style.defaultFuseField = (selector & 32) != 0;
    style.storeZeros = (selector & 64) != 0;
    if (selector & 128) style.vectorAlphabet = "01X";
    return style;
}

// Every fuse in one field, and the vectors at the width in hand.
JedecLayout PlainLayout(const VectorBuffer& vectors) {
    JedecLayout layout;
    layout.preamble = std::string(1, kStx) + "*QP" + std::to_string(vectors.Width()) + "*\n";
    FuseField all;
    all.count = kMapSize;
    all.perLine = 64;
    layout.fields.push_back(std::move(all));
    layout.trailer = std::string(1, kEtx);
    return layout;
}

}  // namespace
}  // namespace orvex::pld

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::pld;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    const JedecReadStyle style = StyleOf(choice.selector);
    FuseMap fuses(kMapSize);
    VectorBuffer vectors(24, kVectorSpace);
    (void)ReadJedec(choice.rest, style, fuses, vectors);

    // The written text is read in the plain style, which keeps every fuse and every vector character.
    if (vectors.Width() == 0 || vectors.Width() > kVectorSpace) return 0;
    const JedecText written = WriteJedec(PlainLayout(vectors), fuses, vectors);
    // The stand-in for unknown characters is itself no letter, so the plain style knows it.
    std::string alphabet(style.vectorAlphabet);
    if (style.unknownVectorAs != 0) alphabet += style.unknownVectorAs;
    JedecReadStyle plain;
    plain.storeZeros = true;
    plain.vectorAlphabet = alphabet;
    FuseMap reread(kMapSize);
    VectorBuffer rereadVectors(vectors.Width(), kVectorSpace);
    const JedecReadResult again = ReadJedec(written.text, plain, reread, rereadVectors);
    orvex::fuzz::Require(reread == fuses, "the fuses written do not read back");
    orvex::fuzz::Require(again.issues.empty(), "the written text has bad addresses");
    // A vector with a gap is written with blanks, which a V field cannot carry: the check stops there.
    for (std::size_t n = 1; n <= vectors.Count(); ++n) {
        if (vectors.Vector(n).find(' ') != std::string_view::npos) break;
        orvex::fuzz::Require(rereadVectors.Vector(n) == vectors.Vector(n),
                             "a vector written does not read back");
    }
    return 0;
}
