// The engine calibrates the card with the shared HVN-1 routines; these are their names here.
#pragma once

#include "common/hvn1/calibration.h"
#include "programmer/engine/hvn1_driver.h"

namespace orvex::programmer::engine {

using common::Calibrated;
using common::kNotCalibrated;
using common::MeasureDelayCalibration;
using common::ParseCalibrationConstant;
using common::StoreCalibrationConstant;

}  // namespace orvex::programmer::engine
