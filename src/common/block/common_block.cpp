// Field access of the CommonBlock.
#include "common/block/common_block.h"

#include <algorithm>

namespace orvex::common {

// Turns typed values into the raw bytes of the block and back, at the offset each field carries.
// Words are put together byte by byte, low byte first, so the layout does not depend on the
// machine's own byte order.
std::int16_t CommonBlock::Get(WordField f) const {
    auto low = bytes_[f.offset];
    auto high = bytes_[f.offset + 1];
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (high << 8)));
}

void CommonBlock::Set(WordField f, int value) {
    // Only the low 16 bits are kept: -1 is stored as FF FF and reads back as -1, but 40000 reads
    // back as -25536.
    auto word = static_cast<std::uint16_t>(value);
    bytes_[f.offset] = static_cast<std::uint8_t>(word & 0xFF);
    bytes_[f.offset + 1] = static_cast<std::uint8_t>(word >> 8);
}

std::string CommonBlock::Get(StringField f) const {
    std::size_t length = std::min<std::size_t>(bytes_[f.offset], f.capacity);
    auto first = bytes_.begin() + f.offset + 1;
    return std::string(first, first + static_cast<std::ptrdiff_t>(length));
}

void CommonBlock::Set(StringField f, std::string_view text) {
    std::size_t length = std::min<std::size_t>(text.size(), f.capacity);
    bytes_[f.offset] = static_cast<std::uint8_t>(length);
    auto first = bytes_.begin() + f.offset + 1;
    std::copy_n(text.begin(), length, first);
    std::fill(first + static_cast<std::ptrdiff_t>(length), first + f.capacity, 0);
}

}  // namespace orvex::common
