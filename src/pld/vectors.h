// Test vectors: one character per device pin and vector, as the JEDEC V fields carry them and the
// simulator and programmers apply them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace orvex::pld {

// The characters of a vector: 0 and 1 drive an input, C pulses a clock, H, L and Z expect a level,
// X is don't care, N marks a power pin that is never tested, P a preload.
inline constexpr std::string_view kVectorAlphabet = "01CHLNPXZ";

// Vectors one after the other, vector n (from 1) at (n - 1) * width; a blank marks a position where
// nothing is stored, and the first vector that starts with a blank ends the list.
class VectorBuffer {
  public:
    VectorBuffer(std::size_t width = 0, std::size_t capacity = 0) : width_(width), chars_(capacity, ' ') {}

    std::size_t Width() const { return width_; }
    void SetWidth(std::size_t width) { width_ = width; }
    std::size_t Capacity() const { return chars_.size(); }

    void Clear();
    // Vectors before the first one that starts with a blank or does not fit whole.
    std::size_t Count() const;
    // Vector n from 1; shorter at the end of the buffer.
    std::string_view Vector(std::size_t number) const;
    // The character at a position; a blank beyond the buffer.
    char At(std::size_t position) const { return position < chars_.size() ? chars_[position] : ' '; }
    // False, storing nothing, for a position beyond the buffer.
    [[nodiscard]] bool Store(std::size_t position, char value);
    // Appends vector text after the last stored vector; false when it does not fit.
    [[nodiscard]] bool Append(std::string_view vector);

    friend bool operator==(const VectorBuffer&, const VectorBuffer&) = default;

  private:
    std::size_t width_;
    std::string chars_;
};

}  // namespace orvex::pld
