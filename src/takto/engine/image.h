// A driver's device image: a packed bit array, image bit 8k + b being bit b of byte k.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvex::takto {

class Image {
  public:
    explicit Image(std::size_t bytes = 0) : bytes_(bytes, 0) {}

    bool Get(int bit) const { return (bytes_[static_cast<std::size_t>(bit) / 8] >> (bit % 8) & 1) != 0; }
    void Set(int bit, bool value) {
        std::uint8_t& byte = bytes_[static_cast<std::size_t>(bit) / 8];
        const auto mask = static_cast<std::uint8_t>(1u << (bit % 8));
        byte = static_cast<std::uint8_t>(value ? byte | mask : byte & ~mask);
    }
    std::size_t Bytes() const { return bytes_.size(); }
    std::uint8_t Byte(std::size_t k) const { return bytes_[k]; }
    std::uint8_t& Byte(std::size_t k) { return bytes_[k]; }
    void Clear() { bytes_.assign(bytes_.size(), 0); }
    bool operator==(const Image&) const = default;

  private:
    std::vector<std::uint8_t> bytes_;
};

}  // namespace orvex::takto
