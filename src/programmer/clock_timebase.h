// QVPGM's time base is the shared one on the run's clock.
#pragma once

#include "common/hvn1/clock_timebase.h"

namespace orvex::programmer {

using common::ClockTimebase;

}  // namespace orvex::programmer
