// The device and family tables of the serial programmer.
#include "takto/link/devices.h"

#include <algorithm>

#include "platform/core/ascii.h"
#include "pld/device.h"

namespace orvex::takto {
namespace {

// Holds the serial programmer's family and device tables and answers lookups by name. FamilyOf
// looks for a key anywhere in the name exactly as given, while FindDevice and DeviceCodeOf
// upper-case the name first. The pointers, references and spans handed out point into constant
// tables, so callers own nothing and may keep them for the whole run.
constexpr std::array<FamilyFacts, 5> kFamilies{{
    {DriverFamily::Mx6, {"14MX6", ""}, 20, 10, 40, {0x00, 0xFE, 0xFF, 0x3F, 0x80}, 2704},
    {DriverFamily::Mx12, {"26MX12", "24NK12"}, 24, 12, 40, {0x00, 0xF8, 0xFF, 0x0F, 0x80}, 5873},
    {DriverFamily::Vx5312, {"5312", ""}, 24, 12, 40, {0x00, 0xF8, 0xFF, 0x0F, 0x80}, 14088},
    {DriverFamily::Vx5416, {"5416", ""}, 28, 33, 7, {0x40, 0xC0, 0xFF, 0x03, 0x01}, 8488},
    {DriverFamily::Vx5420, {"5420", ""}, 40, 20, 40, {0x00, 0x00, 0x08, 0x00, 0x80}, 22103},
}};

constexpr int kBaseVhh1 = 15000;
constexpr int kBaseVccHigh = 5000;
// The three B parts run below the base values: 250 mV less for vhh1 and 500 mV less for vccHigh.
constexpr int kBVhh1 = 14750;
constexpr int kBVccHigh = 4500;

// The VX5420's vectors are 40 characters in the buffer, for TAKTO and on the step display alike.
constexpr std::array<DeviceDefaults, 10> kDevices{{
    {"TERV14MX6", "14MX6", DriverFamily::Mx6, 20, 2696, 12000, kBaseVccHigh, 20},
    {"TERV24NK12", "24NK12", DriverFamily::Mx12, 24, 4088, kBaseVhh1, kBaseVccHigh, 24},
    {"TERV24NK12B", "24NK12", DriverFamily::Mx12, 24, 4088, kBVhh1, kBVccHigh, 24},
    {"TERV26MX12", "26MX12", DriverFamily::Mx12, 24, 5828, kBaseVhh1, kBaseVccHigh, 24},
    {"TERV26MX12L", "26MX12L", DriverFamily::Mx12, 24, 5873, kBaseVhh1, kBaseVccHigh, 24},
    {"TERV26MX12B", "26MX12", DriverFamily::Mx12, 24, 5828, kBVhh1, kBVccHigh, 24},
    {"TERV26MX12B+", "26MX12L", DriverFamily::Mx12, 24, 5873, kBVhh1, kBVccHigh, 24},
    {"VX5312", "5312", DriverFamily::Vx5312, 24, 14088, 15000, kBaseVccHigh, 24},
    {"VX5416", "5416", DriverFamily::Vx5416, 28, 8488, 14750, kBaseVccHigh, 28},
    {"VX5420", "5420", DriverFamily::Vx5420, 40, 22103, 14750, kBaseVccHigh, 40},
}};

}  // namespace

const FamilyFacts* FamilyOf(std::string_view deviceName) {
    // The empty second key has to be passed over: an empty text is found in any name, so the first
    // family would claim them all.
    for (const auto& facts : kFamilies)
        for (std::string_view key : facts.keys)
            if (!key.empty() && deviceName.find(key) != std::string_view::npos) return &facts;
    return nullptr;
}

const FamilyFacts& Facts(DriverFamily family) {
    // Dereferenced without a test for end(), so each DriverFamily value needs its row in
    // kFamilies.
    return *std::find_if(kFamilies.begin(), kFamilies.end(),
                         [&](const FamilyFacts& f) { return f.family == family; });
}

std::span<const DeviceDefaults> Devices() {
    return kDevices;
}

const DeviceDefaults* FindDevice(std::string_view deviceName) {
    const std::string upper = platform::UpperAscii(deviceName);
    for (const auto& device : kDevices)
        if (device.name == upper) return &device;
    return nullptr;
}

std::string DeviceCodeOf(std::string_view deviceName) {
    const std::string upper = platform::UpperAscii(deviceName);
    // "TERV14MX6" loses four characters, "VX5416" two. The size test below keeps substr from
    // starting past the end, where it would throw.
    const std::size_t prefix = upper.size() > 1 && upper[1] == 'E' ? 4 : 2;
    return pld::FoldVariant(upper.size() > prefix ? upper.substr(prefix) : std::string()).code;
}

}  // namespace orvex::takto
