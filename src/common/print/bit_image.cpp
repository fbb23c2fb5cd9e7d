// Dot-matrix bit image bands; see bit_image.h.
#include "common/print/bit_image.h"

namespace orvex::common {

// Appends each band column by column, packing up to 8 `ink` answers into one byte. A stop leaves
// `out` ending in a partial band, without its `bandEnd`.
bool AppendBitImage(std::string& out, const BitImageBands& bands,
                    const std::function<bool(int x, int row)>& ink, const std::function<bool()>& stop) {
    constexpr int kBandRows = 8;
    for (int first = bands.firstRow; first < bands.bandsStartBelow; first += kBandRows) {
        out += bands.command;
        out += static_cast<char>(bands.width & 0xFF);
        out += static_cast<char>((bands.width >> 8) & 0xFF);
        for (int x = 0; x < bands.width; ++x) {
            unsigned bits = 0;
            // With firstRow 0 and lastRow 19, the band at 16 reads rows 16 to 19 and its low four
            // bits stay 0.
            for (int j = 0; j < kBandRows && first + j <= bands.lastRow; ++j)
                if (ink(x, first + j)) bits |= 0x80u >> j;
            out += PrinterByte(bits, bands.avoidEndOfText);
            if (stop && stop()) return false;
        }
        out += bands.bandEnd;
    }
    return true;
}

}  // namespace orvex::common
