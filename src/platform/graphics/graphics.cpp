// Modes, state, pixels, viewport and images of the graphics adapter; shapes and text are drawn in
// shapes.cpp and text.cpp through the same canvas.
#include "platform/graphics/graphics.h"

#include <algorithm>
#include <array>

#include "platform/graphics/canvas.h"

namespace orvex::platform {
namespace {

// The last number of a row is the highest colour. It must be one less than a power of two, because
// SetColor, SetFillStyle and PutPixel use it as a bit mask. StoreMode also picks the palette by
// it: 15 and 3 have their own, and any other value gets the two-colour one.
constexpr std::array<GraphicsModeInfo, 8> kModes{{
    {graphics_driver::kVga, 0, 640, 200, 15},
    {graphics_driver::kVga, 1, 640, 350, 15},
    {graphics_driver::kVga, 2, 640, 480, 15},
    {graphics_driver::kEga, 0, 640, 200, 15},
    {graphics_driver::kEga, 1, 640, 350, 15},
    {graphics_driver::kEga64, 0, 640, 200, 15},
    {graphics_driver::kEga64, 1, 640, 350, 3},
    {graphics_driver::kHercules, 0, 720, 348, 1},
}};

// The sixteen colours of the PC, red, green, blue.
constexpr std::array<std::uint8_t, 48> kColours{
    0,  0,   0,   0,   0,   170, 0,   170, 0,  0,   170, 170, 170, 0,   0,   170,
    0,  170, 170, 85,  0,   170, 170, 170, 85, 85,  85,  85,  85,  255, 85,  255,
    85, 85,  255, 255, 255, 85,  85,  255, 85, 255, 255, 255, 85,  255, 255, 255,
};
// Four colours, and the two of a monochrome screen.
constexpr std::array<std::uint8_t, 12> kFourColours{0, 0, 0, 85, 255, 255, 255, 85, 255, 255, 255, 255};
constexpr std::array<std::uint8_t, 6> kTwoColours{0, 0, 0, 255, 255, 255};

// Where the run's adapter puts its graphics when asked to detect.
struct Detection {
    Adapter adapter;
    int driver, mode;
};
// Each driver and mode here must also be a row of kModes, or Init would detect the adapter and
// then answer InvalidMode.
constexpr std::array<Detection, 3> kDetections{{
    {Adapter::Vga, graphics_driver::kVga, 2},
    {Adapter::Ega, graphics_driver::kEga, 1},
    {Adapter::Hercules, graphics_driver::kHercules, 0},
}};

}  // namespace

std::span<const GraphicsModeInfo> GraphicsModes() {
    return kModes;
}

std::optional<GraphicsModeInfo> FindGraphicsMode(int driver, int mode) {
    for (const auto& info : kModes)
        if (info.driver == driver && info.mode == mode) return info;
    return std::nullopt;
}

bool Graphics::TerminalOnly() {
    // The lock is held for this one expression only, so the answer is a snapshot.
    return static_cast<DisplayKind>(session_.Lock()->displayKind) == DisplayKind::Terminal;
}

DetectedGraphics Graphics::Detect() {
    auto access = session_.Lock();
    // The display kind is tested before the adapter, so a terminal reports no graphics even when
    // the state names an adapter from the table.
    if (static_cast<DisplayKind>(access->displayKind) == DisplayKind::Terminal)
        return {GraphResult::NotDetected, 0, 0};
    auto adapter = static_cast<Adapter>(access->adapter);
    for (const auto& detection : kDetections)
        if (detection.adapter == adapter) return {GraphResult::Ok, detection.driver, detection.mode};
    return {GraphResult::NotDetected, 0, 0};
}

// A failure leaves the current mode and drawing state untouched, since nothing is stored until the
// pair has been found. When asked to detect, the driver and mode passed in are replaced by the
// detected ones. Detect has released its lock by the time StoreMode takes its own.
GraphResult Graphics::Init(int driver, int mode) {
    if (driver == graphics_driver::kDetect) {
        auto detected = Detect();
        if (detected.result != GraphResult::Ok) return detected.result;
        driver = detected.driver;
        mode = detected.mode;
    }
    auto info = FindGraphicsMode(driver, mode);
    if (!info) return GraphResult::InvalidMode;
    background_ = 0;
    StoreMode(*info);
    return GraphResult::Ok;
}

// Looks the mode up under the driver chosen earlier. Setting the current mode again is not a
// no-op: StoreMode clears the screen and resets the drawing state.
GraphResult Graphics::SetMode(int mode) {
    auto info = FindGraphicsMode(driver_, mode);
    if (!info) return GraphResult::InvalidMode;
    StoreMode(*info);
    return GraphResult::Ok;
}

void Graphics::StoreMode(const GraphicsModeInfo& info) {
    driver_ = info.driver;
    mode_ = info.mode;
    width_ = info.width;
    height_ = info.height;
    maxColor_ = info.maxColor;
    // Has to follow the assignments above, because the viewport is derived from the new size and
    // the colours from the new highest colour.
    ResetState();
    active_ = true;
    auto access = session_.Lock();
    auto& frame = access->graphics;
    frame.width = static_cast<std::int16_t>(width_);
    frame.height = static_cast<std::int16_t>(height_);
    frame.driver = static_cast<std::int16_t>(driver_);
    frame.mode = static_cast<std::int16_t>(mode_);
    frame.pixels.fill(0);
    // The shorter palettes fill only the first 12 or 6 bytes; clearing first keeps colours of an
    // earlier mode from remaining behind them.
    frame.palette.fill(0);
    if (maxColor_ == 15) {
        std::copy(kColours.begin(), kColours.end(), frame.palette.begin());
    } else if (maxColor_ == 3) {
        std::copy(kFourColours.begin(), kFourColours.end(), frame.palette.begin());
    } else {
        std::copy(kTwoColours.begin(), kTwoColours.end(), frame.palette.begin());
    }
    frame.background = 0;
    frame.active = 1;
    // The record of drawn text is emptied along with the pixels, as it would otherwise describe
    // text that is gone.
    access->drawnText.count = 0;
    // The serial is raised after size, pixels and palette are all in place and before the lock is
    // released.
    ++access->screenSerial;
    access.Notify();
    background_ = 0;
}

void Graphics::ResetState() {
    colour_ = maxColor_;
    fillColour_ = maxColor_;
    fill_ = FillPattern::Solid;
    lineStyle_ = LineStyle::Solid;
    linePattern_ = 0xFFFF;
    thickness_ = 1;
    face_ = Face::Ui;
    horizontal_ = HorizontalJustify::Left;
    vertical_ = VerticalJustify::Top;
    // The edges are inclusive, hence the 1 taken off: a mode of 640 by 480 gets 0, 0 to 639, 479.
    viewport_ = {{0, 0, width_ - 1, height_ - 1}, true};
    pen_ = {};
    arc_ = {};
    console_ = {};
}

// Switches the shared flag only; pixels, palette and the object's own active_ stay as they are.
void Graphics::Show(bool shown) {
    auto access = session_.Lock();
    access->graphics.active = shown ? 1 : 0;
    ++access->screenSerial;
    access.Notify();
}

void Graphics::Close() {
    // A second Close does nothing, whereas RestoreTextMode clears the shared flag even when this
    // object is not active.
    if (!active_) return;
    active_ = false;
    Show(false);
}

void Graphics::RestoreTextMode() {
    active_ = false;
    Show(false);
}

void Graphics::SetBkColor(int colour) {
    background_ = colour & 15;
    // In modes with fewer colours the choice is remembered in the object, but the shared palette
    // and background do not change.
    if (maxColor_ != 15) return;
    auto access = session_.Lock();
    auto& frame = access->graphics;
    frame.background = static_cast<std::uint8_t>(background_);
    // Colour 0 is redefined in the palette and no pixel is touched, so everything already drawn in
    // 0 follows. For background 1, entries 3 to 5 of the table, 0, 0, 170, become the first three
    // palette bytes.
    for (int i = 0; i < 3; ++i)
        frame.palette[static_cast<std::size_t>(i)] =
            kColours[static_cast<std::size_t>(background_) * 3 + static_cast<std::size_t>(i)];
    ++access->screenSerial;
    access.Notify();
}

void Graphics::SetColor(int colour) {
    // The mask wraps a colour that is too high instead of refusing it: 14 becomes 2 when the
    // highest colour is 3.
    colour_ = colour & maxColor_;
}

void Graphics::SetFillStyle(FillPattern pattern, int colour) {
    fill_ = pattern;
    fillColour_ = colour & maxColor_;
}

void Graphics::SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness) {
    lineStyle_ = style;
    linePattern_ = pattern;
    // Two widths exist: 3 or more gives 3, and anything less, 2 included, gives 1.
    thickness_ = thickness >= 3 ? 3 : 1;
}

