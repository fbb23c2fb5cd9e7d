#include "simulator/screens/screen_print.h"

#include <algorithm>

namespace orvex::simulator {
namespace {

constexpr char kEsc = '\x1B';
// 24/216 inch between lines: the bands of 8 dots meet without a gap.
constexpr char kLineSpacing[] = {kEsc, '3', 24};
constexpr int kBandRows = 8;
constexpr int kFirstRow = 10;

}  // namespace

std::optional<std::string> PrintCommand(int mode) {
    constexpr char kLetters[] = {'K', 'L', 'Y', 'Z'};
    if (mode >= -4 && mode <= -1) return std::string{kEsc, kLetters[-mode - 1]};
    if (mode >= 0 && mode <= 7) return std::string{kEsc, '*', static_cast<char>(mode)};
    return std::nullopt;
}

std::string ScreenPrintBytes(int mode, const ScreenPrintSource& source) {
    const auto command = PrintCommand(mode);
    if (!command) return {};
    std::string out(std::begin(kLineSpacing), std::end(kLineSpacing));
    const platform::Rect& area = source.area;
    const int width = area.x2 - area.x1 + 1;
    const int lastRow = area.y2 - area.y1;
    for (int band = kFirstRow; band <= lastRow; band += kBandRows) {
        out += *command;
        out += static_cast<char>(width & 0xFF);
        out += static_cast<char>((width >> 8) & 0xFF);
        const int rows = std::min(kBandRows, lastRow - band + 1);
        for (int x = 0; x < width; ++x) {
            unsigned byte = 0;
            for (int r = 0; r < rows; ++r)
                if (source.isInk(area.x1 + x, area.y1 + band + r)) byte |= 0x80u >> r;
            out += static_cast<char>(byte);
            if (source.stopRequested && source.stopRequested()) return out;
        }
        out += "\r\n";
    }
    out += "\r\n\r\n";
    return out;
}

}  // namespace orvex::simulator
