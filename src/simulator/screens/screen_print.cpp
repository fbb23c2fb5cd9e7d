// The graphics screen as a dot-matrix bit image; see screen_print.h.
#include "simulator/screens/screen_print.h"

#include "common/print/bit_image.h"

namespace orvex::simulator {
namespace {

constexpr char kEsc = '\x1B';
// 24/216 inch between lines: the bands of 8 dots meet without a gap.
constexpr char kLineSpacing[] = {kEsc, '3', 24};
// Counted from the top of the viewport, so rows 0 to 9 are left out of the print.
constexpr int kFirstRow = 10;

}  // namespace

std::optional<std::string> PrintCommand(int mode) {
    constexpr char kLetters[] = {'K', 'L', 'Y', 'Z'};
    // Mode -1 picks index 0, the letter K, and mode -4 picks index 3, the letter Z.
    if (mode >= -4 && mode <= -1) return std::string{kEsc, kLetters[-mode - 1]};
    // The list of chars fixes the length at three, so mode 0 keeps its zero byte in the string.
    if (mode >= 0 && mode <= 7) return std::string{kEsc, '*', static_cast<char>(mode)};
    return std::nullopt;
}

std::string ScreenPrintBytes(int mode, const ScreenPrintSource& source) {
    const auto command = PrintCommand(mode);
    if (!command) return {};
    // The array has no terminating zero, so it must be copied by its bounds.
    std::string out(std::begin(kLineSpacing), std::end(kLineSpacing));
    const platform::Rect& area = source.area;
    // Rows and columns are relative to the area, whose edges are inclusive: y1 = 20 and y2 = 119
    // give lastRow 99.
    const int lastRow = area.y2 - area.y1;
    const common::BitImageBands bands{.command = *command,
                                      .firstRow = kFirstRow,
                                      .bandsStartBelow = lastRow + 1,
                                      .lastRow = lastRow,
                                      .width = area.x2 - area.x1 + 1,
                                      .bandEnd = "\r\n"};
    const auto ink = [&](int x, int row) { return source.isInk(area.x1 + x, area.y1 + row); };
    // A stop returns the bytes gathered so far, without the closing blank lines.
    if (!common::AppendBitImage(out, bands, ink, source.stopRequested)) return out;
    out += "\r\n\r\n";
    return out;
}

}  // namespace orvex::simulator
