// The compiler's reader of the reducer's output, the reduced equations and the vector sections.
#include "compiler/fit/red_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)orvex::compiler::fit::ParseRedFile(orvex::fuzz::AsText(data, size));
    return 0;
}
