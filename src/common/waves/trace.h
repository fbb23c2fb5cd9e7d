// The traces of a waveform page, cell by cell, and the notes written over them: the drawing that the
// Simulate screen's wave window and the Document operation's waveform pages share. Each caller keeps
// its own frame, name column and colours; the positions follow one layout of 640 x 350 scaled to the
// screen in use.
#pragma once

#include <array>

#include "common/waves/waves.h"
#include "platform/graphics/graphics.h"

namespace orvex::common {

// Where the cells of the normal view (two character columns a vector, rows two text rows apart) or of
// the zoomed one (one column a vector, rows 10/7 of a text row apart) stand. `sx` over 8 and `sy` over
// 7 scale the layout.
struct WaveLayout {
    int sx = 8;
    int sy = 7;
    bool zoomed = false;

    int ColumnX(int column) const { return ((column - 1) * (zoomed ? 8 : 16) + 111) * sx / 8; }
    int CellWidth() const { return zoomed ? sx : 2 * sx; }
    // The top of a band row, where its name, its notes and its marks are written.
    int RowTextY(int bandRow) const { return zoomed ? 10 * bandRow * sy / 7 + 27 : 2 * bandRow * sy + 27; }
    // The low level of a band row's trace; the high level is `sy` above it.
    int BaseY(int bandRow) const {
        return zoomed ? sy + 10 * bandRow * sy / 7 + 27 : sy + 2 * bandRow * sy + 27;
    }
};

struct TraceColours {
    int ink = 1;           // driven values and clocks
    int expectation = 14;  // L, H and Z, which a simulation compares
    int internal = 4;      // rows that are no device pin
    int mark = 12;         // the simulated value written where it differed
};

struct TraceStyle {
    // On a monochrome screen L and H are drawn three pixels wide and the rows that are no device pin
    // dashed, so that they differ without colour.
    bool patterned = false;
    // How far above the top of its row a mark is written.
    int markLift = 0;
};

// The pen of each band row as its cells are drawn from left to right: where the trace stands and the
// value drawn last, which decides the edge into the next cell.
class WaveTrace {
  public:
    WaveTrace() { last_.fill('L'); }

    // Draws the cell of `state` (and its mark, 0 for none) in `column` of `bandRow`; column 1 starts
    // the row's trace afresh, so a row is drawn from column 1 on. Note rows draw nothing.
    void DrawCell(platform::Graphics& g, const WaveLayout& layout, const TraceColours& colours,
                  const TraceStyle& style, const WaveRow& row, char state, char mark, int column,
                  int bandRow);

  private:
    static constexpr std::size_t kBandRows = 31;
    std::array<int, kBandRows> pen_{};
    std::array<char, kBandRows> last_{};
};

// The part of the waves a page shows.
struct NoteView {
    int firstVector = 1;
    int firstRow = 0;
    int columns = 30;  // vectors across the page
    int rowSpan = 21;  // rows below the first one
    // Where a note begun on an earlier page continues.
    int continuedX = 0;
    // Notes standing on rows that are no note rows are left out.
    bool noteRowsOnly = false;
};

// The notes of the page, the oldest first so that the newest lies on top; a note reaching over either
// edge shows the part on the page.
void DrawWaveNotes(platform::Graphics& g, const WaveLayout& layout, const Waves& waves, const NoteView& view,
                   int colour);

}  // namespace orvex::common
