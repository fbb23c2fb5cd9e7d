// Lines, rectangles, bars, arcs, discs, polygons and flood fills.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/graphics/canvas.h"
#include "platform/graphics/graphics.h"

namespace orvex::platform {
namespace {

// The mask is read from bit 15 down, so 0xF8F8 draws five pixels and skips three. A value outside
// the enumerators draws solid.
std::uint16_t StylePattern(LineStyle style, std::uint16_t user) {
    switch (style) {
        case LineStyle::Solid:
            return 0xFFFF;
        case LineStyle::Dotted:
            return 0xCCCC;
        case LineStyle::Centre:
            return 0xFC78;
        case LineStyle::Dashed:
            return 0xF8F8;
        case LineStyle::User:
            return user;
    }
    return 0xFFFF;
}

// % keeps the sign of its left side, so -90 stays -90 and becomes 270 here; 360 becomes 0.
int NormalisedAngle(int angle) {
    angle %= 360;
    return angle < 0 ? angle + 360 : angle;
}

// An arc whose start lies past its end runs through three o'clock: 300 to 60 takes in 330 and 10
// but not 180. `full` has to be passed in, because 0 to 360 arrives here as 0 to 0.
bool AngleWithin(double angle, int start, int end, bool full) {
    if (full) return true;
    if (start <= end) return angle >= start && angle <= end;
    return angle >= start || angle <= end;
}

}  // namespace

// Bresenham's line, with x1, y1 as the moving point. The pattern starts afresh at the first point
// given, so swapping the ends can change how a broken line looks. From (0,0) to (4,2) it plots
// (0,0), (1,1), (2,1), (3,2), (4,2).
void Graphics::DrawLine(Canvas& canvas, int x1, int y1, int x2, int y2) {
    std::uint16_t pattern = StylePattern(lineStyle_, linePattern_);
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    bool xMajor = dx >= -dy;
    int error = dx + dy;
    for (int step = 0;; ++step) {
        if ((pattern >> (15 - step % 16)) & 1) {
            // Thickness 3 grows across the line's direction: a mostly level line gets a pixel
            // above and below, a steep one left and right. Any other thickness draws one pixel.
            if (thickness_ == 3) {
                for (int d = -1; d <= 1; ++d)
                    canvas.Plot(xMajor ? x1 : x1 + d, xMajor ? y1 + d : y1, colour_);
            } else {
                canvas.Plot(x1, y1, colour_);
            }
        }
        // Tested after plotting, so the end point is included and a line of no length still
        // reaches its one point.
        if (x1 == x2 && y1 == y2) break;
        int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void Graphics::MoveTo(int x, int y) {
    pen_ = {x, y};
}

void Graphics::MoveRel(int dx, int dy) {
    pen_ = {pen_.x + dx, pen_.y + dy};
}

void Graphics::Line(int x1, int y1, int x2, int y2) {
    Draw([&](Canvas& canvas) { DrawLine(canvas, x1, y1, x2, y2); });
}

void Graphics::LineTo(int x, int y) {
    Line(pen_.x, pen_.y, x, y);
    pen_ = {x, y};
}

void Graphics::LineRel(int dx, int dy) {
    LineTo(pen_.x + dx, pen_.y + dy);
}

void Graphics::Rectangle(int x1, int y1, int x2, int y2) {
    Draw([&](Canvas& canvas) {
        DrawLine(canvas, x1, y1, x2, y1);
        DrawLine(canvas, x2, y1, x2, y2);
        DrawLine(canvas, x2, y2, x1, y2);
        DrawLine(canvas, x1, y2, x1, y1);
    });
}

void Graphics::Bar(int x1, int y1, int x2, int y2) {
    Draw([&](Canvas& canvas) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            canvas.PatternSpan(y, x1, x2, fill_, fillColour_);
    });
}

void Graphics::DrawCircle(Canvas& canvas, int x, int y, int radius, int startAngle, int endAngle) {
    // Measured before the angles are brought into 0 to 359, where a full turn would shrink to
    // nothing.
    bool full = endAngle - startAngle >= 360;
    int start = NormalisedAngle(startAngle), end = NormalisedAngle(endAngle);
    auto plot = [&](int dx, int dy) {
        // Screen y grows downwards, so dy is negated to make angles run counter-clockwise: dx 0,
        // dy -5 gives 90.
        double angle = std::atan2(-static_cast<double>(dy), static_cast<double>(dx)) * 180 / std::numbers::pi;
        if (angle < 0) angle += 360;
        if (AngleWithin(angle, start, end, full)) canvas.Plot(x + dx, y + dy, colour_);
    };
    // Midpoint circle: one octant, mirrored eight ways.
    int dx = radius, dy = 0, error = 1 - radius;
    // For radius 3 the octant is (3,0), (3,1), (2,2). A negative radius draws nothing.
    while (dx >= dy) {
        for (auto [px, py] : {std::pair{dx, dy},
                              {dy, dx},
                              {-dy, dx},
                              {-dx, dy},
                              {-dx, -dy},
                              {-dy, -dx},
                              {dy, -dx},
                              {dx, -dy}})
            plot(px, py);
        ++dy;
        if (error < 0) {
            error += 2 * dy + 1;
        } else {
            --dx;
            error += 2 * (dy - dx) + 1;
        }
    }
}

void Graphics::Arc(int x, int y, int startAngle, int endAngle, int radius) {
    Draw([&](Canvas& canvas) { DrawCircle(canvas, x, y, radius, startAngle, endAngle); });
    // The ends come from the angles as given, not from the pixels plotted: radius 50 round
    // (100,100) puts 90 degrees at (100,50).
    auto point = [&](int angle, int& px, int& py) {
        double radians = angle * std::numbers::pi / 180;
        px = x + static_cast<int>(std::lround(radius * std::cos(radians)));
        py = y - static_cast<int>(std::lround(radius * std::sin(radians)));
    };
    arc_.x = x;
    arc_.y = y;
    point(startAngle, arc_.xStart, arc_.yStart);
    point(endAngle, arc_.xEnd, arc_.yEnd);
}

void Graphics::FillCircle(int x, int y, int radius) {
    Draw([&](Canvas& canvas) {
        for (int dy = -radius; dy <= radius; ++dy) {
            // The extra radius under the root widens the rows to meet the outline and keeps the
            // root real. For radius 3 the halves are 3 at the middle row, then 3, 2 and 1.
            int half = static_cast<int>(std::sqrt(static_cast<double>(radius * radius + radius - dy * dy)));
            canvas.PatternSpan(y + dy, x - half, x + half, fill_, fillColour_);
        }
        DrawCircle(canvas, x, y, radius, 0, 360);
    });
}

// The figure stays open unless the caller repeats the first point at the end. Fewer than two
// points draw nothing.
void Graphics::DrawPoly(std::span<const Point> points) {
    Draw([&](Canvas& canvas) {
        for (std::size_t i = 1; i < points.size(); ++i)
            DrawLine(canvas, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    });
}

void Graphics::FillPoly(std::span<const Point> points) {
    if (points.size() < 3) return;
    Draw([&](Canvas& canvas) {
        auto [low, high] = std::minmax_element(points.begin(), points.end(),
                                               [](const Point& a, const Point& b) { return a.y < b.y; });
        std::vector<double> crossings;
        for (int y = low->y; y <= high->y; ++y) {
            crossings.clear();
            // Rows are sampled at their centre, so a corner, having a whole y, never lies on the
            // sampling line.
            double centre = y + 0.5;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Point& a = points[i];
                const Point& b = points[(i + 1) % points.size()];
                // Skips edges that don't cross this row, level ones among them, so b.y - a.y below
                // is never zero.
                if ((a.y <= centre) == (b.y <= centre)) continue;
                crossings.push_back(a.x + (centre - a.y) * (b.x - a.x) / (b.y - a.y));
            }
            std::sort(crossings.begin(), crossings.end());
            // Crossings pair up even-odd, so a part the outline goes round twice stays unfilled.
            for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
                // Keeps the pixels whose centres lie between the crossings: 0 and 4 give pixels 0
                // to 3. The outline drawn afterwards covers column 4.
                int from = static_cast<int>(std::ceil(crossings[i] - 0.5));
                int to = static_cast<int>(std::floor(crossings[i + 1] - 0.5));
                if (from <= to) canvas.PatternSpan(y, from, to, fill_, fillColour_);
            }
        }
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Point& a = points[i];
            const Point& b = points[(i + 1) % points.size()];
            DrawLine(canvas, a.x, a.y, b.x, b.y);
        }
    });
}

