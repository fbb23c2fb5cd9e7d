#include "simulator/engine/device_rows.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <optional>
#include <span>

#include "pld/device.h"

namespace orvex::simulator {
namespace {

bool SameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

bool OneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::any_of(codes.begin(), codes.end(), [&](std::string_view c) { return SameText(code, c); });
}

// How a row's pin number is shown in `Pin` and `AltPin`.
enum class Numbering { Dip, Plcc28Alt, Plcc44 };

struct PinRange {
    int first;
    int last;
};

struct DefaultList {
    std::initializer_list<std::string_view> codes;
    int pins;
    Numbering numbering;
    int cells;          // logic control cells
    int cellsPerGroup;  // groups A..D
    std::initializer_list<PinRange> inputCells;
};

const std::initializer_list<std::string_view> kMx12Codes{"24NK12",   "24NK12B", "26MX12",  "26MX12B",
                                                         "26MX12B+", "26MX12L", "26W12BL", "26W12BL+"};

// The default wave lists: device pins, then logic control cells, then I/O cells.
const std::array<DefaultList, 8> kDefaultLists{{
    {{"5312"}, 24, Numbering::Plcc28Alt, 20, 5, {{2, 11}, {14, 23}}},
    {{"5416"}, 28, Numbering::Dip, 12, 3, {{15, 20}, {22, 27}}},
    {{"5420"}, 40, Numbering::Plcc44, 24, 6, {{5, 16}, {25, 36}}},
    {{"14MX6"}, 20, Numbering::Dip, 0, 1, {{12, 19}}},
    {{"461", "561"}, 20, Numbering::Dip, 0, 1, {}},
    {{"463", "563"}, 24, Numbering::Plcc28Alt, 0, 1, {}},
    {{"26MX6"}, 24, Numbering::Plcc28Alt, 0, 1, {{15, 22}}},
    {kMx12Codes, 24, Numbering::Plcc28Alt, 0, 1, {{14, 23}}},
}};

const DefaultList* DefaultListOf(std::string_view deviceName) {
    const std::string_view code = DeviceCodeOf(deviceName);
    for (const DefaultList& list : kDefaultLists) {
        if (OneOf(code, list.codes)) return &list;
    }
    return nullptr;
}

int Plcc28(int pin) {
    return pin + (pin <= 6 ? 1 : pin <= 12 ? 2 : pin <= 18 ? 3 : 4);
}

std::string CellDesignation(int cell, int perGroup) {
    const int n = cell % perGroup == 0 ? perGroup : cell % perGroup;
    return "L" + std::to_string(n) + static_cast<char>('A' + (cell - 1) / perGroup);
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length) text.resize(length);
    return text;
}

}  // namespace

std::string_view DeviceCodeOf(std::string_view deviceName) {
    for (std::string_view prefix : {"TERV", "VX"}) {
        if (deviceName.size() > prefix.size() && SameText(deviceName.substr(0, prefix.size()), prefix))
            return deviceName.substr(prefix.size());
    }
    return deviceName;
}

SimulatedPart SimulatedPartOf(std::string_view deviceName) {
    struct Row {
        std::initializer_list<std::string_view> names;
        std::string_view code;
    };
    static const std::array<Row, 8> kParts{{
        {{"VX5312"}, "5312"},
        {{"VX5420"}, "5420"},
        {{"VX5416"}, "5416"},
        {{"TERV14MX6"}, "14MX6"},
        {{"TERV24NK12", "TERV24NK12B"}, "24NK12"},
        {{"TERV26MX12", "TERV26MX12B", "TERV26W12BL"}, "26MX12"},
        {{"TERV26MX12B+", "TERV26MX12L"}, "26MX12L"},
        {{"TERV26MX6"}, "26MX6"},
    }};
    SimulatedPart part{std::string(deviceName), true, false};
    for (const Row& row : kParts) {
        if (OneOf(deviceName, row.names)) part.code = std::string(row.code);
    }
    if (SameText(deviceName, "TERV26W12BL+")) {
        part.code = "26W12BL";
        part.variantZ = true;
    }
    part.terv = !OneOf(deviceName, {"VX5312", "VX5420", "VX5416"});
    return part;
}

int VectorPins(std::string_view deviceName) {
    const std::string_view code = DeviceCodeOf(deviceName);
    if (OneOf(code, {"14MX6", "461", "561"})) return 20;
    if (SameText(code, "5420")) return 40;
    if (SameText(code, "5416")) return 28;
    return 24;
}

bool IsPowerPin(int pins, int pin) {
    switch (pins) {
        case 40:
            return pin == 20 || pin == 40;
        case 28:
            return pin == 7 || pin == 21;
        case 20:
            return pin == 10 || pin == 20;
        default:
            return pin == 12 || pin == 24;
    }
}

std::string PinDesignation(int pins, int pin) {
    return "P" + std::to_string(pins == 40 ? pld::DipToPlccPin(pin) : pin);
}

std::vector<RowSource> DefaultRows(std::string_view deviceName) {
    std::vector<RowSource> rows;
    const DefaultList* list = DefaultListOf(deviceName);
    if (!list) return rows;
    for (int pin = 1; pin <= list->pins; ++pin) {
        if (!IsPowerPin(list->pins, pin)) rows.push_back({RowSignal::Pin, pin});
    }
    for (int cell = 1; cell <= list->cells; ++cell)
        rows.push_back({RowSignal::Cell, cell});
    for (const PinRange& range : list->inputCells) {
        for (int pin = range.first; pin <= range.last; ++pin)
            rows.push_back({RowSignal::InputCell, pin});
    }
    return rows;
}

void BuildDefaultWaveList(std::string_view deviceName, const DesignNames& names, WaveTable& table,
                          int& waveLast) {
    const DefaultList* list = DefaultListOf(deviceName);
    if (!list) return;
    const auto number = [&](int pin, bool alt) {
        switch (list->numbering) {
            case Numbering::Dip:
                return pin;
            case Numbering::Plcc28Alt:
                return alt ? Plcc28(pin) : pin;
            case Numbering::Plcc44:
                return alt ? pin : pld::DipToPlccPin(pin);
        }
        return pin;
    };
    const std::vector<RowSource> rows = DefaultRows(deviceName);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const RowSource& source = rows[r];
        WaveRow& row = table[r];
        if (source.signal == RowSignal::Cell) {
            row.name = Cut(names.cells[static_cast<std::size_t>(source.number)], 8);
            row.pin = row.altPin = CellDesignation(source.number, list->cellsPerGroup);
            continue;
        }
        const std::string letter = source.signal == RowSignal::Pin ? "P" : "I";
        row.name = Cut(names.pins[static_cast<std::size_t>(source.number)], 8);
        row.pin = letter + std::to_string(number(source.number, false));
        row.altPin = letter + std::to_string(number(source.number, true));
    }
    waveLast = static_cast<int>(rows.size()) - 1;
    for (std::size_t r = rows.size(); r < table.size(); ++r)
        table[r] = NoteRow();
    waveLast = std::max(waveLast, kMinWaveLast);
}

}  // namespace orvex::simulator
