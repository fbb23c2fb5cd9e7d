// HVN2's setup values: the device in hand with its defaults, the COM port, the switches, the four
// programming voltages and the vector range, and the rules by which the + and - keys change them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "takto/link/command_line.h"
#include "takto/link/devices.h"

namespace orvex::hvn2 {

using takto::kBufferSize;
using takto::kResultOffset;
using takto::kResultSize;
using takto::kSerialFieldSize;
using takto::kSerialTextSize;
inline constexpr std::size_t kVectorChars = takto::kVectorCharacters;
inline constexpr double kHighestVoltage = 19.99;

// The row of the device table for a device code: the first device that has it.
const takto::DeviceDefaults* FindDeviceOfCode(std::string_view code);

enum class OnOff : std::uint8_t { Off, On };
enum class TestMode : std::uint8_t { Normal = 1, Step = 2 };

std::string_view Text(OnOff value);
std::string_view Text(TestMode mode);

struct Hvn2Setup {
    std::string deviceName = "TERV26MX12L";
    std::string deviceCode = "26MX12L";
    std::string comPort = "COM2";
    OnOff autoSecure = OnOff::Off;
    OnOff continuityCheck = OnOff::On;
    TestMode testMode = TestMode::Normal;
    int beginVector = 1, endVector = 0, endVectorMax = 0;
    double vccL = 5.0, vccH = 5.0, vhh1 = 15.0, vhh2 = 15.0, vt = 1.4, tpp = 10.0;
    int pins = 24;
    int fuseCount = 5873;

    // Chooses a device: name, code and the defaults of its row. Unknown names change nothing.
    bool ChooseDevice(std::string_view name);
    // The defaults of the device in hand: voltages and pins from the base values, then the code's row,
    // then the B-variant row.
    void ApplyDefaults();
    int StepWidth() const;
    // The most vectors the buffer holds at the current width.
    int MaxVectors() const;
    // VccH, VccL, Vhh1 and Vhh2 as TAKTO takes them.
    takto::Voltages Millivolts() const;
};

// The setup items that + and - change, by their menu codes.
enum class SetupItem : int {
    BeginVector = 34,
    EndVector = 35,
    VccL = 61,
    VccH = 62,
    Vhh1 = 63,
    Vhh2 = 64,
    Vt = 65,
    Tpp = 66,
};

// One press of + (up) or - (down) on the item; false for a code that takes none.
bool StepSetupValue(Hvn2Setup& setup, int code, bool up);

// The JEDEC file name of the start-up parameter: its extension becomes JED, or JED is added.
std::string JedecNameOfParameter(std::string_view parameter);

}  // namespace orvex::hvn2
