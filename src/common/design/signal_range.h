// Signal ranges of the design language: Q3..Q0 stands for Q3, Q2, Q1, Q0. Each name splits into its
// stem (all its non-digit characters in order) and its index (all its digits in order, as a decimal
// number); the members run from the first index to the last, upwards or downwards, each named stem +
// index.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace orvex::common {

class SignalRange {
  public:
    // The range from `first` to `last`; none when the two stems differ.
    [[nodiscard]] static std::optional<SignalRange> Of(std::string_view first, std::string_view last);

    [[nodiscard]] long Count() const { return (first_ <= last_ ? last_ - first_ : first_ - last_) + 1; }
    // Member k, counted from 0 at the first name's index.
    [[nodiscard]] std::string Member(long k) const;

  private:
    SignalRange(std::string stem, long first, long last)
        : stem_(std::move(stem)), first_(first), last_(last) {}

    std::string stem_;
    long first_ = 0;
    long last_ = 0;
};

}  // namespace orvex::common
