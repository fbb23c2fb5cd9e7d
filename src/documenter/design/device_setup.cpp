// The device table of the documenter; see device_setup.h.
#include "documenter/design/device_setup.h"

#include <algorithm>
#include <array>
#include <vector>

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

const std::array<DeviceKeyword, 10>& Keywords() {
    static const std::array<DeviceKeyword, 10> kKeywords{{
        {"VX5312", "VX5312", Setup(1, 24, 12, 24, 1, 2, 0)},
        {"VX5420", "VX5420", Setup(2, 40, 20, 40, 4, 2, 0)},
        {"VX5416", "VX5416", Setup(3, 28, 21, 7, 5, 2, 0)},
        {"TERV14MX6", "TERV14MX6", Setup(4, 20, 10, 20, 2, 3, 21)},
        {"TERV26MX12B", "TERV26MX12B", Setup(6, 24, 12, 24, 3, 2, 25)},
        {"TERV26MX12B+", "TERV26MX12B+", Setup(7, 24, 12, 24, 3, 3, 25)},
        {"TERV26MX12L", "TERV26MX12L", Setup(18, 24, 12, 24, 3, 3, 25)},
        {"TERV26W12BL+", "TERV26W12BL+", Setup(9, 24, 12, 24, 3, 3, 25)},
        {"TERV26W12BL", "TERV26W12BL", Setup(8, 24, 12, 24, 3, 3, 25)},
        {"TERV26MX6", "TERV26MX6", Setup(10, 24, 12, 24, 6, 3, 25)},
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
    return Setup(deviceNumber, 24, 12, 24, 3, level, 25);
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
    if (deviceNumber != 2) return p;
    if (p >= 2 && p <= 16) return p - 1;
    if (p >= 18 && p <= 22) return p - 2;
    if (p >= 24 && p <= 38) return p - 3;
    if (p >= 40 && p <= 44) return p - 4;
    return 0;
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
