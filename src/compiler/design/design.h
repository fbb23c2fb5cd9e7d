// A design as its header and declarations give it: the device, the title, the options, and for
// every signal slot its names and the configuration words of its cells. The declaration reader
// fills it; the translator and the fitters read it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"

namespace orvex::compiler {

// Signal slots: pins by number, nodes after the pins, the VX5420 by its DIP slot; slot 0 is no
// signal.
inline constexpr int kSlotCount = 68;

struct Slot {
    std::string pinName;     // the declared pin or node name ("!" for a leading "/")
    std::string cellName;    // VX: the name of the logic control cell whose I/O cell is on this pin
    std::string lccLabel;    // VX: the label after "->" of the pin's IOC declaration ("1A")
    int declaredNumber = 0;  // the number as written (the VX5420's PLCC pin); 0 when none was
    // TERV: polarity, type and feedback; VX: polarity and mode. Empty without an IOC declaration.
    std::vector<std::string> ioc;
    std::string inc;  // VX5420, VX5416: the input cell's word
    // VX: register type, clock, feedback source (W3) and output source (W4) of the cell.
    std::vector<std::string> lcc;
    bool inputFlag = false;   // VX IOC modes INCOM, INLAT, INREG
    bool outputFlag = false;  // VX IOC modes OUTCOM, OUTLAT, OUTREG
    bool inputOnly = false;   // TERV IOC type IN

    bool HasIoc() const { return !ioc.empty(); }
    bool HasLcc() const { return !lcc.empty(); }
    // A word of the declaration, "" where it has none.
    std::string_view IocWord(std::size_t k) const { return k < ioc.size() ? ioc[k] : std::string_view(); }
    std::string_view LccWord(std::size_t k) const { return k < lcc.size() ? lcc[k] : std::string_view(); }
};

struct DeviceOptions {
    bool autoSecure = false;
    bool zeroPower = false;         // 26MX12L layout
    bool productTermClock = false;  // TERV26W12BL+
    bool invertedClock = false;     // TERV26W12BL+
    bool pullUp = false;            // TERV26MX6
    std::string signature;
};

// One GBC statement: "GBC (A CLK1 PCLKA)".
struct GbcStatement {
    std::string group;
    std::string clock;
    std::string source;
    friend bool operator==(const GbcStatement&, const GbcStatement&) = default;
};

// A signal as a name finds it.
struct SignalRef {
    int slot = 0;
    bool negated = false;    // the name and the declaration differ by a "!"
    bool cellTable = false;  // the name is a VX cell's name
};

struct Design {
    const pld::Device* device = nullptr;
    std::string keyword;  // the device keyword as written, with the "+" of the B+ variants
    std::string title;
    DeviceOptions options;
    std::array<Slot, kSlotCount + 1> slots{};
    int global = 2;                 // VX: "Global = 1" copies the A side's global resources to the B side
    std::vector<GbcStatement> gbc;  // in the order written
    // The LCC pin of each cell, 6 × group + cell (1..24); the CommonBlock's LCC numbers.
    std::array<int, 25> lccPins{};
    std::array<std::string, 25> lccNames;  // the name of each cell, by the same index
    std::vector<std::string> mapLines;     // the lines of the compile listing so far

    const pld::Layout& Layout() const { return pld::LayoutOf(*device); }
    bool IsVx() const { return device != nullptr && Layout().family == pld::Family::Vx; }

    // The slot of a pin or cell name; a leading "/" reads as "!". The last matching slot wins;
    // within a slot the pin name comes before the cell name and an exact match before a
    // complement. An empty name matches nothing.
    std::optional<SignalRef> Lookup(std::string_view name) const;
};

}  // namespace orvex::compiler
