// What a printed page is made of: the screen's ink, the part of it that a dump reads, the title block,
// and the equations that follow a cell page. The engine sees the screen only through this.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace orvex::documenter {

enum class PageKind : std::uint8_t {
    kPinBlock = 0,
    kCellWithEquations = 1,
    kCell = 2,
    kGlobalWithEquations = 3,
    kGlobal = 4,
    kWaveform = 5,
    kTextFile = 6,
};

// The screen as the dump reads it: ink(x, y) is true where a pixel is not paper.
struct PageImage {
    int maxX = 639;
    int maxY = 349;
    std::function<bool(int x, int y)> ink;
};

// Rows first to last (the last one not dumped by the PostScript image) and the width in pixels.
struct DumpRegion {
    int firstRow = 10;
    int lastRow = 0;
    int width = 0;
};

// Rows 10 to MaxY - 10 with the whole width: the region of every page but the Global Cell page.
DumpRegion FullScreenRegion(const PageImage& image);

// The texts the title block prints, upper-cased as the reader stored them.
struct TitleBlock {
    std::string title;
    std::string designer;
    std::string date;
    std::string deviceName;
};

// One equation of a cell page: its label (may be empty) and its text lines; no lines at all means the
// equation was not found, and then only the label is printed.
struct EquationItem {
    std::string label;
    std::optional<std::vector<std::string>> lines;
    bool newlineBefore = false;  // an empty line before the label (between global cells A and B)
    bool heading = false;        // a label of its own in the header font ("Global Cell A")
};

// Eight times the whole bytes that hold n samples plus one: 640 gives 648, 639 gives 640.
constexpr int ImageSamples(int n) {
    return 8 * (n / 8 + 1);
}

}  // namespace orvex::documenter
