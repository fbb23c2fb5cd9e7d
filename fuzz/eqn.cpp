// The reducer's reader of its input file (.EQN): scanning, parsing and flattening the equations.
#include "fuzz_support.h"
#include "reducer/context.h"
#include "reducer/design.h"
#include "reducer/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    orvex::reducer::Context context;
    const orvex::reducer::Reporter silent{[](const std::string&) {}, [](const std::string&) {}, 0};
    try {
        (void)orvex::reducer::ReadEqnFile(context, orvex::fuzz::AsText(data, size), silent);
    } catch (const orvex::reducer::InputError&) {
    } catch (const orvex::reducer::FatalError&) {
    }
    return 0;
}
