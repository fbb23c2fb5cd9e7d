// The device table: every device of the suite, the fuse-map layout each one uses, its pins, its
// AND-array columns and the fuses of its cells. Compiler, programmers, simulator, translator and
// documenter read what they know of a device from here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "pld/fuse_map.h"

namespace orvex::pld {

enum class Family : std::uint8_t { Terv, LogicArray, Vx };

// The variant that a DeviceName carries behind its DeviceCode ("B", "B+" or "+").
enum class Variant : std::uint8_t { None, B, BPlus, Plus };

// Fuse-map layouts. Variants that share a map share a layout: TERV26MX12B is laid out as
// TERV26MX12, TERV26MX12B+ as TERV26MX12L.
enum class LayoutId : std::uint8_t {
    Terv14Mx6,
    Terv26Mx6,
    Terv24Nk12,
    Terv26Mx12,
    Terv26Mx12L,
    Terv26W12BLPlus,
    Terv461,
    Terv463,
    Terv561,
    Terv563,
    Vx5312,
    Vx5416,
    Vx5420,
};

enum class PinRole : std::uint8_t {
    Input,      // a dedicated input
    InputCell,  // an input with a configurable input cell (VX)
    Io,         // an output or I/O pin with its macrocell or logic control cell
    Ground,
    Vcc,
    NoConnect,  // only in a package's own numbering
};

struct PinRange {
    std::uint8_t first;
    std::uint8_t last;
    PinRole role;
};

struct FuseRange {
    std::uint16_t first;
    std::uint16_t count;
};

// Characters of a signature word, eight fuses each, the first fuse of a character its bit 7.
struct SignatureField {
    std::uint16_t firstFuse = 0;
    std::uint8_t characters = 0;  // 0: the device has none
};

// Which polarity column of the AND array a signal drives: column = perSlot * slot + offset
// + negSign * negated + tableSign * table, for slots first..last. table is 0 for a pin and 2 for
// a cell; a rule may hold only for one of them.
enum class SignalTable : std::uint8_t { Any, Pin, Cell };

struct ColumnRule {
    std::uint8_t firstSlot;
    std::uint8_t lastSlot;
    std::int16_t perSlot;
    std::int16_t offset;
    std::int8_t negSign;
    std::int8_t tableSign = 0;
    SignalTable table = SignalTable::Any;
};

// ---- TERV macrocell devices -------------------------------------------------------------------

// One output cell with its rows: the output-enable row and the product-term rows that follow.
struct MacroCell {
    std::uint8_t pin;
    std::uint16_t enableRow;
    std::uint16_t firstTermRow;
    std::uint8_t terms;
};

// How a cell's configuration fuses say that the feedback of its pin arrives inverted.
enum class FeedbackRule : std::uint8_t {
    Mx6,       // fuse c + 3 at 0 and fuse c at 1
    Mx12,      // two fuses: c at 1, c + 1 at 0
    FourFuse,  // (c + 3 at 1, or c + 1 equal to c + 2) and c + 3 unlike c
};

struct TervArray {
    std::span<const MacroCell> cells;  // from the top output pin down
    std::uint16_t configBase;          // configuration fuse c of the first cell
    std::uint8_t configFuses;          // per cell, 4 or 2; cell k starts at configBase + k * configFuses
    std::uint8_t defaultOnOffset;      // the two fuses c + offset, c + offset + 1 start at 1
    FuseRange defaultOnExtra;          // further fuses that start at 1 (count 0: none)
    FeedbackRule feedback;
    std::uint16_t andRows;                  // rows of the AND array, rows 0 .. andRows - 1
    std::uint16_t presetRow;                // synchronous preset
    std::uint16_t clearRow;                 // asynchronous clear
    std::optional<std::uint16_t> clockRow;  // product-term clock
    std::uint8_t termLimit;                 // product terms per output minus 1
    std::uint8_t clearNode;
    std::uint8_t presetNode;
    std::uint8_t clockNode;  // 0: none
    std::optional<std::uint16_t> pullUpFuse;
    std::optional<std::uint16_t> zeroPowerFuse;
    std::optional<std::uint16_t> clockSelectionFuse;
    std::optional<std::uint16_t> clockPolarityFuse;
};

// ---- VX array devices -------------------------------------------------------------------------

// A piece of a linear function of the slot (pin): value = perSlot * slot + offset for
// slots up to lastSlot.
struct SlotLine {
    std::uint8_t lastSlot;
    std::int16_t perSlot;
    std::int16_t offset;
};

// OR-array columns of an I/O pin's four lines A, B, C, D: column = 4 * pin + offsets[line].
struct OrColumnRule {
    std::uint8_t firstPin;
    std::uint8_t lastPin;
    std::int16_t offsets[4];
};

// A product-term row group that feeds one OR array.
struct OrArray {
    std::uint16_t firstRow;
    std::uint16_t lastRow;
    std::uint16_t firstColumn;
    std::uint16_t lastColumn;
};

// A global product term: one AND field of its own.
struct GlobalRow {
    std::uint16_t row;
    std::uint16_t firstFuse;
};

// A left side of an equation that names a global resource instead of a signal.
struct GlobalControl {
    std::string_view name;
    std::optional<std::uint16_t> globalRow;
    std::optional<std::uint16_t> orColumn;
};

// The input cells of a group of pins: fuse base + 2 * pin (+1 for a latch).
struct InputCellGroup {
    std::uint8_t firstPin;
    std::uint8_t lastPin;
    std::uint16_t base;
};

struct VxArray {
    std::uint16_t andLength;  // AND fuses at the start of every product-term row
    std::uint16_t orColumns;
    std::int16_t rowOffset;  // row r starts at fuse r * rowWidth + rowOffset
    std::span<const OrArray> orArrays;
    std::span<const GlobalRow> globalRows;
    std::span<const GlobalControl> globalControls;
    std::span<const std::uint16_t> globalColumns;  // OR columns that carry global controls
    std::span<const SlotLine> lccBase;             // logic control cell base L(pin)
    std::uint8_t iocOffset;                        // I/O cell base = L(pin) + iocOffset
    std::uint8_t registerOffset;                   // r of the cell formulas
    std::span<const OrColumnRule> orColumnRules;
    std::uint16_t gbcBase;
    std::uint8_t gbcGroupB;  // offset of group B's global clock cell
    std::optional<std::uint8_t> gbcGroupC;
    std::span<const InputCellGroup> inputCells;
    std::optional<std::uint16_t> rowSwapFuse;  // set when the two row halves are exchanged
    FuseRange defaultOnExtra;                  // fuses besides the OR parts that start at 1
    std::uint8_t cellsPerGroup;                // logic control cells in each group A..D
};

// ---- Logic arrays -----------------------------------------------------------------------------

struct LogicArrayGeometry {
    std::uint16_t andFuses;  // AND fuses of a term
    std::uint16_t orFuses;   // OR fuses of a term
    std::uint16_t terms;
    std::uint16_t enableTerms;  // output-enable terms after the terms (AND fuses only)
    std::uint16_t polarityFuse;
    std::uint16_t polarityFuses;
};

// ---- Layout and device ------------------------------------------------------------------------

struct Package {
    std::uint8_t pins;  // 0: none besides the DIP
};

struct Layout {
    LayoutId id;
    Family family;
    std::string_view code;    // the DeviceCode under which files of this layout are written
    std::uint16_t fuseCount;  // QF
    std::uint8_t pinCount;    // QP in DIP numbering
    std::uint16_t rowWidth;   // fuses of one AND-array row
    std::span<const PinRange> pins;
    std::span<const ColumnRule> columns;
    SignatureField signature;
    Package plcc;
    const TervArray* terv = nullptr;
    const VxArray* vx = nullptr;
    const LogicArrayGeometry* logicArray = nullptr;
};

// What the HVN-1 card needs to drive a device in its socket.
struct Programming {
    std::uint8_t socketLayout;  // 7: 24-pin layout, 1: 20-pin layout
    std::uint8_t groundPin;     // socket pin driven low as ground
    std::uint8_t vppPin;        // socket pin that takes the programming voltage
    std::uint8_t startSection;
    std::uint8_t outputCount;
    std::uint16_t rowLength;  // fuses of one row as the algorithm steps them
    double vpp1;              // volts
    double vpp2;
};

struct Device {
    std::string_view name;  // DeviceName, e.g. "TERV26MX12B+"
    std::string_view code;  // DeviceCode, e.g. "26MX12L"
    Variant variant;
    std::uint8_t number;  // DeviceNumber; 0 where the suite gives none
    LayoutId layout;
    bool designKeyword;  // a design source may name it as its device
    Programming programming;
};

std::span<const Device> Devices();
const Layout& LayoutOf(LayoutId id);
inline const Layout& LayoutOf(const Device& device) {
    return LayoutOf(device.layout);
}

// Lookups; names and codes compare without regard to case. nullptr when there is no such device.
const Device* FindDevice(std::string_view name);
const Device* FindDeviceByCode(std::string_view code, Variant variant);
const Device* FindDeviceByNumber(int number);

// A B part shares the fuse map of the plain device of its DeviceCode (TERV26MX12B, TERV24NK12B,
// TERV26MX12B+). The programs hold it as that code with the variant flags, and show and pass it as
// the code with its variant joined on ("26MX12B", "24NK12B", "26MX12B+"). A part with a map of
// its own (TERV26W12BL+) or with no plain sibling (TERV26W12B) is a code of its own.
struct VariantCode {
    std::string code;
    bool b = false;  // also set for B+
    bool bPlus = false;
};
// "26MX12B+" -> {"26MX12L", B, B+}; any other text is a code without a variant. Texts compare
// exactly.
VariantCode FoldVariant(std::string_view shown);
// The code as shown: with its B+ part when `bPlus` is set and it has one, else with its B part
// when `b` is set and it has one; otherwise the code itself.
std::string CodeWithVariant(std::string_view code, bool b, bool bPlus);

// The role of a DIP pin (1..pinCount); nullopt for a pin the device does not have.
std::optional<PinRole> RoleOf(const Layout& layout, int pin);

// The vector template: "N" for each power pin, which is never tested, "X" elsewhere.
std::string VectorTemplate(const Layout& layout);

// The AND-array column of a signal in slot `slot`: nullopt when no rule of the device covers it
// or the column falls outside the row. `negated` is the signal's polarity (for TERV devices
// already inverted where its cell feeds back inverted); `cellTable` is true for a VX cell name.
std::optional<int> AndColumn(const Layout& layout, int slot, bool negated, bool cellTable = false);

// TERV: first configuration fuse c of cell k, and the cell of an output pin.
std::size_t ConfigFuse(const TervArray& array, std::size_t cellIndex);
std::optional<std::size_t> CellOfPin(const TervArray& array, int pin);
// Whether the feedback of cell k reaches the AND array inverted, by its configuration fuses.
bool FeedbackInverted(const TervArray& array, std::size_t cellIndex, const FuseMap& fuses);

// VX: logic control cell base L(pin) and I/O cell base; nullopt for a pin without a cell.
std::optional<std::size_t> LccBase(const Layout& layout, int pin);
std::optional<std::size_t> IocBase(const Layout& layout, int pin);
// VX: OR column of line 0..3 (A..D) of an I/O pin.
std::optional<int> OrColumn(const Layout& layout, int pin, int line);
// VX: first fuse of product-term row r.
std::size_t RowStart(const Layout& layout, std::size_t row);

// A map for the layout with every fuse cleared but those that a fresh design starts with at 1.
FuseMap SelectionMap(const Layout& layout);

// VX5420 in its 44-pin PLCC: the DIP pin of a PLCC pin (0 for a pin with no DIP counterpart)
// and back.
int PlccToDipPin(int plccPin);
int DipToPlccPin(int dipPin);

}  // namespace orvex::pld
