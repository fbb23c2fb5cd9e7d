// The devices the documenter knows: pin counts, supply pins, the pin tables of each device group, and
// how VX5420 package pins map to the DIP numbering the model uses.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvex::documenter {

struct DeviceSetup {
    int deviceNumber = 1;
    int pinCount = 24;
    int gndPin = 12;
    int vccPin = 24;
    int group = 1;      // 1..6, selects the pin tables
    int iocLevel = 1;   // 1..3: which IOC configurations the device has
    int firstNode = 0;  // node number of the asynchronous-clear node, 0 on VX devices
    int halfPins = 12;
    int sideCells = 10;
    int lastPin = 23;
    bool hasGlobalCells = true;  // the VX devices

    bool IsVx() const { return hasGlobalCells; }
};

// A device keyword and what it selects.
struct DeviceKeyword {
    std::string_view keyword;
    std::string_view name;  // the DeviceName stored
    DeviceSetup setup;
};

// The setup a device keyword selects; `plusNote` is set when a "+" followed the device word.
std::optional<DeviceKeyword> LookUpDevice(std::string_view keyword, bool plusNote);

// The defaults of a DeviceNumber before any device keyword is met: the VX5312 for 0, the layout of the
// TERV26MX12B for a number that names no device.
DeviceSetup DefaultSetup(int deviceNumber);

std::span<const std::uint8_t> IocPins(int group);
std::span<const std::uint8_t> InputPins(int group);
// PIN numbers a statement may use (VX5420 in package numbers).
std::span<const std::uint8_t> ValidPinNumbers(int group);
// The input-cell pins of VX5420 and VX5416 (DIP numbering); none on other groups.
std::span<const std::uint8_t> InputCellPins(int group);

// Package pin to DIP pin on the VX5420 (0: no DIP pin); other devices keep the number.
int PlccToDipPin(int deviceNumber, int pin);

// The two-character label of logic-control cell n ("1A".."6D"); empty on TERV devices.
std::string LccLabel(const DeviceSetup& device, int cell);
// Logic-control cells of a VX device: as many as it has IOC pins.
int LccCount(const DeviceSetup& device);

}  // namespace orvex::documenter
