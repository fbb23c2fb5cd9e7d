#include "compiler/fit/design.h"

namespace orvex::compiler::fit {

std::optional<SignalRef> LookupSignal(const FitDesign& design, std::string_view name) {
    std::string wanted(name);
    if (wanted.empty()) return std::nullopt;
    if (wanted.front() == '/') wanted.front() = '!';
    const std::string bang = "!" + wanted;
    std::optional<SignalRef> found;
    for (int i = 1; i <= kSlotCount; ++i) {
        const Slot& slot = design.slots[static_cast<std::size_t>(i)];
        for (bool cell : {false, true}) {
            const std::string& declared = cell ? slot.cellName : slot.pinName;
            if (declared.empty()) continue;
            if (wanted == declared) {
                if (!cell || !found || found->slot != i) found = SignalRef{i, false, cell};
            } else if (wanted == "!" + declared || bang == declared) {
                if (!cell || !found || found->slot != i) found = SignalRef{i, true, cell};
            }
        }
    }
    return found;
}

}  // namespace orvex::compiler::fit
