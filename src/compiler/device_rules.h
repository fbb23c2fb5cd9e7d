// What the design-source reader and the translator know of a device beyond the device table: which
// keyword selects which device, which pin and node numbers a declaration may use, which options and
// cells a design may configure, and the left sides that name global resources.
#pragma once

#include <bitset>
#include <span>
#include <string_view>

#include "compiler/design/design.h"
#include "pld/device.h"

namespace orvex::compiler {

using SlotSet = std::bitset<kSlotCount + 1>;

enum class DeviceOption { ZeroPower, PTermClock, InvertedClock, PullUp };

// The device a keyword names; `plusFollows` tells that a "+" stood right after the word. nullptr for
// a word that is no device keyword.
const pld::Device* SelectDevice(std::string_view word, bool plusFollows);

// The numbers a PIN or a NODE declaration may use on the device.
SlotSet PinNumbers(const pld::Layout& layout);
SlotSet NodeNumbers(const pld::Layout& layout);

// Whether a slot has an output cell (TERV macrocell, VX I/O cell) or a VX input cell.
bool HasOutputCell(const pld::Layout& layout, int slot);
bool HasInputCell(const pld::Layout& layout, int slot);

bool OptionAvailable(const pld::Layout& layout, DeviceOption option);

// VX: the left sides that name a global resource of the device rather than a signal.
bool IsGlobalControl(const pld::Layout& layout, std::string_view name);

inline bool IsVx(const pld::Layout& layout) {
    return layout.family == pld::Family::Vx;
}

// The signal slot of a VX5420 PLCC pin number (0 for the pins that have none).
int Vx5420SlotOfPlccPin(int plccPin);

}  // namespace orvex::compiler