void Graphics::SetTextStyle(Face face) {
    face_ = face;
}

void Graphics::SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
}

void Graphics::SetViewport(Rect rect, bool clip) {
    // The first corner is clamped before the second, whose lower limit it is. A rectangle given
    // with its corners reversed thus shrinks to one column or row: x1 = 50 and x2 = 20 give 50 to
    // 50.
    rect.x1 = std::clamp(rect.x1, 0, width_ - 1);
    rect.x2 = std::clamp(rect.x2, rect.x1, width_ - 1);
    rect.y1 = std::clamp(rect.y1, 0, height_ - 1);
    rect.y2 = std::clamp(rect.y2, rect.y1, height_ - 1);
    viewport_ = {rect, clip};
    // The pen goes back to its initial state because the origin of its coordinates may have moved.
    pen_ = {};
}

void Graphics::ClearViewport() {
    Draw([&](Canvas& canvas) {
        // The viewport's rectangle is already in screen coordinates, which is what FillRow
        // expects; adding the origin again would shift the cleared area.
        const Rect& r = viewport_.rect;
        for (int y = r.y1; y <= r.y2; ++y)
            canvas.FillRow(y, r.x1, r.x2, 0);
    });
    pen_ = {};
}

void Graphics::ClearDevice() {
    {
        // The inner block ends the lock before the pen is reset, as the pen belongs to this object
        // and not to the shared state.
        auto access = session_.Lock();
        access->graphics.pixels.fill(0);
        access->drawnText.count = 0;
        ++access->screenSerial;
        access.Notify();
    }
    pen_ = {};
}

