// The devices DOS names, and the fixed facts DOS and its drivers give about the machine. The switches
// that tuned the old PC (Ctrl-Break checking, write verify, CGA snow, printer time-outs) are kept as
// values only: nothing on this machine depends on them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::platform {

enum class DosDevice : std::uint8_t { kLpt1, kLpt2, kLpt3, kPrn, kCom1, kCom2, kCon, kNul };

// The device a name stands for, in any directory and case, with or without an extension or a colon.
std::optional<DosDevice> DeviceOf(std::string_view name);

// The printer number (0 for LPT1 and PRN, 1 for LPT2, 2 for LPT3) of a printer device.
std::optional<int> PrinterNumberOf(DosDevice device);

struct DosVersion {
    std::uint8_t major;
    std::uint8_t minor;
};
inline constexpr DosVersion kDosVersion{5, 0};

struct DosSwitches {
    bool breakChecking = true;
    bool verify = false;
    bool snowChecking = false;
    std::uint8_t printerTimeOut = 20;
};

// A variable of the environment, or none when it is not set.
std::optional<std::string> EnvironmentValue(std::string_view name);

}  // namespace orvex::platform
