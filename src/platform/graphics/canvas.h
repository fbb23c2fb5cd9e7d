// The frame buffer while one drawing call holds the lock: plotting through the viewport and its
// clipping, spans in a fill pattern, and the record of drawn text.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/shared_state.h"
#include "platform/graphics/graphics.h"

namespace orvex::platform {

// Methods that take viewport coordinates add the viewport's upper left corner to reach the screen.
// Writing ends in PlotScreen, which drops whatever lies off the screen, so callers may pass shapes
// that run over the edge. The object refers to the locked state and to the live viewport settings,
// and must not outlive the Draw call that made it.
class Graphics::Canvas {
  public:
    Canvas(detail::SharedState& state, const ViewportSettings& viewport, int maxColor)
        : state_(state), frame_(state.graphics), viewport_(viewport), maxColor_(maxColor) {}

    // Viewport coordinates.
    void Plot(int x, int y, int colour) {
        // With the viewport's corner at 100, 50, the point 5, 5 lands on 105, 55. The colour is
        // not reduced to the mode's highest one here; the cast just keeps its low 8 bits.
        int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
        if (viewport_.clip && !InViewport(ax, ay)) return;
        PlotScreen(ax, ay, static_cast<std::uint8_t>(colour));
    }
    // Tells whether Plot would write at this point, so its tests have to change together with
    // those of Plot and PlotScreen.
    bool PlotsAt(int x, int y) const {
        int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
        return (!viewport_.clip || InViewport(ax, ay)) && OnScreen(ax, ay);
    }
    // Screen coordinates, clipped to the screen only.
    void PlotScreen(int x, int y, std::uint8_t colour) {
        if (!OnScreen(x, y)) return;
        // Rows lie kFrameWidth apart whatever the width of the current mode.
        frame_.pixels[static_cast<std::size_t>(y) * detail::kFrameWidth + static_cast<std::size_t>(x)] =
            colour;
    }
    int Read(int x, int y) const {
        int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
        // Reading ignores the clip flag: a pixel outside the viewport but on the screen is still
        // returned.
        if (!OnScreen(ax, ay)) return -1;
        return frame_
            .pixels[static_cast<std::size_t>(ay) * detail::kFrameWidth + static_cast<std::size_t>(ax)];
    }
    // Screen coordinates: the pixel, or -1 off the screen.
    int ReadScreen(int x, int y) const {
        if (!OnScreen(x, y)) return -1;
        return frame_.pixels[static_cast<std::size_t>(y) * detail::kFrameWidth + static_cast<std::size_t>(x)];
    }
    // Screen coordinates: a row of one colour, clipped to the screen.
    void FillRow(int y, int x1, int x2, int colour) {
        // Draws nothing when x2 is less than x1; unlike PatternSpan, it does not swap the ends.
        for (int x = x1; x <= x2; ++x)
            PlotScreen(x, y, static_cast<std::uint8_t>(colour));
    }
    // Viewport coordinates: a span in the fill pattern, which is anchored to the screen.
    void PatternSpan(int y, int x1, int x2, FillPattern pattern, int colour) {
        if (x2 < x1) std::swap(x1, x2);
        for (int x = x1; x <= x2; ++x)
            PatternPlot(x, y, pattern, colour);
    }
    void PatternPlot(int x, int y, FillPattern pattern, int colour) {
        int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
        std::uint8_t bits = PatternRow(pattern, ay & 7);
        // The high bit is the leftmost of 8 pixels, and places without a bit are painted 0, not
        // left alone. For Hatch at screen position 12, 9, row 1 is 0x88 and the mask is 0x80 >> 4
        // = 0x08, so the pixel takes the colour.
        Plot(x, y, (bits & (0x80 >> (ax & 7))) != 0 ? colour : 0);
    }
    int ScreenX(int x) const { return viewport_.rect.x1 + x; }
    int ScreenY(int y) const { return viewport_.rect.y1 + y; }
    int Width() const { return frame_.width; }
    int Height() const { return frame_.height; }
    int MaxColor() const { return maxColor_; }
    detail::SharedState& State() { return state_; }

    // The row must be 0 to 7, as it indexes the tables directly.
    static std::uint8_t PatternRow(FillPattern pattern, int row) {
        constexpr std::array<std::uint8_t, 8> kHatch{0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
        constexpr std::array<std::uint8_t, 8> kSparse{0x80, 0x00, 0x08, 0x00, 0x80, 0x00, 0x08, 0x00};
        switch (pattern) {
            case FillPattern::Empty:
                return 0;
            case FillPattern::Solid:
                return 0xFF;
            case FillPattern::Hatch:
                return kHatch[static_cast<std::size_t>(row)];
            case FillPattern::SparseDots:
                return kSparse[static_cast<std::size_t>(row)];
        }
        // Reached only by a value that has no case above, which then fills solid.
        return 0xFF;
    }

  private:
    bool InViewport(int ax, int ay) const {
        const Rect& r = viewport_.rect;
        // The viewport's right and lower edges belong to it, while the frame's width and height
        // lie just outside the screen.
        return ax >= r.x1 && ax <= r.x2 && ay >= r.y1 && ay <= r.y2;
    }
    bool OnScreen(int ax, int ay) const {
        return ax >= 0 && ay >= 0 && ax < frame_.width && ay < frame_.height;
    }

    detail::SharedState& state_;
    detail::SharedGraphics& frame_;
    const ViewportSettings& viewport_;
    int maxColor_;
};

template <typename Paint>
void Graphics::Draw(const Paint& paint) {
    // This access lives until the function returns, so paint does all its plotting under one lock
    // and the whole drawing counts as one step of the serial.
    auto access = session_.Lock();
    Canvas canvas(*access, viewport_, maxColor_);
    paint(canvas);
    ++access->screenSerial;
    access.Notify();
}

}  // namespace orvex::platform
