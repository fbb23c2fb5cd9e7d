// Calibration constant and Delay calibration.
#include "common/hvn1/calibration.h"

namespace orvex::common {

std::optional<std::uint16_t> ParseCalibrationConstant(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Testing after each digit keeps the value at 655359 or less, so a long row of digits
        // cannot overflow it.
        if (value > 65535) return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

void StoreCalibrationConstant(Hvn1Calibration& calibration, std::uint16_t constant) {
    // For example 4660 is 0x1234: Vpp1 gets 0x12 and Vpp2 gets 0x34.
    calibration.vpp1Trim = static_cast<std::uint8_t>(constant >> 8);
    calibration.vpp2Trim = static_cast<std::uint8_t>(constant & 0xFF);
}

int MeasureDelayCalibration(Hvn1Driver& driver) {
    Timebase& time = driver.Time();
    std::int64_t start = time.Millis();
    int count = 0;
    do {
        // Counts nominal time, not elapsed time: if a Delay of 10 really takes 20 ms, about 250
        // passes give 2500.
        count += 10;
        time.Delay(10);
    } while (time.Millis() - start < 5000);
    driver.Calibration().delayCalibration = count;
    // MsToDelay reads the calibration stored just above, so the order matters; a count of 2500
    // makes the pulse delay 5.
    driver.Settings().pulseDelay = driver.MsToDelay(10);
    return count;
}

}  // namespace orvex::common
