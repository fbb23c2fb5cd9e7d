// The JEDEC editor's reader of a file's text into the map it edits.
#include "common/editor/jedec_text.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvex::editor::JedecData jedec;
    orvex::editor::ParseJedecText(orvex::fuzz::AsText(data, size), jedec);
    orvex::fuzz::Require(jedec.computedChecksum.size() == 4, "the computed checksum is not four digits");
    return 0;
}
