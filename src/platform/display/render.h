// The screen as a picture: text cells drawn with the font and the PC's colours, or the frame
// buffer through its palette, with the mouse cursor on top. The window shows this picture and a
// screen shot saves it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/snapshot.h"

namespace orvex::platform {

// 0xRRGGBB a pixel, rows from the top.
struct ScreenImage {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::size_t Size() const { return static_cast<std::size_t>(width) * static_cast<std::size_t>(height); }
    std::uint32_t At(int x, int y) const { return pixels[Index(x, y)]; }
};

// What a text attribute looks like: colours 0-15, and whether the character blinks or is
// underlined (a monochrome adapter's attribute 01h).
struct CellLook {
    int foreground = 7, background = 0;
    bool blink = false, underline = false;
};
CellLook LookOf(std::uint8_t attribute, bool monochrome);

// The PC's sixteen text colours.
std::uint32_t TextColour(int colour);

// Blinking characters and the text cursor come and go; a shot shows them.
struct BlinkPhase {
    bool charactersShown = true;
    bool cursorShown = true;
};

void RenderScreen(const ScreenSnapshot& snapshot, BlinkPhase phase, ScreenImage& image);

// A point of the picture in mouse-driver units: pixels in graphics, 8 a text cell.
struct MousePoint {
    int x = 0, y = 0;
};
MousePoint MouseUnitsAt(const ScreenSnapshot& snapshot, int imageX, int imageY);

// A text cell as shown: the mouse's text cursor changes the cell it stands on.
detail::SharedCell ShownCell(const ScreenSnapshot& snapshot, int column, int row);

// Where a picture of `width` x `height` lies in a window: the largest whole multiple that fits,
// centred, or in a window smaller than the picture the largest size of the same shape.
struct PictureArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PictureArea&) const = default;
};
PictureArea PlacePicture(int windowWidth, int windowHeight, int width, int height);

// Draws again, in a picture of the same screen, only the cells that blink or hold the cursor, and
// gives the areas of the picture that it drew.
std::vector<PictureArea> RenderBlinking(const ScreenSnapshot& snapshot, BlinkPhase phase, ScreenImage& image);

// True when the screen has something that blinks, so that the picture must be drawn again.
bool HasBlink(const ScreenSnapshot& snapshot);

}  // namespace orvex::platform
