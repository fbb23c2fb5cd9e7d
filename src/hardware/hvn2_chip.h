// The chip of a device as the HVN-2 seats it. The HVN-2 drives the 24- and 20-pin families on the
// same pins as the HVN-1, but seats the VX5416 and VX5420 on their own pins rather than on the
// 24-pin positions: the same cells, reached through another pin map.
#pragma once

#include <memory>
#include <string_view>

#include "hardware/socket_chip.h"

namespace orvex::hardware {

const ChipPinMap& Hvn2PinMap(CellFamily family);

// Erased and unsecured; nullptr for a device without a cell model.
std::unique_ptr<SocketChip> MakeHvn2Chip(std::string_view deviceName);

}  // namespace orvex::hardware
