#include "compiler/fit/design.h"

namespace orvex::compiler::fit {

const pld::Device* SelectDevice(std::string_view keyword, bool plusFollows) {
    const pld::Device* device = pld::FindDevice(keyword);
    if (!device || !device->designKeyword) return nullptr;
    // Only these two words take a "+": TERV26MX12B+ and TERV26W12BL+ are devices of their own.
    if (plusFollows && (device->name == "TERV26MX12B" || device->name == "TERV26W12BL")) {
        return pld::FindDevice(std::string(device->name) + "+");
    }
    return device->variant == pld::Variant::BPlus || device->variant == pld::Variant::Plus ? nullptr : device;
}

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
