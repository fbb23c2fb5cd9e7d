// Opening a port from the five COM settings texts that the CommonBlock keeps (port, baud rate, data
// size, stop bits, parity), with the messages a bad setting gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/serial/serial_port.h"

namespace orvex::common {

struct ComSettingsText {
    std::string port, baud, dataSize, stopBits, parity;
};

struct ComOpenResult {
    bool opened = false;
    std::string message;  // why not, one line
    explicit operator bool() const { return opened; }
};

// What follows a failure message before the program waits for a key.
inline constexpr std::string_view kPressAnyKey = "press any key to continue ... ";

// A whole decimal number of 0..65535; none for any other text.
std::optional<int> SettingNumber(std::string_view text);
// "EVEN" and "ODD"; any other text is no parity.
platform::Parity ParityOf(std::string_view text);

// Port 2 for "COM2", else 1; the numbers are converted baud first, then data size, then stop bits, and
// the first that is no number is the message. The ring is reset before the port opens.
[[nodiscard]] ComOpenResult OpenComFromSettings(SerialPort& port, const ComSettingsText& settings);

}  // namespace orvex::common
