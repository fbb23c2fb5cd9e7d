// The graphics adapter as the graphical programs draw on it: an indexed frame buffer of 16 colours in
// the adapter's modes, with one viewport, copy-mode lines, bars, arcs, polygons, fills, images and
// text in three faces of our own. It draws into the run's shared frame buffer, which the display shows
// and a script's `shot` saves; text it draws is recorded so that scripts find it as on a text screen.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/session.h"
#include "platform/graphics/font.h"

namespace orvex::platform {

// Driver numbers as the settings files and the launcher's block carry them.
namespace graphics_driver {
inline constexpr int kDetect = 0;
inline constexpr int kEga = 3;
inline constexpr int kEga64 = 4;
inline constexpr int kHercules = 7;
inline constexpr int kVga = 9;
}  // namespace graphics_driver

// Results of starting and of mode switches.
enum class GraphResult : int { Ok = 0, NoInitGraph = -1, NotDetected = -2, InvalidMode = -10, Error = -11 };

struct GraphicsModeInfo {
    int driver, mode, width, height, maxColor;
};

// Every mode the programs can ask for.
std::span<const GraphicsModeInfo> GraphicsModes();
std::optional<GraphicsModeInfo> FindGraphicsMode(int driver, int mode);

struct DetectedGraphics {
    GraphResult result = GraphResult::Ok;
    int driver = 0, mode = 0;
};

enum class LineStyle : int { Solid = 0, Dotted = 1, Centre = 2, Dashed = 3, User = 4 };
enum class FillPattern : int { Empty = 0, Solid = 1, Hatch = 7, SparseDots = 11 };
enum class HorizontalJustify : int { Left = 0, Centre = 1, Right = 2 };
enum class VerticalJustify : int { Bottom = 0, Centre = 1, Top = 2 };

struct Point {
    int x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // inclusive corners
    bool operator==(const Rect&) const = default;
};

struct ArcCoords {
    int x = 0, y = 0, xStart = 0, yStart = 0, xEnd = 0, yEnd = 0;
};

// A piece of the screen: where it was taken (clipped to the screen) and its pixels.
struct Image {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    bool operator==(const Image&) const = default;
};

struct ViewportSettings {
    Rect rect;
    bool clip = true;
};

class Graphics {
  public:
    explicit Graphics(Session& session) : session_(session) {}

    // What the adapter is: the run's adapter, unless the run has only a terminal.
    DetectedGraphics Detect();
    // True when the run shows only a terminal, which cannot show graphics.
    bool TerminalOnly();
    // Starts graphics; driver 0 detects. Clears the screen, full viewport, default styles.
    [[nodiscard]] GraphResult Init(int driver, int mode);
    // Back to the text screen; the frame buffer is no longer shown.
    void Close();
    // Switches mode on the same driver and clears; after a text-mode interlude it shows graphics again.
    [[nodiscard]] GraphResult SetMode(int mode);
    // To the text screen for a while (the mode is kept for SetMode).
    void RestoreTextMode();
    bool Active() const { return active_; }
    int Driver() const { return driver_; }
    int Mode() const { return mode_; }
    int MaxX() const { return width_ - 1; }
    int MaxY() const { return height_ - 1; }
    int MaxColor() const { return maxColor_; }
    // Pixels are square on every mode shown here.
    void AspectRatio(int& xAspect, int& yAspect) const { xAspect = yAspect = 10000; }

    // Recolours index 0, the paper; GetPixel still reads 0 there.
    void SetBkColor(int colour);
    int BkColor() const { return background_; }
    void SetColor(int colour);
    int Color() const { return colour_; }
    void SetFillStyle(FillPattern pattern, int colour);
    void SetLineStyle(LineStyle style, std::uint16_t pattern, int thickness);
    void SetTextStyle(Face face);
    Face TextFace() const { return face_; }
    void SetTextJustify(HorizontalJustify horizontal, VerticalJustify vertical);

    // Coordinates below are relative to the viewport; with clipping nothing is drawn outside it.
    void SetViewport(Rect rect, bool clip);
    ViewportSettings Viewport() const { return viewport_; }
    void ClearViewport();
    void ClearDevice();

    void PutPixel(int x, int y, int colour);
    int GetPixel(int x, int y);
    void MoveTo(int x, int y);
    void MoveRel(int dx, int dy);
    int GetX() const { return pen_.x; }
    int GetY() const { return pen_.y; }
    void Line(int x1, int y1, int x2, int y2);
    void LineTo(int x, int y);
    void LineRel(int dx, int dy);
    void Rectangle(int x1, int y1, int x2, int y2);
    void Bar(int x1, int y1, int x2, int y2);
    // Angles in degrees, counter-clockwise from three o'clock.
    void Arc(int x, int y, int startAngle, int endAngle, int radius);
    ArcCoords LastArc() const { return arc_; }
    // A disc in the fill style, outlined in the drawing colour.
    void FillCircle(int x, int y, int radius);
    void DrawPoly(std::span<const Point> points);
    void FillPoly(std::span<const Point> points);
    // Fills outward from the point up to pixels of the border colour.
    void FloodFill(int x, int y, int border);

    std::size_t ImageSize(int x1, int y1, int x2, int y2) const;
    Image GetImage(int x1, int y1, int x2, int y2);
    // Puts the image back where it was taken.
    void PutImage(const Image& image);
    void PutImage(int x, int y, const Image& image);

    // Text is transparent: only its ink is drawn.
    void OutTextXY(int x, int y, std::string_view text);
    // At the pen; with left justification the pen moves on by the text's width.
    void OutText(std::string_view text);
    // Console output while graphics are shown: the PC's teletype in 8 x 8 cells, each character on
    // paper in the brightest colour, wrapping at the right edge and scrolling at the foot.
    void ConsoleWrite(std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;

  private:
    class Canvas;
    template <typename Paint>
    void Draw(const Paint& paint);
    void DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2);
    void DrawCircle(Canvas& canvas, int x, int y, int radius, int startAngle, int endAngle);
    void ResetState();
    void Show(bool shown);
    void StoreMode(const GraphicsModeInfo& info);

    Session& session_;
    bool active_ = false;
    int driver_ = 0, mode_ = 0, width_ = 640, height_ = 480, maxColor_ = 15;
    int background_ = 0, colour_ = 15, fillColour_ = 15;
    FillPattern fill_ = FillPattern::Solid;
    LineStyle lineStyle_ = LineStyle::Solid;
    std::uint16_t linePattern_ = 0xFFFF;
    int thickness_ = 1;
    Face face_ = Face::Ui;
    HorizontalJustify horizontal_ = HorizontalJustify::Left;
    VerticalJustify vertical_ = VerticalJustify::Top;
    ViewportSettings viewport_{{0, 0, 639, 479}, true};
    Point pen_;
    ArcCoords arc_;
    Point console_;  // the teletype's cell
};

}  // namespace orvex::platform
