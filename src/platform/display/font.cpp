// Picks the generated glyph tables for a text mode.
#include "platform/display/font.h"

#include <array>

namespace orvex::platform {
namespace fonts {
extern const std::array<std::uint8_t, std::size_t{256} * 16> kGlyphs8x16;
extern const std::array<std::uint8_t, std::size_t{256} * 8> kGlyphs8x8;
}  // namespace fonts

const TextFont& FontForRows(int rows) {
    static const TextFont kTall{8, 16, fonts::kGlyphs8x16};
    static const TextFont kShort{8, 8, fonts::kGlyphs8x8};
    return rows > 25 ? kShort : kTall;
}

}  // namespace orvex::platform
