// PostScript pages: a template from the system directory is copied byte by byte, and generated
// PostScript goes in after each of its nine trigger characters (border, title block, image set-up,
// the screen as hexadecimal image data, the equations of a cell, a whole text listing).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documenter/print/page_image.h"

namespace orvex::documenter {

// Where the border, title block and image go, by display.
struct PsGeometry {
    int mx = 0;  // border margins
    int my = 0;
    int tx = 0;  // x of the rotated title block
    int ts = 0;  // its line step
    int ix = 0;  // x of the image
    int oy = 0;  // y of the image and of the title block
    int dx = 0;  // offset of the "Device:" line
    int iw = 0;  // fixed image size in samples
    int ih = 0;
    double scale = 1.0;
};

// The geometry of a graphics driver and mode; none for a driver that has no row.
std::optional<PsGeometry> ChoosePsGeometry(int driver, int mode);

// Text made safe inside a PostScript string: a backslash before ( ) and \, and bytes below 32 or
// above 126 as three octal digits.
std::string PsEscape(std::string_view text);

// A text file as lines of "(text) show" and "newline", 80 characters to a show line.
std::string PsListing(std::string_view fileBytes);

// The template file of a page kind.
std::string_view PsTemplateName(PageKind kind);

// Everything one PostScript job needs to know.
struct PsJob {
    PageKind kind = PageKind::kPinBlock;
    PsGeometry geometry;
    TitleBlock titles;
    const PageImage* image = nullptr;  // the screen shown; none for a listing
    DumpRegion region;                 // rows the image data reads
    DumpRegion globalRegion;           // the Global Cell page's region, for kinds 3 and 4
    bool cellHasName = false;          // kind 1: the cell shown has a pin or cell name
    std::vector<EquationItem> equations;
    std::string listing;  // the bytes of the listed file, kind 6
    bool toFile = true;   // a print file gets a line end after each image column
};

// The job's output: the template with the generated text, up to its first ^Z, then the job end
// ("  " CR LF and ^D).
std::string ExpandPsTemplate(std::string_view templ, const PsJob& job);

}  // namespace orvex::documenter
