// Screen geometry of the architecture pages; see layout.h.
#include "documenter/screens/layout.h"

#include <algorithm>
#include <span>

namespace orvex::documenter {
namespace {

using platform::Rect;

// One row a device group: the package's pin column and the cell grid, in 640 x 350 layout units
// relative to the page centre.
struct PackageGeometry {
    int group;
    int pinTop;     // y of pin 1's box
    int pinPitch;   // from one pin to the next down a side
    int pinHeight;  // height of a pin box
    int cellColumns, cellRows;
    int cellLeft, cellTop;  // first cell box
    int cellPitchX, cellPitchY;
    int cellWidth, cellHeight;
    int globalCount;  // global cells above the grid
    int globalLeft, globalPitch, globalTop;
};

constexpr std::array<PackageGeometry, 6> kGeometry{{
    {1, -159, 25, 18, 4, 5, -90, -105, 52, 40, 25, 25, 2, -75, 100, -140},
    {2, -150, 28, 20, 1, 8, 60, -150, 0, 28, 50, 20, 2, -90, 100, -150},
    {3, -155, 25, 18, 1, 10, 60, -130, 0, 25, 50, 18, 2, -90, 100, -155},
    {4, -160, 15, 12, 4, 6, -90, -100, 52, 36, 25, 22, 3, -100, 75, -137},
    {5, -155, 21, 15, 4, 3, -90, -92, 52, 50, 25, 30, 2, -75, 100, -137},
    {6, -155, 25, 18, 1, 8, 60, -105, 0, 25, 50, 18, 2, -90, 100, -155},
}};

constexpr std::array<LayoutRanges, 6> kRanges{{
    {24, 12, 20, 2, 11, 14, 23},
    {20, 10, 8, 12, 12, 12, 19},
    {24, 12, 10, 14, 14, 14, 23},
    {40, 20, 24, 5, 16, 25, 36},
    {28, 21, 12, 15, 20, 22, 27},
    {24, 12, 8, 15, 15, 15, 22},
}};

const PackageGeometry& GeometryOf(int group) {
    return kGeometry[static_cast<std::size_t>(std::clamp(group, 1, 6) - 1)];
}

bool IsSupply(const DeviceSetup& device, int pin) {
    return pin == device.gndPin || pin == device.vccPin;
}

void PlacePins(const DeviceSetup& device, const PackageGeometry& g, ArchLayout& a) {
    const int half = device.pinCount / 2;
    const std::span<const std::uint8_t> inputCells = InputCellPins(device.group);
    for (int pin = 1; pin <= device.pinCount; ++pin) {
        const bool left = pin <= half;
        const int row = left ? pin - 1 : device.pinCount - pin;
        const bool wide = std::find(inputCells.begin(), inputCells.end(), pin) != inputCells.end();
        // Input-cell pins get a wider and a slightly taller box, still clear of their neighbours.
        const int grow = wide ? 4 : 0, taller = wide ? 2 : 0;
        const int y1 = a.cy + a.ScaleY(g.pinTop) + a.ScaleY(g.pinPitch * row) - a.ScaleY(taller / 2);
        const int y2 = y1 + a.ScaleY(g.pinHeight + taller);
        const int x1 = left ? a.cx - a.ScaleX(155 + grow) : a.cx + a.ScaleX(135);
        const int x2 = left ? a.cx - a.ScaleX(135) : a.cx + a.ScaleX(155 + grow);
        a.pinShape[static_cast<std::size_t>(pin)] = {x1, y1, x2, y2};
        a.leftSide[static_cast<std::size_t>(pin)] = left;
        if (!IsSupply(device, pin)) a.pinBox[static_cast<std::size_t>(pin)] = {x1, y1, x2, y2};
    }
    // VX5312 draws no box for its supply pins.
    if (device.group == 1) a.pinShape[12] = a.pinShape[24] = {};
}

void PlaceCells(const DeviceSetup& device, const PackageGeometry& g, ArchLayout& a) {
    if (device.IsVx()) {
        const int perColumn = g.cellRows;
        for (int cell = 1; cell <= a.ranges.cellCount; ++cell) {
            const int i = (cell - 1) / perColumn, j = (cell - 1) % perColumn;
            const int x1 = a.cx + a.ScaleX(g.cellPitchX * i) + a.ScaleX(g.cellLeft);
            const int y1 = a.cy + a.ScaleY(g.cellPitchY * j) + a.ScaleY(g.cellTop);
            a.cellBox[static_cast<std::size_t>(CellBoxIndex(device, cell))] = {
                x1, y1, x1 + a.ScaleX(g.cellWidth), y1 + a.ScaleY(g.cellHeight)};
        }
    } else {
        // TERV I/O cells stand in a column beside the right-side pins, each at its pin's height.
        for (int pin = a.ranges.firstIoc; pin <= a.ranges.lastIoc; ++pin) {
            if (pin == device.gndPin) continue;
            const Rect& p = a.pinShape[static_cast<std::size_t>(pin)];
            const int x1 = a.cx + a.ScaleX(g.cellLeft);
            a.cellBox[static_cast<std::size_t>(pin)] = {x1, p.y1, x1 + a.ScaleX(g.cellWidth), p.y2};
        }
    }
    // Global cells: entries 1 and 13 on VX5312 and the TERV devices, 25.. on VX5420 and VX5416. The
    // TERV26W12BL+ has a third node, the product-term clock, so its three boxes stand closer.
    const bool threeNodes = device.deviceNumber == 9;
    const int count = threeNodes ? 3 : g.globalCount;
    const int left = threeNodes ? -95 : g.globalLeft, pitch = threeNodes ? 75 : g.globalPitch;
    const int width = device.IsVx() ? 50 : threeNodes ? 70 : 80;
    for (int i = 0; i < count; ++i) {
        const int x1 = a.cx + a.ScaleX(pitch * i) + a.ScaleX(left);
        const int y1 = a.cy + a.ScaleY(g.globalTop);
        const Rect box{x1, y1, x1 + a.ScaleX(width), y1 + a.ScaleY(15)};
        // The TERV node boxes use the high entries too: their I/O cells are indexed by pin, and pin 13
        // is an I/O cell of the TERV14MX6.
        const bool vx5312 = device.group == 1;
        const int index = vx5312 ? (i == 0 ? 1 : 13) : 25 + i;
        a.cellBox[static_cast<std::size_t>(index)] = box;
    }
}

}  // namespace

LayoutRanges RangesFor(const DeviceSetup& device) {
    return kRanges[static_cast<std::size_t>(std::clamp(device.group, 1, 6) - 1)];
}

int PageCentreY(int maxY) {
    return maxY / 2 + (maxY >= 400 ? 18 : 12);
}

int DefaultLccToPin(const DeviceSetup& device, int cell) {
    if (device.group != 1) return cell;
    if (cell >= 1 && cell <= 10) return cell + 1;
    if (cell >= 11 && cell <= 20) return cell + 3;
    return 0;
}

int DefaultPinToLcc(const DeviceSetup& device, int pin) {
    if (device.group != 1) return pin;
    if (pin >= 2 && pin <= 11) return pin - 1;
    if (pin >= 14 && pin <= 23) return pin - 3;
    return 0;
}

int CellBoxIndex(const DeviceSetup& device, int cell) {
    return device.group == 1 ? DefaultLccToPin(device, cell) : cell;
}

ArchLayout ComputeLayout(const DeviceSetup& device, int maxX, int maxY) {
    ArchLayout a;
    a.group = device.group;
    a.ranges = RangesFor(device);
    a.scale = common::ScreenScale::For(maxX, maxY);
    a.maxX = maxX;
    a.maxY = maxY;
    a.cx = maxX / 2;
    a.cy = PageCentreY(maxY);
    const PackageGeometry& g = GeometryOf(device.group);
    PlacePins(device, g, a);
    PlaceCells(device, g, a);
    a.packageView = true;
    return a;
}

}  // namespace orvex::documenter