void Graphics::FloodFill(int x, int y, int border) {
    border &= maxColor_;
    Draw([&](Canvas& canvas) {
        if (!canvas.PlotsAt(x, y) || canvas.Read(x, y) == border) return;
        int width = canvas.Width();
        std::vector<bool> seen(static_cast<std::size_t>(width) * static_cast<std::size_t>(canvas.Height()));
        auto index = [&](int px, int py) {
            return static_cast<std::size_t>(canvas.ScreenY(py)) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(canvas.ScreenX(px));
        };
        auto open = [&](int px, int py) {
            // The order matters: PlotsAt must pass before the point is turned into an index.
            return canvas.PlotsAt(px, py) && !seen[index(px, py)] && canvas.Read(px, py) != border;
        };
        // Spans are found first and painted afterwards, so that the pattern's own colours never
        // read as a border.
        std::vector<Point> stack{{x, y}};
        std::vector<std::pair<Point, int>> spans;
        while (!stack.empty()) {
            Point p = stack.back();
            stack.pop_back();
            // The same pixel can be pushed from several neighbours; repeats are dropped here.
            if (!open(p.x, p.y)) continue;
            int left = p.x, right = p.x;
            while (open(left - 1, p.y))
                --left;
            while (open(right + 1, p.y))
                ++right;
            for (int px = left; px <= right; ++px) {
                seen[index(px, p.y)] = true;
                // Only the pixels straight above and below are tried, not diagonals, so a border
                // joined corner to corner still holds the fill.
                if (open(px, p.y - 1)) stack.push_back({px, p.y - 1});
                if (open(px, p.y + 1)) stack.push_back({px, p.y + 1});
            }
            spans.push_back({{left, p.y}, right});
        }
        for (const auto& [start, right] : spans)
            canvas.PatternSpan(start.y, start.x, right, fill_, fillColour_);
    });
}

}  // namespace orvex::platform
