/*
 * Finds a signal by running the fitters' search over this design's slots.
 */
#include "compiler/parse/design.h"

namespace orvex::compiler {

std::optional<SignalRef> Design::Lookup(std::string_view name) const {
    return fit::FindSignal(slots, name);
}

}  // namespace orvex::compiler
