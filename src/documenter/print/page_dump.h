// Screen pages for dot-matrix printers (8-dot bit image bands) and LaserJets (PCL raster rows), and
// plain text listings: the bytes that go to the printer for one page or file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "documenter/print/page_image.h"

namespace orvex::documenter {

enum class PrinterType : std::uint8_t {
    kIbm = 1,
    kEpson = 2,
    kLaserLpt = 3,
    kLaserSerial = 4,
    kPostScript = 5
};

struct PageSetup {
    PageKind kind = PageKind::kPinBlock;
    int pageNumber = 1;
    bool hasGlobalCells = true;  // VX devices call cell pages "LCC & IOC", the TERV devices "I/O Cell"
    int globalMode = 1;
    TitleBlock titles;
    DumpRegion region;
    std::vector<EquationItem> equations;  // kinds 1 and 3
};

// "Pin Block Screen  Page: 3        " and the like.
std::string PageHeaderTitle(const PageSetup& page);

// An IBM or Epson page: header, title block on a pin-block page, bands of 8 rows, equations, form feed.
std::string DotMatrixPage(const PageImage& image, const PageSetup& page, PrinterType printer);

// A LaserJet page. `fullSetup` sends the printer reset and page set-up (always on the parallel path);
// `singleRows` on a 640 x 480 display, where rows are not doubled.
std::string LaserJetPage(const PageImage& image, const PageSetup& page, bool fullSetup, bool singleRows);

// The printer form of a listing: a header, the bytes with a prefix after each line feed, the page end.
std::string TextListing(std::string_view name, std::string_view bytes, PrinterType printer,
                        std::string_view deviceName);

// The end of a LaserJet batch: the printer reset.
std::string LaserJetEndOfBatch();

}  // namespace orvex::documenter
