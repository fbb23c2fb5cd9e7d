// The VX array parts.
#include "pld/logic/engines.h"

namespace orvex::pld::logic {

std::unique_ptr<Chip> MakeVxChip(const Layout&, const FuseMap&) {
    return nullptr;
}

}  // namespace orvex::pld::logic
