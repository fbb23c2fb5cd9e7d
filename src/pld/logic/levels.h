// The values that flow through a chip model: the characters of the vector alphabet. Inside the
// models '0' and '1' are levels, 'X' is unknown, 'C' a clock pulse within the vector, 'Z' a pin
// that nothing drives and 'P' the preload marker on a dedicated input.
#pragma once

namespace orvex::pld::logic {

// Swaps '0' and '1'; every other value passes unchanged, so a pulse stays a pulse.
constexpr char Invert01(char v) {
    return v == '0' ? '1' : v == '1' ? '0' : v;
}

constexpr char InvertIf(bool invert, char v) {
    return invert ? Invert01(v) : v;
}

// True when a clock that went from `old` to `now` makes an edge. A pulse is an edge by itself.
// After a pulse the line counts as low for a clock taken straight, and as unknown for an
// inverted one, whose pulse went the other way.
constexpr bool IsClockEdge(char old, char now, bool inverted) {
    return now == 'C' || (now == '1' && (old == '0' || (old == 'C' && !inverted)));
}

// The characters of a vector that state what a pin must show, rather than drive it.
constexpr bool IsExpectation(char v) {
    return v == 'H' || v == 'L' || v == 'X' || v == 'Z';
}

// The characters of a vector that drive a pin.
constexpr bool IsDrive(char v) {
    return v == '0' || v == '1' || v == 'C';
}

}  // namespace orvex::pld::logic
