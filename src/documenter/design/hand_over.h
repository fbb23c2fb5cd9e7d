// What the documenter hands on in the CommonBlock after reading a design: the device, the title block,
// the pin and cell names (cut to nine characters) and the pins the cells drive.
#pragma once

#include "common/block/common_block.h"
#include "documenter/design/design_model.h"

namespace orvex::documenter {

// Cells are numbered consecutively in the model; the block keeps cell j of row g at 6g + j.
int BlockCellIndex(const DeviceSetup& device, int cell);

// A design without a known device leaves the block's device as it was.
void HandBack(const DesignModel& model, common::CommonBlock& block);

}  // namespace orvex::documenter
