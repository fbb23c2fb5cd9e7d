// Where the pin-block screen and the cell pages put each package pin, logic-control cell and global
// cell, computed from a 640 x 350 layout for the screen in use. The drawings, the marks on them and the
// hit tests of the cell selection all read these tables, so that a click lands on what was drawn.
#pragma once

#include <array>

#include "common/screen/scale.h"
#include "documenter/design/device_setup.h"
#include "platform/graphics/graphics.h"

namespace orvex::documenter {

// The pin and cell ranges of a device.
struct LayoutRanges {
    int pinCount = 24;
    int gndPin = 12;
    int cellCount = 20;
    int firstIoc = 2;
    int lastLeftIoc = 11;
    int firstRightIoc = 14;
    int lastIoc = 23;
};

LayoutRanges RangesFor(const DeviceSetup& device);

struct ArchLayout {
    int group = 1;
    LayoutRanges ranges;
    common::ScreenScale scale;
    int cx = 0, cy = 0;
    int maxX = 639, maxY = 349;
    // Boxes of package pins 1..40 (DIP numbering); a zero box is no pin to click (supply pins).
    std::array<platform::Rect, 41> pinBox{};
    // Where every pin is drawn, supply pins included.
    std::array<platform::Rect, 41> pinShape{};
    // Cells 1..24 (VX5312 by default pin, TERV I/O cells by pin), entries 1 and 13 the global cells of
    // VX5312, 25..27 the global cells of VX5420 and VX5416 and the nodes of the TERV devices.
    std::array<platform::Rect, 28> cellBox{};
    // The column of package pins a pin belongs to: true on the left.
    std::array<bool, 41> leftSide{};
    bool packageView = true;

    bool HasBox(const platform::Rect& r) const { return r.x2 > r.x1; }
    // Offsets left of or above the centre scale as their size does.
    int ScaleX(int v) const { return v < 0 ? -scale.ScaleX(-v) : scale.ScaleX(v); }
    int ScaleY(int v) const { return v < 0 ? -scale.ScaleY(-v) : scale.ScaleY(v); }
};

// The centre of the architecture pages: MaxX div 2, MaxY div 2 + 12 (+ 18 from 400 rows on).
int PageCentreY(int maxY);

ArchLayout ComputeLayout(const DeviceSetup& device, int maxX, int maxY);

// The VX5312 cell of a default pin and back (other devices: the argument).
int DefaultLccToPin(const DeviceSetup& device, int cell);
int DefaultPinToLcc(const DeviceSetup& device, int pin);

// Index of a cell's box: the default pin on VX5312, the cell number elsewhere.
int CellBoxIndex(const DeviceSetup& device, int cell);

inline bool Inside(const platform::Rect& r, int x, int y) {
    return r.x2 > r.x1 && x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2;
}

}  // namespace orvex::documenter
