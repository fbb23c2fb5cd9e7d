// How QVPGM names a device: the bare DeviceCode with its B flag inside the program, the DeviceName and
// DeviceNumber of the CommonBlock at a chained start and hand-back, the status-bar name, the design
// template of a stand-alone start, and the names and settings the program screen derives at start-up.
#pragma once

#include <string>
#include <string_view>

namespace orvex::programmer {

struct DeviceIdentity {
    std::string code;  // "5312", "14MX6", "26MX12L", ...
    bool variant = false;
};

// The positions in the device list "5312 14MX6 461 561 463 563 26MX12 26MX12L 24NK12 5420 5416 26W12BL"
// that every device switch of the program goes by.
namespace device_position {
inline constexpr int kNone = 0, kVx5312 = 1, k14Mx6 = 6, k461 = 12, k561 = 16, k463 = 20, k563 = 24,
                     k26Mx12 = 28, k26Mx12L = 35, k24Nk12 = 43, kVx5420 = 50, kVx5416 = 55, k26W12Bl = 60;
}

// The position of a whole code in the device list; 0 for a code not in it (a fragment such as "12"
// names no device).
int DeviceIndex(std::string_view code);

// Removes a leading "VX" or, failing that, a leading "TERV".
std::string StripDevicePrefix(std::string_view name);

// The device of a chained start from the block's DeviceName and DeviceNumber; `variant` is the flag
// as it stood before.
DeviceIdentity DecodeChainedDevice(std::string_view deviceName, int deviceNumber, bool variant);

struct HandedBackDevice {
    std::string name;
    int number = 0;
};
// The DeviceName and DeviceNumber handed back to the launcher; `number` is the one the block holds.
HandedBackDevice EncodeDeviceNumber(const DeviceIdentity& device, int number);

// The name on the status bar: "VX5312", "TERV26MX12B", "TERV26MX12B+", ...
std::string DeviceDisplayName(const DeviceIdentity& device);

// The design template of a stand-alone start that still names "ANEW5312.DSN"; empty to keep it.
std::string DesignTemplateFor(const DeviceIdentity& device);

// "NAME.JED" for a design name: its base (at most 8 characters) and the extension "JED".
std::string JedecNameFor(std::string_view designName);

// The programmer's COM settings as the program uses them.
struct ComSettings {
    std::string port, baud, parity, stopBits, dataSize;
    int baudIndex = 7;  // 1..8 in "110 150 300 600 1200 2400 4800 9600"
};
// Unknown values become the defaults: COM1, 4800 (index 7), NONE, 1, 8. Only whole rates are taken.
ComSettings NormaliseComSettings(ComSettings settings);

}  // namespace orvex::programmer
