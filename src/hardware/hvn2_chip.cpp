// The HVN-2's pin maps.
#include "hardware/hvn2_chip.h"

namespace orvex::hardware {
namespace {

// VX5416: ground on socket pin 33 (device pin 21), latch on pin 6, the row address on pins 9-14 and
// column and data on pins 29-32 and 34-37. The chip's column code takes row bits 0-3 in its bits
// 1-4 and row bit 5 in its bit 0; row bit 4 is never set.
ChipPinMap Vx5416Map() {
    ChipPinMap m;
    m.seatedPins = 28;
    m.groundPin = 21;
    m.latchPin = 6;
    m.columnPins = {14, 9, 10, 11, 12};
    m.rowPins = {29, 30, 31, 32, 34, 35, 36};
    m.dataPins = {29, 30, 31, 32, 34, 35, 36, 37};
    return m;
}

// VX5420: the whole socket. Ground on pin 20, latch on pin 21, column, row bit 0 and data on pins
// 9-16, row bits 1-3 on pins 17-19, the OR planes on pin 22 and the cell area on pin 23, which
// overrides pin 22.
ChipPinMap Vx5420Map() {
    ChipPinMap m;
    m.seatedPins = 40;
    m.groundPin = 20;
    m.latchPin = 21;
    m.columnPins = {17, 18, 19, 22, 23};
    m.rowPins = {9, 10, 11, 12, 13, 14, 15, 16};
    m.dataPins = {9, 10, 11, 12, 13, 14, 15, 16};
    m.pin11MasksPin10 = true;
    return m;
}

}  // namespace

const ChipPinMap& Hvn2PinMap(CellFamily family) {
    static const ChipPinMap vx5416 = Vx5416Map();
    static const ChipPinMap vx5420 = Vx5420Map();
    if (family == CellFamily::Vx5416) return vx5416;
    if (family == CellFamily::Vx5420) return vx5420;
    return Hvn1PinMap(family);
}

std::unique_ptr<SocketChip> MakeHvn2Chip(std::string_view deviceName) {
    const CellGeometry* geometry = GeometryOf(deviceName);
    if (geometry == nullptr) return nullptr;
    return std::make_unique<SocketChip>(std::string(deviceName), *geometry, Hvn2PinMap(geometry->family));
}

}  // namespace orvex::hardware
