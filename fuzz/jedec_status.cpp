// The compiler's reading of a JEDEC file's header for the design status, as TERV and as VX devices.
#include "compiler/fit/design_status.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = orvex::fuzz::AsText(data, size);
    (void)orvex::compiler::fit::ReadDesignStatus(text, true);
    (void)orvex::compiler::fit::ReadDesignStatus(text, false);
    return 0;
}
