// QVCOM.SAV: any text reads to settings that are written and read again to the same settings.
#include "compiler/compile_settings.h"
#include "fuzz_support.h"

// Parses the text over fixed starting settings, checks the limits of the result, then formats it
// and requires a second parse to give equal settings.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::qvcom;
    // Both parses begin from these same values, so a difference between them cannot come from the
    // starting settings.
    const CompileSettings start = {.fileMask = "*.DS*", .workingDir = "C:\\"};
    const CompileSettings read = ParseCompileSettings(orvex::fuzz::AsText(data, size), start);
    orvex::fuzz::Require(read.fileMask.size() <= 12 && read.workingDir.size() <= 80,
                         "a text field is longer than its room");
    orvex::fuzz::Require(read.mouseButtons == 2 || read.mouseButtons == 3, "a mouse has 2 or 3 buttons");
    const std::string written = FormatCompileSettings(read);
    orvex::fuzz::Require(ParseCompileSettings(written, start) == read,
                         "a written settings file reads differently");
    return 0;
}
