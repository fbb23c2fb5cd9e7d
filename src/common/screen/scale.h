// Layouts are drawn for a 640 x 350 screen; the scale stretches them to the screen in use: 720 columns
// on a Hercules card, 480 rows on a VGA in its high mode.
#pragma once

#include <cstdint>

namespace orvex::common {

struct ScreenScale {
    std::uint16_t x = 8;  // over 8
    std::uint16_t y = 7;  // over 7

    static ScreenScale For(int maxX, int maxY) {
        ScreenScale scale;
        if (maxX >= 700 && maxX <= 740) scale.x = 9;
        if (maxY >= 460 && maxY <= 500) scale.y = 10;
        return scale;
    }
    // Products wrap at 16 bits, as the layouts' figures were made for.
    int ScaleX(int v) const { return static_cast<std::uint16_t>(v * x) >> 3; }
    int ScaleY(int v) const { return static_cast<std::uint16_t>(v * y) / 7; }
};

}  // namespace orvex::common
