// Signal ranges; see signal_range.h.
#include "common/design/signal_range.h"

#include <algorithm>
#include <utility>

namespace orvex::common {
namespace {

// Nine digits at most make the index: more would not fit the index's range.
constexpr std::size_t kIndexDigits = 9;

std::pair<std::string, long> Split(std::string_view name) {
    std::string stem;
    std::string digits;
    for (const char c : name)
        (c >= '0' && c <= '9' ? digits : stem) += c;
    digits.resize(std::min(digits.size(), kIndexDigits));
    return {std::move(stem), digits.empty() ? 0 : std::stol(digits)};
}

}  // namespace

std::optional<SignalRange> SignalRange::Of(std::string_view first, std::string_view last) {
    auto [stem, from] = Split(first);
    auto [lastStem, to] = Split(last);
    if (stem != lastStem) return std::nullopt;
    return SignalRange(std::move(stem), from, to);
}

std::string SignalRange::Member(long k) const {
    return stem_ + std::to_string(first_ <= last_ ? first_ + k : first_ - k);
}

}  // namespace orvex::common
