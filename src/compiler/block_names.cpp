// The design's names into the CommonBlock.
#include "compiler/block_names.h"

namespace orvex::compiler {

void TakeDesignIntoBlock(const CompileResult& result, common::CommonBlock& block) {
    namespace field = common::field;
    // Taken from the result, not the design, so it is set even when the design names no device.
    block.Set(field::kDeviceName, result.deviceName);
    const Design& design = result.design;
    for (int pin = 1; pin <= field::kPinNames.count && pin < static_cast<int>(design.slots.size()); ++pin)
        block.Set(field::kPinNames[pin], design.slots[static_cast<std::size_t>(pin)].pinName);
    // Only the block's count bounds this loop, so it must not exceed 24, the last index of
    // lccNames and lccPins.
    for (int cell = 1; cell <= field::kCellNames.count; ++cell) {
        block.Set(field::kCellNames[cell], design.lccNames[static_cast<std::size_t>(cell)]);
        block.Set(field::kCellPins[cell],
                  static_cast<std::uint8_t>(design.lccPins[static_cast<std::size_t>(cell)]));
    }
}

}  // namespace orvex::compiler
