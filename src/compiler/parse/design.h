// What the header and declarations of a design source say: the device, the title, the options, and
// for every signal slot its names and the configuration words of its cells. The translator and the
// fitters read the design from here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "compiler/device_rules.h"
#include "compiler/fit/design.h"
#include "pld/device.h"

namespace orvex::compiler {

// One signal slot: a pin by its number, a node after the pins.
struct Slot {
    std::string pinName;   // the declared pin or node name ("!" for a leading "/")
    std::string cellName;  // VX: the name of the LCC whose I/O cell is on this pin
    std::string lccLabel;  // VX: the label after "->" of the pin's IOC declaration ("1A")
    // TERV: polarity, type, feedback; VX: polarity, mode. Empty without an IOC declaration.
    std::array<std::string, 3> ioc;
    std::string inc;                 // VX5420, VX5416: the input cell's word
    std::array<std::string, 4> lcc;  // VX: register type, clock, W3, W4
    bool inputFlag = false;          // VX IOC modes INCOM, INLAT, INREG
    bool outputFlag = false;         // VX IOC modes OUTCOM, OUTLAT, OUTREG
    bool inputOnly = false;          // TERV IOC type IN

    bool HasIoc() const { return !ioc[0].empty(); }
    bool HasLcc() const { return !lcc[0].empty(); }
};

struct DeviceOptions {
    bool autoSecure = false;
    bool zeroPower = false;
    bool pTermClock = false;
    bool invertedClock = false;
    bool pullUp = false;
    std::optional<std::string> signature;
};

// The result of a signal lookup.
using SignalRef = fit::SignalRef;

struct Design {
    const pld::Device* device = nullptr;
    std::string keyword;  // the device keyword as written, with the "+" of the B+ variants
    std::string title;
    DeviceOptions options;
    std::array<Slot, kSlotCount + 1> slots{};
    std::vector<std::string> gbcTexts;  // "A CLK1 PCLKA", in the order written
    int global = 2;                     // "Global = 1" copies the A side's global resources to the B side
    // The LCC pin of each cell, 6 × group + cell (1..24); the CommonBlock's LCC numbers.
    std::array<int, 25> lccPins{};
    std::array<std::string, 25> lccNames;  // the name of each cell, by the same index
    std::vector<std::string> mapLines;     // the lines of the compile listing so far

    const pld::Layout& Layout() const { return pld::LayoutOf(*device); }
    bool IsVx() const { return device != nullptr && compiler::IsVx(Layout()); }

    // The slot of a signal name; a leading "/" counts as "!". The last matching slot wins; an empty
    // name matches nothing.
    std::optional<SignalRef> Lookup(std::string_view name) const;
};

}  // namespace orvex::compiler
