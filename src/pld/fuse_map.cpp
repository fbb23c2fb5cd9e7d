/*
 * Bulk writes to the fuse map, the JEDEC checksum over its leading fuses, and the hexadecimal text
 * that can show such a 16-bit sum.
 */
#include "pld/fuse_map.h"

#include <algorithm>
#include <stdexcept>

namespace orvex::pld {

void FuseMap::Fill(bool value) {
    std::fill(fuses_.begin(), fuses_.end(), value ? 1 : 0);
}

void FuseMap::Fill(std::size_t first, std::size_t count, bool value) {
    // Comparing count with the room left after first avoids a wrap of first + count. A first equal
    // to the size passes with count 0 and writes nothing.
    if (first > fuses_.size() || count > fuses_.size() - first) {
        throw std::out_of_range("fuse range outside the map");
    }
    auto start = fuses_.begin() + static_cast<std::ptrdiff_t>(first);
    std::fill(start, start + static_cast<std::ptrdiff_t>(count), value ? 1 : 0);
}

std::uint16_t FuseChecksum(const FuseMap& fuses, std::size_t qf) {
    ChecksumSum sum;
    const std::size_t end = std::min(qf, fuses.Size());
    for (std::size_t fuse = 0; fuse < end; ++fuse) {
        if (fuses.Get(fuse)) sum.Add(fuse);
    }
    return sum.Value();
}

char HexDigit(unsigned value) {
    if (value < 10) return static_cast<char>('0' + value);
    if (value < 16) return static_cast<char>('A' + value - 10);
    return '\0';
}

std::string HexWord(std::uint16_t value) {
    std::string text(4, '0');
    // Digits are filled from the right: 0x00FF puts F in places 3 and 2, then 0 in 1 and 0.
    for (int i = 3; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = HexDigit(value & 0xFu);
        value = static_cast<std::uint16_t>(value >> 4);
    }
    return text;
}

}  // namespace orvex::pld
