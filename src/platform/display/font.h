// The text fonts, built from the console fonts when the suite is built: 8 x 16 for 25 rows, and
// 8 x 8 for 43 and 50 rows, as a VGA shows them. A glyph is `height` bytes, top row first, the
// leftmost pixel in the high bit.
#pragma once

#include <cstdint>
#include <span>

namespace orvex::platform {

struct TextFont {
    int width = 8;
    int height = 16;
    std::span<const std::uint8_t> glyphs;

    std::uint8_t Row(unsigned char code, int row) const {
        return glyphs[static_cast<std::size_t>(code) * static_cast<std::size_t>(height) +
                      static_cast<std::size_t>(row)];
    }
};

// The font that a text screen of `rows` rows uses.
const TextFont& FontForRows(int rows);

}  // namespace orvex::platform