void Graphics::PutPixel(int x, int y, int colour) {
    Draw([&](Canvas& canvas) { canvas.Plot(x, y, colour & maxColor_); });
}

int Graphics::GetPixel(int x, int y) {
    auto access = session_.Lock();
    int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
    // Off the screen the answer is 0, the same as for a pixel of colour 0, where Canvas::Read
    // gives -1. The viewport's clipping plays no part.
    if (ax < 0 || ay < 0 || ax >= width_ || ay >= height_) return 0;
    return access->graphics
        .pixels[static_cast<std::size_t>(ay) * detail::kFrameWidth + static_cast<std::size_t>(ax)];
}

// Counts one byte a pixel plus 4, with both corners included and in either order: 0, 0 to 9, 4
// gives 10 * 5 + 4 = 54.
std::size_t Graphics::ImageSize(int x1, int y1, int x2, int y2) const {
    auto w = static_cast<std::size_t>(std::abs(x2 - x1)) + 1;
    auto h = static_cast<std::size_t>(std::abs(y2 - y1)) + 1;
    return w * h + 4;
}

Image Graphics::GetImage(int x1, int y1, int x2, int y2) {
    int ox = viewport_.rect.x1, oy = viewport_.rect.y1;
    // The corners may come in either order and are cut to the screen, not to the viewport. On a
    // screen 640 wide, screen columns 630 to 650 become 630 to 639, so the image is 10 wide.
    int left = std::max(std::min(x1, x2) + ox, 0), right = std::min(std::max(x1, x2) + ox, width_ - 1);
    int top = std::max(std::min(y1, y2) + oy, 0), bottom = std::min(std::max(y1, y2) + oy, height_ - 1);
    Image image;
    image.x = left;
    image.y = top;
    // An area wholly off the screen returns here without pixels; the sizes computed below would be
    // zero or negative.
    if (right < left || bottom < top) return image;
    image.width = right - left + 1;
    image.height = bottom - top + 1;
    image.pixels.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height));
    auto access = session_.Lock();
    const auto& pixels = access->graphics.pixels;
    for (int y = 0; y < image.height; ++y) {
        // Source rows are kFrameWidth apart, while the image packs its rows at its own width.
        const auto from = pixels.begin() + static_cast<std::ptrdiff_t>(top + y) * detail::kFrameWidth + left;
        std::copy(from, from + image.width,
                  image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * image.width);
    }
    return image;
}

void Graphics::PutImage(const Image& image) {
    // The image remembers screen coordinates. Taking off the viewport's corner cancels the
    // addition in the other PutImage, so the image returns to where it was taken from even if the
    // viewport has changed since.
    PutImage(image.x - viewport_.rect.x1, image.y - viewport_.rect.y1, image);
}

void Graphics::PutImage(int x, int y, const Image& image) {
    Draw([&](Canvas& canvas) {
        int ax = viewport_.rect.x1 + x, ay = viewport_.rect.y1 + y;
        for (int row = 0; row < image.height; ++row) {
            for (int column = 0; column < image.width; ++column) {
                // The pixels must hold width times height bytes, row by row, as GetImage builds
                // them; the index is not checked.
                auto pixel =
                    image.pixels[static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) +
                                 static_cast<std::size_t>(column)];
                // Drawn in screen coordinates, so an image may run past the viewport even when
                // clipping is on; only the screen's edges cut it. Pixels of colour 0 overwrite
                // what is there like any other.
                canvas.PlotScreen(ax + column, ay + row, pixel);
            }
        }
    });
}

}  // namespace orvex::platform
