// TERV's JEDEC reader, for a .JED and a .JEX name, at the vector width the first byte gives.
#include "fuzz_support.h"
#include "tervutil/jedec_listing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::tervutil;
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    const std::size_t width = choice.selector % 45;
    for (bool jexName : {false, true}) {
        orvex::pld::FuseMap fuses(kMapFuses);
        orvex::pld::VectorBuffer vectors(width, kVectorChars);
        const TervJedecFile read = ReadTervJedec(choice.rest, jexName, width, fuses, vectors);
        orvex::fuzz::Require(read.loadChecksum.size() == 4, "the load checksum is not four digits");
    }
    return 0;
}
