// The device's names inside QVPGM and across the hand-over, and the names derived at start-up.
#include "programmer/qvpgm/device_identity.h"

#include <array>

#include "programmer/engine/parameters.h"

namespace orvex::programmer {

namespace {

constexpr std::array<std::string_view, 8> kBaudRates{"110",  "150",  "300",  "600",
                                                     "1200", "2400", "4800", "9600"};

bool IsVx(int position) {
    return position == device_position::kVx5312 || position == device_position::kVx5420 ||
           position == device_position::kVx5416;
}

}  // namespace

int DeviceIndex(std::string_view code) {
    return engine::DeviceIndex(code);
}

std::string StripDevicePrefix(std::string_view name) {
    if (name.starts_with("VX")) return std::string(name.substr(2));
    if (name.starts_with("TERV")) return std::string(name.substr(4));
    return std::string(name);
}

DeviceIdentity DecodeChainedDevice(std::string_view deviceName, int deviceNumber, bool variant) {
    if (deviceName == "VX5312" || deviceName == "VX5420" || deviceName == "VX5416")
        return {std::string(deviceName.substr(2)), variant};
    DeviceIdentity device;
    device.code =
        deviceName.starts_with("TERV") ? std::string(deviceName.substr(4)) : std::string(deviceName);
    switch (deviceNumber) {
        case 6:
            device.code = "26MX12";
            break;
        case 7:
            device.code = "26MX12L";
            break;
        case 5:
            device.code = "24NK12";
            break;
        default:
            break;
    }
    device.variant = deviceNumber == 5 || deviceNumber == 6 || deviceNumber == 7;
    device.code = StripDevicePrefix(device.code);
    return device;
}

HandedBackDevice EncodeDeviceNumber(const DeviceIdentity& device, int number) {
    int position = DeviceIndex(device.code);
    HandedBackDevice result{(IsVx(position) ? "VX" : "TERV") + device.code, number};
    switch (position) {
        case device_position::kVx5312:
            result.number = 1;
            break;
        case device_position::kVx5420:
            result.number = 2;
            break;
        case device_position::kVx5416:
            result.number = 3;
            break;
        case device_position::k14Mx6:
            result.number = 4;
            break;
        // The plain parts go back as 0: the numbers 6 and 5 would bring them back as B parts.
        case device_position::k26Mx12:
            result.number = device.variant ? 6 : 0;
            break;
        case device_position::k26Mx12L:
            result.number = device.variant ? 7 : 18;
            break;
        case device_position::k24Nk12:
            result.number = device.variant ? 5 : 0;
            break;
        case device_position::k26W12Bl:
            result.number = 8;
            break;
        default:
            break;
    }
    return result;
}

std::string DeviceDisplayName(const DeviceIdentity& device) {
    int position = DeviceIndex(device.code);
    if (IsVx(position)) return "VX" + device.code;
    if (device.variant && position == device_position::k26Mx12L) return "TERV26MX12B+";
    if (device.variant && (position == device_position::k26Mx12 || position == device_position::k24Nk12))
        return "TERV" + device.code + "B";
    return "TERV" + device.code;
}

std::string DesignTemplateFor(const DeviceIdentity& device) {
    switch (DeviceIndex(device.code)) {
        case device_position::k14Mx6:
            return "ANEWX6.DSN";
        case device_position::k26Mx12:
            return device.variant ? "ANEWX12B.DSN" : "ANEWX12.DSN";
        case device_position::k26Mx12L:
            return device.variant ? "ANEWX12P.DSN" : "ANEWX12L.DSN";
        case device_position::k26W12Bl:
            return "ANEWX12L.DSN";
        case device_position::k24Nk12:
            return "ANEWK12.DSN";
        default:
            return {};
    }
}

std::string JedecNameFor(std::string_view designName) {
    auto dot = designName.find('.');
    auto base = designName.substr(0, dot == std::string_view::npos ? designName.size() : dot);
    return std::string(base.substr(0, 8)) + ".JED";
}

ComSettings NormaliseComSettings(ComSettings settings) {
    if (settings.port != "COM2") settings.port = "COM1";
    settings.baudIndex = 0;
    for (std::size_t i = 0; i < kBaudRates.size(); ++i)
        if (settings.baud == kBaudRates[i]) settings.baudIndex = static_cast<int>(i) + 1;
    if (settings.baudIndex == 0) {
        settings.baud = "4800";
        settings.baudIndex = 7;
    }
    if (settings.parity != "EVEN" && settings.parity != "ODD") settings.parity = "NONE";
    if (settings.stopBits != "2") settings.stopBits = "1";
    if (settings.dataSize != "7") settings.dataSize = "8";
    return settings;
}

}  // namespace orvex::programmer
