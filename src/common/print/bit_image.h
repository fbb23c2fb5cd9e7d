// Graphics bit images for dot-matrix printers: bands of 8 pixel rows, each band a graphics command,
// the width in columns (low byte, high byte) and one byte a column with the band's top row in the high
// bit. The screen print and the documenter's page dumps differ only in the command, what counts as
// ink, the band bounds and whether a byte 1Ah is avoided; those are the parameters here.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace orvex::common {

struct BitImageBands {
    std::string_view command;     // sent before each band
    int firstRow = 0;             // the first band's top row
    int bandsStartBelow = 0;      // a band starts every 8 rows from firstRow while below this row
    int lastRow = 0;              // the last row read; the final band may hold fewer rows
    int width = 0;                // columns 0 .. width - 1
    std::string_view bandEnd;     // sent after each band
    bool avoidEndOfText = false;  // a column byte 1Ah goes out as 18h
};

// The column byte that stands for `bits`: 1Ah, which a printer path may take for the end of a text,
// becomes 18h (one dot fewer) when `avoidEndOfText` is set.
[[nodiscard]] constexpr char PrinterByte(unsigned bits, bool avoidEndOfText) {
    return static_cast<char>(avoidEndOfText && bits == 0x1A ? 0x18 : bits);
}

// Appends the bands to `out`. `ink(x, row)` is asked for columns from 0 and the image's own rows;
// `stop`, when given, is asked after each column byte and ends the image at once. False when stopped.
[[nodiscard]] bool AppendBitImage(std::string& out, const BitImageBands& bands,
                                  const std::function<bool(int x, int row)>& ink,
                                  const std::function<bool()>& stop = {});

}  // namespace orvex::common
