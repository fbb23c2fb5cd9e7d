/*
 * Turns DOS device names into device values and those into zero-based printer numbers, and looks
 * up environment variables. Names and devices that do not match give nullopt.
 */
#include "platform/devices/devices.h"

#include <array>
#include <cstdlib>

#include "platform/files/names.h"

namespace orvex::platform {
namespace {

struct DeviceName {
    std::string_view name;
    DosDevice device;
};

constexpr std::array<DeviceName, 8> kDevices{{
    {"LPT1", DosDevice::kLpt1},
    {"LPT2", DosDevice::kLpt2},
    {"LPT3", DosDevice::kLpt3},
    {"PRN", DosDevice::kPrn},
    {"COM1", DosDevice::kCom1},
    {"COM2", DosDevice::kCom2},
    {"CON", DosDevice::kCon},
    {"NUL", DosDevice::kNul},
}};

}  // namespace

std::optional<DosDevice> DeviceOf(std::string_view name) {
    // IsDosDeviceName decides first; the table below only tells which device it is.
    if (!IsDosDeviceName(name)) return std::nullopt;
    // Closing colons must go before the cut below, which treats a colon as a separator and would
    // leave nothing of "LPT1:".
    while (!name.empty() && name.back() == ':')
        name.remove_suffix(1);
    std::size_t cut = name.find_last_of("\\/:");
    if (cut != std::string_view::npos) name.remove_prefix(cut + 1);
    // Drops the extension: "c:\out\prn.txt" has become "prn.txt" and now gives "PRN".
    std::string stem = UpperAscii(name.substr(0, name.find('.')));
    for (const DeviceName& entry : kDevices) {
        if (entry.name == stem) return entry.device;
    }
    return std::nullopt;
}

std::optional<int> PrinterNumberOf(DosDevice device) {
    switch (device) {
        case DosDevice::kLpt1:
        case DosDevice::kPrn:
            return 0;
        case DosDevice::kLpt2:
            return 1;
        case DosDevice::kLpt3:
            return 2;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> EnvironmentValue(std::string_view name) {
    // The copy supplies the closing null that a string_view need not have.
    const char* value = std::getenv(std::string(name).c_str());
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace orvex::platform
