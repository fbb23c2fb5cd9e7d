// The 1 MiB memory that programs of one run share by "segment:offset" addresses, as a launcher's block
// or a programmer's buffer is handed to a child on its command line. Every access is bounds-checked.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/core/session.h"

namespace orvex::platform {

struct FarAddress {
    std::uint16_t segment = 0;
    std::uint16_t offset = 0;
    std::uint32_t Linear() const { return std::uint32_t{segment} * 16 + offset; }
    bool operator==(const FarAddress&) const = default;
};

// Reads two decimal command-line words as an address; nullopt unless both are whole numbers in range.
std::optional<FarAddress> ParseFarAddress(std::string_view segment, std::string_view offset);

class Arena {
  public:
    explicit Arena(Session& session) : session_(session) {}

    // A fresh, zeroed block on a paragraph boundary; nullopt when the arena is full.
    std::optional<FarAddress> Allocate(std::size_t size);
    // True when the whole block lies inside the arena.
    static bool Contains(FarAddress address, std::size_t size);
    [[nodiscard]] bool Read(FarAddress address, std::span<std::uint8_t> out);
    [[nodiscard]] bool Write(FarAddress address, std::span<const std::uint8_t> bytes);

  private:
    Session& session_;
};

}  // namespace orvex::platform
