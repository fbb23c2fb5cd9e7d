// Fuses between HVN2's fuse buffer (one byte a JEDEC fuse) and a driver's image. The TERV26MX12
// family keeps its image in the device's own order: TERV26MX12 and TERV26MX12B spread each
// macrocell's two fuses over four bits and have no zero-power cell or signature in their maps;
// the TERV24NK12 lacks 40 of the 132 array rows. TERV26MX12L and TERV26MX12B+ need no conversion.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "takto/engine/image.h"

namespace orvex::takto {

inline constexpr int kMx12ImageBits = 5873;

// JEDEC fuses to the 5873 image values and back.
std::vector<std::uint8_t> Mx12ToImage(std::span<const std::uint8_t> jedec);
std::vector<std::uint8_t> Mx12FromImage(std::span<const std::uint8_t> image);
std::vector<std::uint8_t> Nk12ToImage(std::span<const std::uint8_t> jedec);
// An all-zero term row in the middle of an output block moves to the end of its block.
std::vector<std::uint8_t> Nk12FromImage(std::span<const std::uint8_t> image);

// The driver's image of the first `count` buffer bytes; image bits past them are 0.
Image ImageFromBuffer(std::span<const std::uint8_t> buffer, int count, std::size_t imageBytes,
                      std::string_view deviceName);
// Writes the first `count` image bits into the buffer as JEDEC fuses.
void ImageToBuffer(const Image& image, int count, std::span<std::uint8_t> buffer,
                   std::string_view deviceName);

}  // namespace orvex::takto
