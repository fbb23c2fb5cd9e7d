// The fuse map of a device, its JEDEC fuse checksum and the hexadecimal texts that show it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace orvex::pld {

// One value per fuse, indexed by JEDEC fuse number: true is the JEDEC text's "1".
class FuseMap {
  public:
    explicit FuseMap(std::size_t fuseCount = 0) : fuses_(fuseCount, 0) {}

    std::size_t Size() const { return fuses_.size(); }

    // A fuse outside the map is a caller's error and throws std::out_of_range.
    bool Get(std::size_t fuse) const { return fuses_.at(fuse) != 0; }
    void Set(std::size_t fuse, bool value) { fuses_.at(fuse) = value ? 1 : 0; }

    void Fill(bool value);
    // Sets fuses [first, first + count) to the value; the range must lie inside the map.
    void Fill(std::size_t first, std::size_t count, bool value);

    friend bool operator==(const FuseMap&, const FuseMap&) = default;

  private:
    std::vector<std::uint8_t> fuses_;
};

// What a fuse at 1 adds to the checksum: the map read as 8-bit words, fuse 0 the least significant
// bit of the first word.
constexpr std::uint16_t FuseWeight(std::size_t fuse) {
    return static_cast<std::uint16_t>(1u << (fuse % 8));
}

// The running sum of a writer or reader that meets the fuses one by one.
class ChecksumSum {
  public:
    void Add(std::size_t fuse) { sum_ = static_cast<std::uint16_t>(sum_ + FuseWeight(fuse)); }
    std::uint16_t Value() const { return sum_; }

  private:
    std::uint16_t sum_ = 0;
};

// The JEDEC fuse checksum over fuses 0 .. qf-1. A QF beyond the map stops at the map's end.
std::uint16_t FuseChecksum(const FuseMap& fuses, std::size_t qf);

// 0..9 give '0'..'9', 10..15 'A'..'F', any other value the character 0.
char HexDigit(unsigned value);
// Four upper-case hex digits, most significant first ("00FF").
std::string HexWord(std::uint16_t value);

}  // namespace orvex::pld
