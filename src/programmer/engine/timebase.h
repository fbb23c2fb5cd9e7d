// The engine waits and sounds by the HVN-1 driver's time base.
#pragma once

#include "common/hvn1/timebase.h"

namespace orvex::programmer::engine {

using common::SkippedTime;
using common::Timebase;

}  // namespace orvex::programmer::engine
