/*
 * Answers what a design may declare on a device by combining the pld device data with a few fixed
 * number lists. SelectDevice turns a keyword into a device, and the queries on pins, nodes, cells
 * and options work from a layout. PinNumbers and NodeNumbers try the fixed lists first, then fall
 * back to pin roles or to the numbers above the package pins. The only state is one constant
 * table.
 */
#include "compiler/device_rules.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <utility>

namespace orvex::compiler {
namespace {

struct Range {
    int first;
    int last;
};

// Both ends are inclusive: {{1, 9}, {11, 19}} sets 18 bits and leaves 10 clear. A range whose last
// is below its first adds nothing, and bitset::set throws for a number above kSlotCount.
SlotSet Slots(std::initializer_list<Range> ranges) {
    SlotSet set;
    for (Range range : ranges)
        for (int slot = range.first; slot <= range.last; ++slot)
            set.set(static_cast<std::size_t>(slot));
    return set;
}

// Declarable pin and node numbers of the TERV layouts. The 26W12BL+ has its clock node 27 besides
// the clear and preset nodes.
struct TervNumbers {
    pld::LayoutId layout;
    std::initializer_list<Range> pins;
    std::initializer_list<Range> nodes;
};

const std::array<TervNumbers, 6>& TervTable() {
    // The rows' initializer lists do not own their elements; the arrays behind them live as long
    // as this static table.
    static const std::array<TervNumbers, 6> table{{
        {pld::LayoutId::Terv14Mx6, {{1, 9}, {11, 19}}, {{21, 22}}},
        {pld::LayoutId::Terv26Mx6, {{1, 11}, {13, 14}, {23, 23}}, {{25, 26}}},
        {pld::LayoutId::Terv24Nk12, {{1, 11}, {13, 23}}, {{25, 26}}},
        {pld::LayoutId::Terv26Mx12, {{1, 11}, {13, 23}}, {{25, 26}}},
        {pld::LayoutId::Terv26Mx12L, {{1, 11}, {13, 23}}, {{25, 26}}},
        {pld::LayoutId::Terv26W12BLPlus, {{1, 11}, {13, 23}}, {{25, 27}}},
    }};
    return table;
}

// A pin without a role counts as missing, and that test must come first because role is
// dereferenced after it.
bool IsPowerOrMissing(const pld::Layout& layout, int pin) {
    auto role = pld::RoleOf(layout, pin);
    return !role || *role == pld::PinRole::Ground || *role == pld::PinRole::Vcc ||
           *role == pld::PinRole::NoConnect;
}

}  // namespace

// The found name is compared only over the word's length, so TERV26W12BL with a plus still matches
// a name that ends in that plus, while a lower-case spelling gives nullptr.
const pld::Device* SelectDevice(std::string_view word, bool plusFollows) {
    const pld::Device* device = nullptr;
    // Only these two words take the plus into the lookup; after another word it is left out and
    // the word is looked up alone.
    if (plusFollows && (word == "TERV26MX12B" || word == "TERV26W12BL")) {
        std::string withPlus(word);
        withPlus += '+';
        device = pld::FindDevice(withPlus);
    } else {
        device = pld::FindDevice(word);
    }
    if (device == nullptr || !device->designKeyword) return nullptr;
    // The "+" devices are named only by their word and a "+" after it.
    const bool plusDevice = device->variant == pld::Variant::BPlus || device->variant == pld::Variant::Plus;
    if (plusDevice && !plusFollows) return nullptr;
    // Lookups ignore case; the design's words are upper case already, so only exact keywords count.
    if (device->name.substr(0, word.size()) != word) return nullptr;
    return device;
}

SlotSet PinNumbers(const pld::Layout& layout) {
    if (layout.id == pld::LayoutId::Vx5312) return Slots({{1, 1}, {13, 13}});
    for (const TervNumbers& row : TervTable())
        if (row.layout == layout.id) return Slots(row.pins);
    SlotSet set;
    for (int pin = 1; pin <= layout.pinCount; ++pin)
        if (!IsPowerOrMissing(layout, pin)) set.set(static_cast<std::size_t>(pin));
    return set;
}

SlotSet NodeNumbers(const pld::Layout& layout) {
    if (layout.id == pld::LayoutId::Vx5312) return {};
    for (const TervNumbers& row : TervTable())
        if (row.layout == layout.id) return Slots(row.nodes);
    // Reached by layouts without a table row: with 24 pins, the nodes are 25 to kSlotCount.
    return Slots({{layout.pinCount + 1, kSlotCount}});
}

bool HasOutputCell(const pld::Layout& layout, int slot) {
    if (slot < 1 || slot > layout.pinCount) return false;
    // TERV layouts go by the macrocell lookup, the others by role; a pin without a role compares
    // unequal to Io and gives false.
    if (layout.terv != nullptr) return pld::CellOfPin(*layout.terv, slot).has_value();
    return pld::RoleOf(layout, slot) == pld::PinRole::Io;
}

bool HasInputCell(const pld::Layout& layout, int slot) {
    if (slot < 1 || slot > layout.pinCount) return false;
    return pld::RoleOf(layout, slot) == pld::PinRole::InputCell;
}

// ApplyOptions in the fit step refuses options by the same four fuses, so the two have to agree.
bool OptionAvailable(const pld::Layout& layout, DeviceOption option) {
    // An option is there where the device has the fuse it clears.
    if (layout.terv == nullptr) return false;
    switch (option) {
        case DeviceOption::ZeroPower:
            return layout.terv->zeroPowerFuse.has_value();
        case DeviceOption::PTermClock:
            return layout.terv->clockSelectionFuse.has_value();
        case DeviceOption::InvertedClock:
            return layout.terv->clockPolarityFuse.has_value();
        case DeviceOption::PullUp:
            return layout.terv->pullUpFuse.has_value();
    }
    return false;
}

bool IsGlobalControl(const pld::Layout& layout, std::string_view name) {
    if (layout.vx == nullptr) return false;
    const auto& controls = layout.vx->globalControls;
    return std::any_of(controls.begin(), controls.end(),
                       [&](const pld::GlobalControl& control) { return control.name == name; });
}

int Vx5420SlotOfPlccPin(int plccPin) {
    int pin = pld::PlccToDipPin(plccPin);
    // The package's power pins have DIP counterparts but carry no signal.
    if (pin == 0 || IsPowerOrMissing(pld::LayoutOf(pld::LayoutId::Vx5420), pin)) return 0;
    return pin;
}

}  // namespace orvex::compiler
