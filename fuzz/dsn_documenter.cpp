// The documenter's reader of design sources, for the device in hand that the first byte chooses.
#include "documenter/design/design_reader.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    // Device numbers run from 0 to 10; the rest of the byte's range tries the numbers no device has.
    (void)orvex::documenter::ReadDesignSource(choice.rest, choice.selector % 16);
    return 0;
}
