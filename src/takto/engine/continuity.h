// The continuity test in front of every fuse operation: with the part's pins left as inputs and
// every other pin driven high, each pin of the part must read high through the part (phase 1);
// with everything low and only socket pin 40 high, no pin of port 0 may read high (phase 2).
#pragma once

#include <string_view>

#include "takto/engine/link.h"

namespace orvex::takto {

[[nodiscard]] bool ContinuityPasses(Link& link, std::string_view deviceName);

}  // namespace orvex::takto
