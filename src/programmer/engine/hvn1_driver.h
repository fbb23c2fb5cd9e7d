// The engine works the card through the suite's one HVN-1 driver; these are its names here.
#pragma once

#include "common/hvn1/hvn1_driver.h"
#include "programmer/engine/timebase.h"

namespace orvex::programmer::engine {

using common::Dac;
using common::Hvn1Calibration;
using common::Hvn1Driver;
using common::Hvn1Ports;
using common::Hvn1Settings;
using common::PinState;
using common::SocketGeometry;
using common::VccDacCount;
using common::Vpp1DacCount;
using common::Vpp2DacCount;
using common::VtDacCount;

}  // namespace orvex::programmer::engine
