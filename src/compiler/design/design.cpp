/*
 * Finds the signal slot a name stands for by comparing it with the pin and cell names of each
 * slot, directly or as a complement.
 */
#include "compiler/design/design.h"

namespace orvex::compiler {
namespace {

// Whether `name` and `declared` differ by one leading "!".
bool IsComplementOf(std::string_view name, std::string_view declared) {
    // Without this a lone "!" would match a slot that has no name.
    if (declared.empty()) return false;
    if (name.size() == declared.size() + 1 && name[0] == '!' && name.substr(1) == declared) return true;
    return declared.size() == name.size() + 1 && declared[0] == '!' && declared.substr(1) == name;
}

}  // namespace

std::optional<SignalRef> Design::Lookup(std::string_view rawName) const {
    if (rawName.empty()) return std::nullopt;
    std::string name(rawName);
    if (name[0] == '/') name[0] = '!';
    std::optional<SignalRef> found;
    // The loop runs on after a match, so a name held by slots 3 and 7 gives 7.
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = slots[static_cast<std::size_t>(i)];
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

}  // namespace orvex::compiler
