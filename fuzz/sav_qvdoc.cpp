// QVDOC.SAV: a file that reads is written and read again to the same settings.
#include "documenter/settings/settings.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::documenter;
    const std::optional<DocSettings> read = ParseDocSettings(orvex::fuzz::AsText(data, size));
    if (!read) return 0;
    const std::string written = FormatDocSettings(*read);
    const std::optional<DocSettings> again = ParseDocSettings(written);
    orvex::fuzz::Require(again.has_value(), "a written settings file is bad");
    orvex::fuzz::Require(FormatDocSettings(*again) == written, "a written settings file reads differently");
    return 0;
}
