// The devices of the serial programmer: the defaults HVN2 sets when one is chosen, and what TAKTO
// knows of each family (its driver, vector width, power pins and the socket pins its continuity
// test leaves alone). TAKTO recognises a family by a part of the device name, as HVN2 passes it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvex::takto {

// TAKTO's five drivers.
enum class DriverFamily : std::uint8_t { Mx6, Mx12, Vx5312, Vx5416, Vx5420 };

// Socket ports 0 to 4: a set bit is a socket pin the continuity test does not look at.
using ContinuityMask = std::array<std::uint8_t, 5>;

struct FamilyFacts {
    DriverFamily family;
    std::array<std::string_view, 2> keys;  // a device name containing one of them is of this family
    int vectorPins;                        // characters per vector and pins of the seated part
    int groundPin;  // socket pins of the ground switch and of Vcc while testing vectors
    int vccPin;
    ContinuityMask continuity;
    int imageBits;  // the fuses moved between the buffer and the device
};

// The family of a device name, by the first family whose key it contains, in the order 14MX6,
// 26MX12 or 24NK12, 5312, 5416, 5420; nullptr for a name of none.
const FamilyFacts* FamilyOf(std::string_view deviceName);
const FamilyFacts& Facts(DriverFamily family);

struct DeviceDefaults {
    std::string_view name;  // DeviceName as passed to TAKTO
    std::string_view code;  // DeviceCode: selects defaults and JEDEC layouts
    DriverFamily family;
    int pins;  // vector width in the vector buffer
    int fuseCount;
    int vhh1;  // millivolts
    int vccHigh;
    int stepWidth;  // characters shown per vector in step mode
};

// The base values that every device starts from before its own row.
inline constexpr int kDefaultVccLow = 5000;
inline constexpr int kDefaultVhh2 = 15000;

// The ten devices, in the order of HVN2's Device menu.
std::span<const DeviceDefaults> Devices();
// The row of a DeviceName, compared whole after upper-casing; nullptr when unknown.
const DeviceDefaults* FindDevice(std::string_view deviceName);
// The DeviceCode of any DeviceName, upper-cased: from its fifth character on when its second is
// "E" ("TERV..."), else from its third ("VX..."); the B parts that share a plain sibling's map
// take its code ("26MX12B" -> "26MX12", "26MX12B+" -> "26MX12L", "24NK12B" -> "24NK12").
std::string DeviceCodeOf(std::string_view deviceName);

// The socket pin that a device pin of a part of `pins` pins sits in: the part is seated
// top-justified, its second half at the far end of the 40-pin socket.
constexpr int SocketPin(int devicePin, int pins) {
    return devicePin <= pins / 2 ? devicePin : devicePin + 40 - pins;
}

}  // namespace orvex::takto
