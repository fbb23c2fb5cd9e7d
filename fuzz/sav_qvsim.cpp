// QVSIM.SAV: a file that reads is written and read again to the same settings.
#include "fuzz_support.h"
#include "simulator/engine/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::simulator;
    SimSettings read;
    if (!ParseSimSettings(orvex::fuzz::TextLines(orvex::fuzz::AsText(data, size)), read)) return 0;
    const std::vector<std::string> written = SimSettingsLines(read);
    SimSettings again;
    orvex::fuzz::Require(ParseSimSettings(written, again), "a written settings file is bad");
    orvex::fuzz::Require(SimSettingsLines(again) == written, "a written settings file reads differently");
    return 0;
}
