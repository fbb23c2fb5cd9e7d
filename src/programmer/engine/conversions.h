// Conversions of the small members' fuse maps into the layouts their chips are programmed in, and
// back: TERV461/TERV463 into TERV561/TERV563, TERV26MX12 and TERV24NK12 into TERV26MX12L. Each
// returns a new map at least as large as the larger layout; fuses beyond the layouts are kept.
#pragma once

#include "pld/fuse_map.h"

namespace orvex::programmer::engine {

// `large` chooses TERV463 <-> TERV563, else TERV461 <-> TERV561.
pld::FuseMap ExpandLogicArrayMap(const pld::FuseMap& small, bool large);
pld::FuseMap CollapseLogicArrayMap(const pld::FuseMap& expanded, bool large);
pld::FuseMap ExpandMx12Map(const pld::FuseMap& mx12);
pld::FuseMap CollapseMx12Map(const pld::FuseMap& expanded);
pld::FuseMap ExpandNk12Map(const pld::FuseMap& nk12);
pld::FuseMap CollapseNk12Map(const pld::FuseMap& expanded);

}  // namespace orvex::programmer::engine
