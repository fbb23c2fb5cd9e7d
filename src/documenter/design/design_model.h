// The design as the documentation pages need it, read without evaluating any logic: the text line by
// line, the title block, the device, every pin's and cell's name and configuration, the TERV node names,
// the DEFINE sets, state diagrams and truth tables, and the lines where each statement and section is.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "documenter/design/device_setup.h"

namespace orvex::documenter {

// Statement codes: where each statement was found (index into `DesignModel::statementLines`).
namespace statement {
inline constexpr int kTitle = 0;
inline constexpr int kFirstLcc = 1;  // 1..24: LCC of cell n
inline constexpr int kPinBase = 24;  // 25..64: pin n = code - 24
inline constexpr int kGlobal = 65;
inline constexpr int kGbcA = 66;  // also the TERV asynchronous-clear node
inline constexpr int kGbcB = 67;  // also the TERV synchronous-preset node
inline constexpr int kGbcC = 68;  // also the third node of TERV26W12BL+
inline constexpr int kDesigner = 69;
inline constexpr int kDate = 70;
inline constexpr int kDevice = 71;
inline constexpr int kAutoSecure = 72;
inline constexpr int kSignature = 73;
inline constexpr int kZeroPower = 74;
inline constexpr int kInvertedClock = 75;
inline constexpr int kPTermClock = 76;
inline constexpr int kPullUp = 77;
inline constexpr int kCount = 78;
}  // namespace statement

// Per pin 1..40 (index 0 unused), all 1 after a reset.
struct PinConfig {
    std::array<std::uint8_t, 41> regFlag{};
    std::array<std::uint8_t, 41> polarity{};
    std::array<std::uint8_t, 41> mode{};
    std::array<std::uint8_t, 41> direction{};
    std::array<std::uint8_t, 41> variant{};
};

// Per logic-control cell 1..24 (index 0 unused).
struct LccConfig {
    std::array<std::uint8_t, 25> kind{};
    std::array<std::uint8_t, 25> variant{};
    std::array<std::uint8_t, 25> sumMode{};
    std::array<std::uint8_t, 25> source1{};
    std::array<std::uint8_t, 25> source2{};
    std::array<std::uint8_t, 25> usesB{};
    std::array<std::uint8_t, 25> usesC{};
};

struct GlobalCell {
    std::uint8_t clock = 1;     // 1 CLK1, 2 CLK2
    std::uint8_t source = 1;    // 1 CLK1, 2 another word beginning with C, 3 any other
    std::uint8_t inverted = 1;  // 2 when written with "!" or "/"
};

// A signal as sets and truth tables hold it: 1..24 a logic-control cell, 25..64 pin (code - 24).
using SignalCode = std::uint8_t;

struct DefinedSet {
    std::string name;
    int line = -1;         // index of its DEFINE line
    int diagramLine = -1;  // its STATE_DIAGRAM line, -1 when none uses it
    std::vector<SignalCode> members;
};

struct TruthTable {
    std::string name;
    int line = -1;
    std::vector<SignalCode> inputs;
    std::vector<SignalCode> outputs;
};

struct DesignModel {
    std::vector<std::string> text;  // the source, one entry a line (an empty line as one blank)
    // Section marks: line indices, -1 until the keyword is met.
    int logicStart = -1;
    int equationsStart = -1;
    int defineStart = -1;
    int textEnd = -1;
    std::array<int, statement::kCount> statementLines{};  // -1 where the statement was not found

    std::string title;
    std::string designer;
    std::string date;
    std::string deviceName;
    DeviceSetup device;
    bool deviceKnown = false;

    std::array<std::string, 41> pinNames;  // full names; the hand-over cuts them to 9 characters
    // The names as the source declares them, a polarity mark included (as "!"): what the hand-over
    // passes on (empty where the source declares none).
    std::array<std::string, 41> writtenPinNames;
    std::array<std::string, 25> lccNames;
    std::array<std::uint8_t, 25> lccPinMap{};  // the pin each cell drives, 0 = none
    PinConfig pins;
    LccConfig cells;
    std::array<GlobalCell, 3> globalCells{};
    std::uint8_t globalMode = 1;
    std::string acName;
    std::string spName;
    std::string thirdNodeName;  // the product-term clock of the TERV26W12BL+

    bool autoSecure = false;
    bool zeroPower = false;
    bool invertedClock = false;
    bool pTermClock = false;
    bool pullUp = false;
    std::string signature;

    std::vector<DefinedSet> sets;
    std::vector<DefinedSet> stateDiagramSets;
    std::vector<TruthTable> truthTables;
    bool hasStateDiagrams = false;
    bool hasTruthTables = false;
};

// The model reset: every configuration byte 1 (the two "uses" rows 2), no statement found.
DesignModel InitDesignModel(int deviceNumber);

}  // namespace orvex::documenter
