// The device table of the documenter; see device_setup.h.
#include "documenter/design/device_setup.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pld/device.h"

namespace orvex::documenter {
namespace {

using Pins = std::vector<std::uint8_t>;

Pins Span(int from, int to) {
    Pins pins;
    for (int p = from; p <= to; ++p)
        pins.push_back(static_cast<std::uint8_t>(p));
    return pins;
}

Pins Join(std::initializer_list<Pins> parts) {
    Pins all;
    for (const Pins& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

struct GroupPins {
    Pins ioc;
    Pins input;
    Pins validPin;
    Pins inputCell;
};

// Pin tables of the six device groups, DIP numbering (valid PIN numbers of group 4 in package numbers).
const std::array<GroupPins, 6>& Groups() {
    static const std::array<GroupPins, 6> kGroups{{
        {Join({Span(2, 11), Span(14, 23)}), {1, 13}, {1, 13}, {}},
        {Span(12, 19), Join({Span(1, 9), {11}}), Join({Span(1, 9), {11}}), {}},
        {Span(14, 23), Join({Span(1, 11), {13}}), Join({Span(1, 11), {13}}), {}},
        {Join({Span(5, 16), Span(25, 36)}),
         Join({Span(1, 4), Span(17, 19), Span(21, 24), Span(37, 39)}),
         {2, 24},
         Join({Span(2, 4), Span(17, 19), Span(22, 24), Span(37, 39)})},
        {Join({Span(15, 20), Span(22, 27)}),
         Join({Span(1, 6), Span(8, 14), {28}}),
         {1, 28},
         Join({Span(2, 6), Span(8, 14)})},
        {Span(15, 22), Join({Span(1, 11), {13, 14, 23}}), Join({Span(1, 11), {13, 14, 23}}), {}},
    }};
    return kGroups;
}

const GroupPins& Group(int group) {
    return Groups()[static_cast<std::size_t>(std::clamp(group, 1, 6) - 1)];
}

DeviceSetup Setup(int number, int pins, int gnd, int vcc, int group, int level, int node) {
    DeviceSetup s;
    s.deviceNumber = number;
    s.pinCount = pins;
    s.gndPin = gnd;
    s.vccPin = vcc;
    s.group = group;
    s.iocLevel = level;
    s.firstNode = node;
    s.hasGlobalCells = number >= 1 && number <= 3;
    s.halfPins = pins / 2;
    s.lastPin = number == 3 ? pins : pins - 1;
    s.sideCells = number == 2 ? 12 : number == 3 ? 6 : 10;
    return s;
}

// A device of the device table, with its DeviceNumber, pins and supply pins from there.
DeviceKeyword Known(std::string_view name, int group, int level, int node) {
    const pld::Device& device = *pld::FindDevice(name);
    const pld::Layout& layout = pld::LayoutOf(device);
    int gnd = 0;
    int vcc = 0;
    for (int pin = 1; pin <= layout.pinCount; ++pin) {
        const std::optional<pld::PinRole> role = pld::RoleOf(layout, pin);
        if (role == pld::PinRole::Ground) gnd = pin;
        if (role == pld::PinRole::Vcc) vcc = pin;
    }
    return {device.name, device.name, Setup(device.number, layout.pinCount, gnd, vcc, group, level, node)};
}

// The keywords a design may name its device by, with the pin group, the IOC level and the first
// node of each.
const std::array<DeviceKeyword, 10>& Keywords() {
    static const std::array<DeviceKeyword, 10> kKeywords{{
        Known("VX5312", 1, 2, 0),
        Known("VX5420", 4, 2, 0),
        Known("VX5416", 5, 2, 0),
        Known("TERV14MX6", 2, 3, 21),
        Known("TERV26MX12B", 3, 2, 25),
        Known("TERV26MX12B+", 3, 3, 25),
        Known("TERV26MX12L", 3, 3, 25),
        Known("TERV26W12BL+", 3, 3, 25),
        Known("TERV26W12BL", 3, 3, 25),
        Known("TERV26MX6", 6, 3, 25),
    }};
    return kKeywords;
}

}  // namespace

std::optional<DeviceKeyword> LookUpDevice(std::string_view keyword, bool plusNote) {
    std::string key(keyword);
    if (plusNote && (key == "TERV26MX12B" || key == "TERV26W12BL")) key += '+';
    for (const DeviceKeyword& row : Keywords()) {
        if (row.keyword == key) return row;
    }
    return std::nullopt;
}

DeviceSetup DefaultSetup(int deviceNumber) {
    for (const DeviceKeyword& row : Keywords()) {
        if (row.setup.deviceNumber == deviceNumber) return row.setup;
    }
    // A block that names no device is a stand-alone start: the VX5312. A number without a device of
    // its own is laid out as the TERV26MX12B, and keeps its number for the hand-back.
    if (deviceNumber == 0) return Keywords()[0].setup;
    const int level = deviceNumber == 5 ? 3 : 2;
    const DeviceSetup b = LookUpDevice("TERV26MX12B", false)->setup;
    return Setup(deviceNumber, b.pinCount, b.gndPin, b.vccPin, b.group, level, b.firstNode);
}

std::span<const std::uint8_t> IocPins(int group) {
    return Group(group).ioc;
}
std::span<const std::uint8_t> InputPins(int group) {
    return Group(group).input;
}
std::span<const std::uint8_t> ValidPinNumbers(int group) {
    return Group(group).validPin;
}
std::span<const std::uint8_t> InputCellPins(int group) {
    return Group(group).inputCell;
}

int PlccToDipPin(int deviceNumber, int p) {
    return deviceNumber == 2 ? pld::PlccToDipPin(p) : p;
}

int LccCount(const DeviceSetup& device) {
    return device.IsVx() ? static_cast<int>(IocPins(device.group).size()) : 0;
}

std::string LccLabel(const DeviceSetup& device, int cell) {
    const int perRow = LccCount(device) / 4;
    if (!device.IsVx() || cell < 1 || cell > LccCount(device)) return {};
    const int row = (cell - 1) / perRow;
    const int inRow = (cell - 1) % perRow + 1;
    return {static_cast<char>('0' + inRow), static_cast<char>('A' + row)};
}

}  // namespace orvex::documenter
