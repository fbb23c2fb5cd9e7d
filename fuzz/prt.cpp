// QVDOC's print-selection file (.PRT): whatever it holds, the selections read, written and read again
// are the selections read.
#include "documenter/settings/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::documenter;
    const std::string written = FormatPrtFile(ParsePrtFile(orvex::fuzz::AsText(data, size)));
    orvex::fuzz::Require(FormatPrtFile(ParsePrtFile(written)) == written,
                         "a written selection file reads differently");
    return 0;
}
