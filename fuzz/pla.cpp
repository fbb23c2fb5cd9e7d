// The reducer's PLA reader, for each cover type that the first byte chooses.
#include <sstream>

#include "fuzz_support.h"
#include "reducer/errors.h"
#include "reducer/pla.h"
#include "reducer/pla/pla.h"
#include "reducer/pla/read.h"

namespace {

// Runs the PLA reader in one of four modes chosen by the selector byte. The exceptions listed in
// the handlers count as a normal refusal of the input; any other exception escapes and stops the
// fuzzer.
struct ReadMode {
    int type;
    bool needsDcSet;
    bool needsOffSet;
};

// The two flags mirror the type: needsDcSet goes with kDcSet and needsOffSet with kOffSet.
// Selector 6 gives 6 % 4 = 2, the on-set and off-set row.
constexpr ReadMode kModes[] = {
    {orvex::reducer::kOnSet, false, false},
    {orvex::reducer::kOnSet | orvex::reducer::kDcSet, true, false},
    {orvex::reducer::kOnSet | orvex::reducer::kOffSet, false, true},
    {orvex::reducer::kOnSet | orvex::reducer::kDcSet | orvex::reducer::kOffSet, true, true},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const orvex::fuzz::Choice choice = orvex::fuzz::SplitChoice(orvex::fuzz::AsText(data, size));
    const ReadMode& mode = orvex::fuzz::Pick(std::span<const ReadMode>(kModes), choice.selector);
    // Declared before the workspace built on them, so they are destroyed after it.
    std::ostringstream out, err;
    orvex::reducer::pla::Workspace ws(out, err);
    std::istringstream in{std::string(choice.rest)};
    orvex::reducer::pla::Pla pla;
    try {
        (void)orvex::reducer::pla::read_pla(ws, in, mode.needsDcSet, mode.needsOffSet, mode.type, pla);
    } catch (const orvex::reducer::FatalError&) {
    } catch (const orvex::reducer::pla::ReadAbort&) {
    } catch (const orvex::reducer::OutOfMemory&) {  // sizes beyond the engine's brake
    }
    return 0;
}
