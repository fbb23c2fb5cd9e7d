// The three engines behind MakeChip: one for the TERV macrocell parts, one for the logic arrays
// and one for the VX array parts.
#pragma once

#include <memory>

#include "pld/device.h"
#include "pld/fuse_map.h"
#include "pld/logic/chip.h"

namespace orvex::pld::logic {

std::unique_ptr<Chip> MakeTervChip(const Layout& layout, const FuseMap& fuses);
std::unique_ptr<Chip> MakeLogicArrayChip(const Layout& layout, const FuseMap& fuses);
std::unique_ptr<Chip> MakeVxChip(const Layout& layout, const FuseMap& fuses);

}  // namespace orvex::pld::logic
