// Picks the engine of a layout.
#include "pld/logic/engines.h"

namespace orvex::pld::logic {

std::unique_ptr<Chip> MakeChip(LayoutId id, const FuseMap& fuses) {
    const Layout& layout = LayoutOf(id);
    // Must come before the switch: the TERV and logic array constructors take fuse positions
    // straight from the layout. A longer map passes.
    if (fuses.Size() < layout.fuseCount) return nullptr;
    switch (layout.family) {
        case Family::Terv:
            return MakeTervChip(layout, fuses);
        case Family::LogicArray:
            return MakeLogicArrayChip(layout, fuses);
        case Family::Vx:
            return MakeVxChip(layout, fuses);
    }
    // Reached only by a family without a case above.
    return nullptr;
}

std::unique_ptr<Chip> MakeChip(std::string_view deviceName, const FuseMap& fuses) {
    const Device* device = FindDevice(deviceName);
    // Null from an unknown name looks the same to the caller as null from a short map.
    return device ? MakeChip(device->layout, fuses) : nullptr;
}

}  // namespace orvex::pld::logic
