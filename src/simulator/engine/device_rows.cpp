#include "simulator/engine/device_rows.h"

#include <algorithm>

namespace orvex::simulator {
namespace {

// A DeviceName, or its code without the family letters in front ("5312", "26MX12B+").
const pld::Device* DeviceNamed(std::string_view name) {
    if (const pld::Device* device = pld::FindDevice(name)) return device;
    for (const pld::Device& device : pld::Devices()) {
        const std::string_view letters = device.name.substr(0, device.name.find_first_of("0123456789"));
        if (const pld::Device* found = pld::FindDevice(std::string(letters).append(name))) return found;
    }
    return nullptr;
}

// The device whose default wave list a name asks for. TERV26W12B is known to the suite by name
// only; its vector files keep the rows they hold.
const pld::Device* ListedDevice(std::string_view name) {
    const pld::Device* device = DeviceNamed(name);
    return device && device->name != "TERV26W12B" ? device : nullptr;
}

// A pin whose macrocell or logic control cell has a signal of its own: the I/O cell row.
bool HasIoCell(const pld::Layout& layout, int pin) {
    return layout.terv ? pld::CellOfPin(*layout.terv, pin).has_value()
                       : pld::LccBase(layout, pin).has_value();
}

// The 24-pin parts also come in a 28-pin PLCC, which has no DIP pin at its corners 1, 8, 15, 22.
int Plcc28(int pin) {
    return pin + 1 + (pin - 1) / 6;
}

// The numbers by which a row shows a DIP pin in `Pin` and `AltPin`: the VX5420's rows name its
// pins in the 44-pin PLCC and give the DIP number as the other one.
struct RowNumbers {
    int pin;
    int alt;
};

RowNumbers NumbersOf(const pld::Layout& layout, int pin) {
    if (HasPlccNumbering(layout)) return {pld::DipToPlccPin(pin), pin};
    if (layout.pinCount == 24) return {pin, Plcc28(pin)};
    return {pin, pin};
}

// The default rows: device pins, then logic control cells, then I/O cells.
std::vector<RowSource> RowsOf(const pld::Layout& layout) {
    std::vector<RowSource> rows;
    for (int pin = 1; pin <= layout.pinCount; ++pin) {
        if (!IsPowerPin(layout, pin)) rows.push_back({RowSignal::Pin, pin});
    }
    for (int cell = 1; cell <= LogicCellCount(layout); ++cell)
        rows.push_back({RowSignal::Cell, cell});
    for (int pin = 1; pin <= layout.pinCount; ++pin) {
        if (HasIoCell(layout, pin)) rows.push_back({RowSignal::InputCell, pin});
    }
    return rows;
}

// "L" + the cell's number in its group + the group's letter.
std::string CellDesignation(int cell, int perGroup) {
    return "L" + std::to_string((cell - 1) % perGroup + 1) + static_cast<char>('A' + (cell - 1) / perGroup);
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

}  // namespace

SimulatedPart SimulatedPartOf(std::string_view deviceName) {
    SimulatedPart part{std::string(deviceName), true, false};
    const pld::Device* device = pld::FindDevice(deviceName);
    if (!device) return part;
    const pld::Layout& layout = pld::LayoutOf(*device);
    // A device that a design may name runs as the part of its layout; the others keep their name.
    if (device->designKeyword) part.code = std::string(layout.code);
    part.terv = layout.family != pld::Family::Vx;
    part.variantZ = layout.id == pld::LayoutId::Terv26W12BLPlus;
    return part;
}

const pld::Layout& VectorLayout(std::string_view deviceName) {
    const pld::Device* device = DeviceNamed(deviceName);
    // Any 24-pin layout gives an unknown name its pins: 12 and 24 for power, DIP numbers.
    return device ? pld::LayoutOf(*device) : pld::LayoutOf(pld::LayoutId::Terv26Mx12);
}

int LogicCellCount(const pld::Layout& layout) {
    constexpr int kGroups = 4;  // A..D
    return layout.vx ? kGroups * layout.vx->cellsPerGroup : 0;
}

int VectorPins(std::string_view deviceName) {
    return VectorLayout(deviceName).pinCount;
}

bool HasPlccNumbering(const pld::Layout& layout) {
    return layout.plcc.pins == 44;
}

bool IsPowerPin(const pld::Layout& layout, int pin) {
    const auto role = pld::RoleOf(layout, pin);
    return role == pld::PinRole::Ground || role == pld::PinRole::Vcc;
}

std::string PinDesignation(const pld::Layout& layout, int pin) {
    return "P" + std::to_string(NumbersOf(layout, pin).pin);
}

std::vector<RowSource> DefaultRows(std::string_view deviceName) {
    const pld::Device* device = ListedDevice(deviceName);
    return device ? RowsOf(pld::LayoutOf(*device)) : std::vector<RowSource>{};
}

void BuildDefaultWaveList(std::string_view deviceName, const DesignNames& names, WaveTable& table,
                          int& waveLast) {
    const pld::Device* device = ListedDevice(deviceName);
    if (!device) return;
    const pld::Layout& layout = pld::LayoutOf(*device);
    const std::vector<RowSource> rows = RowsOf(layout);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowSource& source = rows[r];
        WaveRow& row = table[r];
        if (source.signal == RowSignal::Cell) {
            row.name = Cut(names.cells[static_cast<std::size_t>(source.number)], 8);
            row.pin = row.altPin = CellDesignation(source.number, layout.vx->cellsPerGroup);
            continue;
        }
        const std::string letter = source.signal == RowSignal::Pin ? "P" : "I";
        const RowNumbers numbers = NumbersOf(layout, source.number);
        row.name = Cut(names.pins[static_cast<std::size_t>(source.number)], 8);
        row.pin = letter + std::to_string(numbers.pin);
        row.altPin = letter + std::to_string(numbers.alt);
    }
    for (std::size_t r = rows.size(); r < table.size(); ++r)
        table[r] = NoteRow();
    waveLast = std::max(static_cast<int>(rows.size()) - 1, kMinWaveLast);
}

}  // namespace orvex::simulator
