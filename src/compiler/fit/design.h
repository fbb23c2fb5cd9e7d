// What the fitter knows of a design: the device, the declared signals with their cell
// configurations, the options, and the failures a fit can end in. The compile driver fills these
// from the declarations; the equations come from the reducer's file (red_file.h).
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/device.h"

namespace orvex::compiler::fit {

// The signal slots of a design: pins by number, nodes after the pins, the VX5420 by its DIP slot.
inline constexpr int kSlotCount = 68;

struct Slot {
    std::string pinName;     // "!" in front for a name declared active low
    std::string cellName;    // VX: the logic control cell whose I/O cell is on this pin
    std::string lccLabel;    // VX: the cell's label, "1A" .. "6D"
    int declaredNumber = 0;  // the number as written (the VX5420's PLCC pin)
    // TERV: polarity, type and feedback; VX: polarity and mode. Empty when the pin has no IOC.
    std::vector<std::string> ioc;
    std::string inc;               // VX5420, VX5416: the input cell's word
    std::vector<std::string> lcc;  // VX: the four words of the logic control cell
};

struct Options {
    bool autoSecure = false;
    bool zeroPower = false;         // 26MX12L layout
    bool productTermClock = false;  // TERV26W12BL+
    bool invertedClock = false;     // TERV26W12BL+
    bool pullUp = false;            // TERV26MX6
    std::string signature;
};

struct GbcStatement {
    std::string group;
    std::string clock;
    std::string source;
};

struct FitDesign {
    const pld::Device* device = nullptr;
    std::string keyword;  // the device keyword as written, for the listing
    std::string title;
    std::array<Slot, kSlotCount + 1> slots{};  // 1..68; slot 0 is never a signal
    Options options;
    int global = 2;  // VX: Global = 1 copies the A side to the B side
    std::vector<GbcStatement> gbc;

    const pld::Layout& Layout() const { return pld::LayoutOf(*device); }
};

// A signal as a name finds it.
struct SignalRef {
    int slot = 0;
    bool negated = false;    // the name and the declaration differ by a "!"
    bool cellTable = false;  // the name is a VX cell's name
};

// Whether `name` and `declared` differ by one leading "!".
bool IsComplementOf(std::string_view name, std::string_view declared);

// Looks a name up among the pin and cell names of signal slots 1..68 (anything with `pinName` and
// `cellName`); "/" in front reads as "!". The last matching slot wins; within a slot the pin name
// comes before the cell name and an exact match before a complement. An empty name matches nothing.
template <typename Slots>
std::optional<SignalRef> FindSignal(const Slots& slots, std::string_view rawName) {
    if (rawName.empty()) return std::nullopt;
    std::string name(rawName);
    if (name[0] == '/') name[0] = '!';
    std::optional<SignalRef> found;
    for (int i = 1; i <= kSlotCount; ++i) {
        const auto& slot = slots[static_cast<std::size_t>(i)];
        if (!slot.pinName.empty() && name == slot.pinName) {
            found = SignalRef{i, false, false};
        } else if (!slot.cellName.empty() && name == slot.cellName) {
            found = SignalRef{i, false, true};
        } else if (IsComplementOf(name, slot.pinName)) {
            found = SignalRef{i, true, false};
        } else if (IsComplementOf(name, slot.cellName)) {
            found = SignalRef{i, true, true};
        }
    }
    return found;
}

inline std::optional<SignalRef> LookupSignal(const FitDesign& design, std::string_view name) {
    return FindSignal(design.slots, name);
}

// A failure of the fit. Numbered failures are the compile's error messages; a failure without a
// number has its text in `message` (and in the listing when that is on).
struct FitError {
    int number = 0;
    std::string token;
    int line = 0;
    std::string message;
};

}  // namespace orvex::compiler::fit
