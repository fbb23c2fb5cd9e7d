// What each device shows on the Simulate screen: the part it is simulated as, the pins of its
// vectors, its default wave rows, and which signal of a simulated chip fills each of those rows.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/waves/waves.h"
#include "pld/device.h"

namespace orvex::simulator {

// The wave rows live with the vector file that keeps them.
using common::kMinWaveLast;
using common::kNoteName;
using common::kWaveRows;
using common::NoteRow;
using common::WaveRow;
using common::WaveTable;

// The part a DeviceName is simulated as ("26MX12" for TERV26MX12B), and whether it is a TERV part.
struct SimulatedPart {
    std::string code;
    bool terv = false;
    bool variantZ = false;  // TERV26W12BL+
};
SimulatedPart SimulatedPartOf(std::string_view deviceName);

// The layout whose pins the vectors of a device hold, named with or without its family letters
// ("VX5312" or "5312"); a name the device table does not know counts as a 24-pin part.
const pld::Layout& VectorLayout(std::string_view deviceName);
// Whether a layout's pins have numbers of their own in the 44-pin PLCC (the VX5420's): its rows show
// those first, and its JEDEC files may hold its vectors by them.
bool HasPlccNumbering(const pld::Layout& layout);
// The logic control cells of a VX part, in its groups A..D; none for another part.
int LogicCellCount(const pld::Layout& layout);
// Pins of a vector for a device: 20, 24, 28 or 40.
int VectorPins(std::string_view deviceName);
bool IsPowerPin(const pld::Layout& layout, int pin);
// The wave row designation of a device pin: "P" + pin, for the 40-pin part its PLCC number.
std::string PinDesignation(const pld::Layout& layout, int pin);

// What fills a wave row of the default list.
enum class RowSignal { Pin, Cell, InputCell };
struct RowSource {
    RowSignal signal;
    int number;  // the DIP pin, or the cell 1..C
};

// The design's names as the launcher hands them: pin names by DIP pin and cell names 1..C.
struct DesignNames {
    std::array<std::string, 41> pins;
    std::array<std::string, 25> cells;
};

// The default rows of a device, top first; empty for a device with no list.
std::vector<RowSource> DefaultRows(std::string_view deviceName);

// Builds the default wave list: the device's rows, note rows above them, and a WaveLast of at
// least 30. A device with no list leaves the rows and WaveLast as they are.
void BuildDefaultWaveList(std::string_view deviceName, const DesignNames& names, WaveTable& table,
                          int& waveLast);

}  // namespace orvex::simulator
