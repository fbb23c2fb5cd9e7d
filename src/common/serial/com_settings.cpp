// Opening a port from its settings texts; see com_settings.h.
#include "common/serial/com_settings.h"

#include <array>
#include <charconv>

namespace orvex::common {

// Converts the settings texts and opens the port with them. OpenComFromSettings puts each number
// through SettingNumber before it touches the port, so a malformed one returns its message with
// the ring and an open line left as they were. Once the numbers hold, a failed open gives one
// fixed message.
std::optional<int> SettingNumber(std::string_view text) {
    // Five characters cover 65535 and keep the value far inside int. Leading zeros count too:
    // "00080" gives 80, "000080" gives none.
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end refuses "96x0", of which only 96 was read; "-0" would pass the
    // range check as 0, so the sign is tested by itself.
    if (fault != std::errc() || end != text.data() + text.size() || text.front() == '-' || value > 65535)
        return std::nullopt;
    return value;
}

platform::Parity ParityOf(std::string_view text) {
    if (text == "EVEN") return platform::Parity::Even;
    if (text == "ODD") return platform::Parity::Odd;
    return platform::Parity::None;
}

ComOpenResult OpenComFromSettings(SerialPort& port, const ComSettingsText& settings) {
    struct NumberSetting {
        const std::string& text;
        std::string_view name;
    };
    const std::array<NumberSetting, 3> numbers{{
        {settings.baud, "Baudrate"},
        {settings.dataSize, "Data Size"},
        {settings.stopBits, "Stop Bit"},
    }};
    std::array<int, 3> values{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        auto value = SettingNumber(numbers[i].text);
        if (!value) {
            return {.opened = false,
                    .message = "***** ERROR! Invalid " + std::string(numbers[i].name) + " \"" +
                               numbers[i].text + "\" *****"};
        }
        values[i] = *value;
    }
    port.ResetState();
    const ComParameters parameters{.port = settings.port == "COM2" ? 2 : 1,
                                   .baud = values[0],
                                   .parity = ParityOf(settings.parity),
                                   .dataBits = values[1],
                                   .stopBits = values[2]};
    std::string reason;
    if (!port.Open(parameters, reason))
        return {.opened = false, .message = "***** ERROR! Unable to open COM port *****"};
    return {.opened = true, .message = {}};
}

}  // namespace orvex::common
