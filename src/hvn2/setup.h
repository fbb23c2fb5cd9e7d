// HVN2's setup values: the device in hand with its defaults, the COM port, the switches, the four
// programming voltages and the vector range, and the rules by which the + and - keys change them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::hvn2 {

inline constexpr std::size_t kBufferSize = 30001;   // each of the fuse and the vector buffer
inline constexpr std::size_t kVectorChars = 30000;  // the part of the vector buffer that holds vectors
inline constexpr std::size_t kResultOffset = 25000;
inline constexpr std::size_t kResultSize = 10;
inline constexpr std::size_t kSerialTextSize = 26;
inline constexpr std::size_t kSerialArea = 30;  // the bytes DEVICE leaves in the vector buffer
inline constexpr double kHighestVoltage = 19.99;

// One device of the Device menu, in menu order.
struct DeviceRow {
    std::string_view name;  // as passed to TAKTO
    std::string_view code;  // selects the defaults and the JEDEC layout
    int pins;               // characters per vector
    int fuses;
    double vhh1;
    bool lowVoltageVariant;  // the B parts: Vhh1 14.75 V, VccH 4.5 V
    int stepWidth;           // characters of a vector shown in step mode
};

inline constexpr std::array<DeviceRow, 10> kDevices{{
    {"TERV14MX6", "14MX6", 20, 2696, 12.0, false, 20},
    {"TERV24NK12", "24NK12", 24, 4088, 15.0, false, 24},
    {"TERV24NK12B", "24NK12", 24, 4088, 15.0, true, 24},
    {"TERV26MX12", "26MX12", 24, 5828, 15.0, false, 24},
    {"TERV26MX12L", "26MX12L", 24, 5873, 15.0, false, 24},
    {"TERV26MX12B", "26MX12", 24, 5828, 15.0, true, 24},
    {"TERV26MX12B+", "26MX12L", 24, 5873, 15.0, true, 24},
    {"VX5312", "5312", 24, 14088, 15.0, false, 24},
    {"VX5416", "5416", 28, 8488, 14.75, false, 28},
    {"VX5420", "5420", 40, 22103, 14.75, false, 24},
}};

// The row of a device name (any case), or nothing.
const DeviceRow* FindDeviceRow(std::string_view name);

// The short code of a start-up device name: the name from character 5 on when its second character
// is "E", else from character 3 on; the B variants share the code of their base part.
std::string DeviceCodeOf(std::string_view deviceName);

enum class OnOff : std::uint8_t { Off, On };
enum class TestMode : std::uint8_t { Normal = 1, Step = 2 };

std::string_view Text(OnOff value);
std::string_view Text(TestMode mode);

struct Hvn2Setup {
    std::string deviceName = "TERV26MX12L";
    std::string deviceCode = "26MX12L";
    std::string selectedCode = "26MX12L";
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

// A voltage in volts as TAKTO's millivolts: rounded, right-aligned in six characters.
std::string MillivoltText(double volts);

// The JEDEC file name of the start-up parameter: its extension becomes JED, or JED is added.
std::string JedecNameOfParameter(std::string_view parameter);

}  // namespace orvex::hvn2
