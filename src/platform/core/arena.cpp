#include "platform/core/arena.h"

#include <charconv>
#include <cstring>

namespace orvex::platform {

std::optional<FarAddress> ParseFarAddress(std::string_view segment, std::string_view offset) {
    auto parse = [](std::string_view text) -> std::optional<std::uint16_t> {
        unsigned value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value > 0xFFFF)
            return std::nullopt;
        return static_cast<std::uint16_t>(value);
    };
    auto s = parse(segment);
    auto o = parse(offset);
    if (!s || !o) return std::nullopt;
    return FarAddress{*s, *o};
}

bool Arena::Contains(FarAddress address, std::size_t size) {
    return address.Linear() <= detail::kArenaSize && size <= detail::kArenaSize - address.Linear();
}

std::optional<FarAddress> Arena::Allocate(std::size_t size) {
    auto access = session_.Lock();
    // Segment 0 stays unused, so that a zero address is never a block.
    std::uint32_t start = std::max<std::uint32_t>(access->arenaUsed, 16);
    start = (start + 15) & ~std::uint32_t{15};
    if (start > detail::kArenaSize || size > detail::kArenaSize - start) return std::nullopt;
    std::memset(access->arena.data() + start, 0, size);
    access->arenaUsed = static_cast<std::uint32_t>(start + size);
    return FarAddress{static_cast<std::uint16_t>(start / 16), 0};
}

bool Arena::Read(FarAddress address, std::span<std::uint8_t> out) {
    if (!Contains(address, out.size())) return false;
    auto access = session_.Lock();
    std::memcpy(out.data(), access->arena.data() + address.Linear(), out.size());
    return true;
}

bool Arena::Write(FarAddress address, std::span<const std::uint8_t> bytes) {
    if (!Contains(address, bytes.size())) return false;
    auto access = session_.Lock();
    std::memcpy(access->arena.data() + address.Linear(), bytes.data(), bytes.size());
    return true;
}

}  // namespace orvex::platform
