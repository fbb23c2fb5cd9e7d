// The three text faces of the graphics screens, drawn pixel for pixel so that they stay crisp at their
// small sizes: the user-interface face (8 pixels from one character to the next, 8 rows high), the
// small face (6 pixels, 8 rows) and the tiny face (4 pixels, 6 rows) of vector numbers and zoomed
// labels. Every byte has a glyph; bytes without a drawing of their own show a box.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::platform {

enum class Face : std::uint8_t { Ui, Small, Tiny };

struct FaceMetrics {
    int advance = 8;  // pixels from one character to the next
    int height = 8;   // rows of a character cell
    int inset = 0;    // blank columns before the glyph inside its cell
};

FaceMetrics Metrics(Face face);

// The glyph of a byte: one string a row from the top, '#' for ink.
std::span<const char* const> Glyph(Face face, unsigned char c);

}  // namespace orvex::platform
