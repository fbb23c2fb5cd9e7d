// QVPGM.SAV: a file that reads is written and read again to the same settings.
#include "common/block/common_block.h"
#include "common/graphics/pgm_settings.h"
#include "fuzz_support.h"

// Applies the text's lines to a block and settings, turns both back into lines and requires these
// to apply and format identically; refused input ends early.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace orvex::common;
    CommonBlock block;
    PgmSettings settings;
    if (!ApplyPgmSettingsLines(orvex::fuzz::TextLines(orvex::fuzz::AsText(data, size)), block, settings))
        return 0;
    const std::vector<std::string> written = PgmSettingsLines(block, settings);
    // Starts from default objects, so a value the written lines failed to carry is not hidden by
    // the first read.
    CommonBlock again;
    PgmSettings againSettings;
    orvex::fuzz::Require(ApplyPgmSettingsLines(written, again, againSettings),
                         "a written settings file is bad");
    orvex::fuzz::Require(PgmSettingsLines(again, againSettings) == written,
                         "a written settings file reads differently");
    return 0;
}
