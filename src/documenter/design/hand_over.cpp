// The documenter's hand-over into the CommonBlock; see hand_over.h.
#include "documenter/design/hand_over.h"

namespace orvex::documenter {

// Copies what was read from a design into the CommonBlock, moving the model's consecutive cells
// into a grid of four rows with six slots each. With 20 cells a row holds 5, so cell 6 lands at 6
// * 1 + 0 + 1 = 7 and slot 6 stays free. Without cells the number is returned unchanged.
int BlockCellIndex(const DeviceSetup& device, int cell) {
    const int perRow = LccCount(device) / 4;
    if (perRow == 0) return cell;
    return 6 * ((cell - 1) / perRow) + (cell - 1) % perRow + 1;
}

void HandBack(const DesignModel& model, common::CommonBlock& block) {
    namespace f = common::field;
    if (model.deviceKnown) {
        block.Set(f::kDeviceName, model.deviceName);
        block.Set(f::kDeviceNumber, static_cast<std::uint8_t>(model.device.deviceNumber));
    }
    block.Set(f::kTitle, model.title);
    block.Set(f::kDesigner, model.designer);
    block.Set(f::kDate, model.date);
    for (int pin = 1; pin <= 40; ++pin) {
        const auto p = static_cast<std::size_t>(pin);
        block.Set(f::kPinNames[pin],
                  model.writtenPinNames[p].empty() ? model.pinNames[p] : model.writtenPinNames[p]);
    }
    // All 24 slots are emptied first, since the loop below skips the gaps of short rows and does
    // not run for a TERV device.
    for (int index = 1; index <= 24; ++index) {
        block.Set(f::kCellNames[index], "");
        block.Set(f::kCellPins[index], 0);
    }
    for (int cell = 1; cell <= LccCount(model.device); ++cell) {
        const int index = BlockCellIndex(model.device, cell);
        block.Set(f::kCellNames[index], model.lccNames[static_cast<std::size_t>(cell)]);
        block.Set(f::kCellPins[index], model.lccPinMap[static_cast<std::size_t>(cell)]);
    }
}

}  // namespace orvex::documenter
