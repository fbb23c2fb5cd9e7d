// A waveform page on the graphics screen: the wave names and pins of one band of rows, the traces of
// one page of vectors, the vector numbers, grid and notes, drawn as the Simulate screen draws them but
// read-only and wider, so that the printing engine can dump it.
#pragma once

#include <string>

#include "common/screen/scale.h"
#include "common/waves/trace.h"
#include "common/waves/waves.h"
#include "documenter/waves/wave_pages.h"
#include "platform/files/file_system.h"
#include "platform/graphics/graphics.h"

namespace orvex::documenter {

struct WaveColours {
    int ink = 1;
    int name = 11;
    int expectation = 14;
    int internal = 4;
    int grid = 4;
    int paper = 7;
    int mark = 12;
};

// The colours of a page on a colour or a monochrome screen.
WaveColours WaveColoursFor(int maxColour, int ink, int name, int paper);

// Reads the vector file into the waves: nothing when it does not exist; a short or malformed file keeps
// its complete records. The file's device name stays with the file: it is no part of the design.
void ReadVectorFile(platform::FileSystem& files, const std::string& name, common::Waves& waves);

class WavePageDrawer {
  public:
    WavePageDrawer(platform::Graphics& g, WaveColours colours)
        : g_(g), colours_(colours), scale_(common::ScreenScale::For(g.MaxX(), g.MaxY())) {}

    // The page whose first vector and first row are given; `full` redraws the name column too.
    void Draw(const common::Waves& waves, WavePagePosition page, bool zoomed, bool full);

  private:
    common::WaveLayout Layout(bool zoomed) const {
        return {.sx = scale_.x, .sy = scale_.y, .zoomed = zoomed};
    }

    platform::Graphics& g_;
    WaveColours colours_;
    common::ScreenScale scale_;
    common::WaveTrace trace_;
};

}  // namespace orvex::documenter
