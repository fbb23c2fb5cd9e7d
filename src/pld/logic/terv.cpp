// The TERV macrocell parts.
#include "pld/logic/engines.h"

namespace orvex::pld::logic {

std::unique_ptr<Chip> MakeTervChip(const Layout&, const FuseMap&) {
    return nullptr;
}

}  // namespace orvex::pld::logic
