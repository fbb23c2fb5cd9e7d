// TERV.SAV: whatever the file holds, the settings read, written and read again are the settings read.
#include "fuzz_support.h"
#include "tervutil/settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::tervutil;
    TervSettings read("C:\\WORK");
    read.Read(orvex::fuzz::TextLines(orvex::fuzz::AsText(data, size)));
    const std::vector<std::string> written = read.Lines(read.Text(line::kDevice));
    orvex::fuzz::Require(written.size() == kSettingsLines, "the settings are not 35 lines");
    TervSettings again("C:\\WORK");
    again.Read(written);
    orvex::fuzz::Require(again.Lines(again.Text(line::kDevice)) == written,
                         "a written settings file reads differently");
    return 0;
}
