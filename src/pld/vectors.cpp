/*
 * No length is stored: the end of the list is found by scanning first characters, so Append
 * rescans on each call, and a Store at a vector's first position can lengthen or cut the list.
 */
#include "pld/vectors.h"

#include <algorithm>

namespace orvex::pld {

void VectorBuffer::Clear() {
    std::fill(chars_.begin(), chars_.end(), ' ');
}

std::size_t VectorBuffer::Count() const {
    if (width_ == 0) return 0;
    std::size_t count = 0;
    while ((count + 1) * width_ <= chars_.size() && chars_[count * width_] != ' ')
        ++count;
    return count;
}

std::string_view VectorBuffer::Vector(std::size_t number) const {
    // Number 0 would wrap around in the unsigned subtraction below.
    if (number == 0 || width_ == 0) return {};
    const std::size_t start = (number - 1) * width_;
    if (start >= chars_.size()) return {};
    return std::string_view(chars_).substr(start, width_);
}

bool VectorBuffer::Store(std::size_t position, char value) {
    if (position >= chars_.size()) return false;
    chars_[position] = value;
    return true;
}

bool VectorBuffer::Append(std::string_view vector) {
    const std::size_t start = Count() * width_;
    if (vector.size() > width_ || start + width_ > chars_.size()) return false;
    // Shorter text leaves the rest of the slot as it was.
    std::copy(vector.begin(), vector.end(), chars_.begin() + static_cast<std::ptrdiff_t>(start));
    return true;
}

}  // namespace orvex::pld
