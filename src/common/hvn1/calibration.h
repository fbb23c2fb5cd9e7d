// The HVN-1's calibration: the constant printed on the card, whose bytes trim the Vpp DACs, and the
// measured speed of the Delay routine.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "common/hvn1/hvn1_driver.h"

namespace orvex::common {

// A Delay calibration of 9 or less has never been measured: pulses would last no time.
inline constexpr int kNotCalibrated = 9;
inline bool Calibrated(int delayCalibration) {
    return delayCalibration > kNotCalibrated;
}

// The entered constant, 0 to 65535; nullopt for anything else ("Invalid number").
std::optional<std::uint16_t> ParseCalibrationConstant(std::string_view text);
// The constant's high byte trims Vpp1, its low byte Vpp2.
void StoreCalibrationConstant(Hvn1Calibration& calibration, std::uint16_t constant);

// Counts the milliseconds that Delay steps of 10 add up to while the clock advances 5 seconds;
// sets it as the driver's Delay calibration and returns it.
int MeasureDelayCalibration(Hvn1Driver& driver);

}  // namespace orvex::common
