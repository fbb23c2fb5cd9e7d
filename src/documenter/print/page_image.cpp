// The region of a full-screen page dump.
#include "documenter/print/page_image.h"

namespace orvex::documenter {

DumpRegion FullScreenRegion(const PageImage& image) {
    return {.firstRow = 10, .lastRow = image.maxY - 10, .width = image.maxX + 1};
}

}  // namespace orvex::documenter
