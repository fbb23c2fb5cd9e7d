// Waveform pages on the screen; see wave_view.h.
#include "documenter/screens/wave_view.h"

#include <algorithm>

#include "common/waves/cfg_file.h"

namespace orvex::documenter {
namespace {

using platform::Face;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::LineStyle;
using platform::VerticalJustify;

}  // namespace

// Ink, name and paper pass through unchanged; the other four depend on the highest colour number.
// From 5 upwards they differ, so 15 gives 14, 4, 4 and 12; below that, as with 1, all four become
// 15.
WaveColours WaveColoursFor(int maxColour, int ink, int name, int paper) {
    WaveColours c;
    c.ink = ink;
    c.name = name;
    c.paper = paper;
    const bool colour = maxColour >= 5;
    c.expectation = colour ? 14 : 15;
    c.internal = colour ? 4 : 15;
    c.grid = colour ? 4 : 15;
    c.mark = colour ? 12 : 15;
    return c;
}

// The loader's result is dropped on purpose: whatever it managed to store is kept, and the caller
// gets no sign of failure beyond the contents of the waves.
void ReadVectorFile(platform::FileSystem& files, const std::string& name, common::Waves& waves) {
    // Clearing comes before the test for the file, so the early return leaves an empty set and not
    // the previous file's vectors.
    common::ClearWaves(waves);
    waves.waveLast = 0;
    if (name.empty() || !files.FileExists(name)) return;
    (void)common::LoadCfgFile(files, name, waves);
    // The last row comes from loading the file and is later used to index the row table, so it is
    // held to the table's bounds.
    waves.waveLast = std::clamp(waves.waveLast, 0, common::kWaveRows - 1);
}

// Vectors are numbered from 1 and rows from 0, so page.firstVector must be at least 1 and
// page.firstRow at least 0; neither is checked here. Without `full` the names stay as they are, so
// a change of row band needs `full`, or old names would stand beside new traces.
void WavePageDrawer::Draw(const common::Waves& waves, WavePagePosition page, bool zoomed, bool full) {
    const WaveGeometry geometry = WaveGeometryFor(zoomed);
    const int sx = scale_.x, sy = scale_.y, maxX = g_.MaxX(), maxY = g_.MaxY();
    // Multiplying before dividing keeps the fraction of a column: 111/8 is 13.875 columns, so sx 8
    // gives 111 and sx 16 gives 222.
    const int left = 111 * sx / 8;
    const int waveLast = std::clamp(waves.waveLast, 0, common::kWaveRows - 1);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.SetTextStyle(Face::Ui);
    if (full) {
        g_.SetFillStyle(FillPattern::Solid, colours_.paper);
        g_.Bar(0, 12, maxX, maxY - 12);
        g_.SetColor(colours_.ink);
        g_.Line(left, sy + 16, left, maxY - 13);
        if (waveLast > 0) {
            g_.SetTextStyle(zoomed ? Face::Small : Face::Ui);
            // Row distance in pixels, in whole numbers: with sy 14 it is 20 zoomed and 28
            // otherwise.
            const int pitch = zoomed ? (10 * sy) / 7 : 2 * sy;
            // The span is inclusive, so a full page shows rowSpan + 1 rows; the second test ends a
            // short last band at waveLast.
            for (int k = 0; k <= geometry.rowSpan && page.firstRow + k <= waveLast; ++k) {
                const int r = page.firstRow + k;
                const common::WaveRow& row = waves.table[static_cast<std::size_t>(r)];
                const int y = 27 + k * pitch;
                g_.SetColor(colours_.ink);
                g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
                g_.OutTextXY(sx - 1, y, row.pin);
                g_.SetColor(colours_.name);
                g_.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
                // Right-justified, so names of any length end at the same place: with sx 8 at x
                // 103, eight pixels before the dividing line at 111.
                g_.OutTextXY(13 * sx - 1, y, row.name);
            }
            // Back to the normal face, since the vector numbers further down are written without
            // choosing one.
            g_.SetTextStyle(Face::Ui);
        }
    } else {
        // Starts one pixel right of the dividing line, so the names and the line survive a redraw
        // of the traces alone.
        g_.SetFillStyle(FillPattern::Solid, colours_.paper);
        g_.Bar(left + 1, 13, maxX - 1, maxY - 13);
    }
    // Grid dots.
    if (zoomed) {
        // Both grids cover the same area. Zoomed, the dots stand at every column and row step;
        // otherwise at every second one, so 33 double steps reach the same column 66, and 2j + 1
        // runs from -1 to 43 just as c does.
        for (int i = 1; i <= 66; ++i)
            for (int c = -1; c <= 43; ++c)
                g_.PutPixel(left + i * sx, c * sy + 30, colours_.grid);
    } else {
        for (int i = 1; i <= 33; ++i)
            for (int j = -1; j <= 21; ++j)
                g_.PutPixel(left + 2 * i * sx, 2 * j * sy + sy + 30, colours_.grid);
    }
    // Without vectors the page ends here, with its grid but no vector numbers, ten-vector lines or
    // notes.
    if (waves.VectorCount() == 0) return;
    const common::WaveLayout layout = Layout(zoomed);
    const common::TraceColours traceColours{.ink = colours_.ink,
                                            .expectation = colours_.expectation,
                                            .internal = colours_.internal,
                                            .mark = colours_.mark};
    for (int i = 1; i <= geometry.vectorsPerPage; ++i) {
        const int v = page.firstVector + i - 1;
        // A last page may be partly filled: with 45 vectors and firstVector 41, columns 1 to 5 are
        // drawn and the sixth stops the loop.
        if (v > waves.VectorCount()) break;
        const common::VectorRecord& record = waves.vectors[static_cast<std::size_t>(v - 1)];
        // The same row window as for the names, so trace k lies beside name k.
        for (int k = 0; k <= geometry.rowSpan && page.firstRow + k <= waveLast; ++k) {
            const int row = page.firstRow + k;
            const auto r = static_cast<std::size_t>(row);
            trace_.DrawCell(g_, layout, traceColours, {.patterned = false, .markLift = 1}, waves.table[r],
                            record.states[r], record.marks[r], i, k);
        }
    }
    // Vector numbers and the dotted lines every ten (twenty zoomed) vectors, in layout units scaled
    // before they are placed.
    g_.SetColor(colours_.ink);
    // The names leave right justification set, so it must be reset before the numbers are placed.
    g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    // A page starting at vector 1 is labelled 1, 11, 21, 31, or 1, 21, 41, 61 when zoomed; the
    // labels keep their places because a zoomed vector is half as wide.
    const int step = zoomed ? 20 : 10;
    for (int n = 0; n <= 3; ++n)
        g_.OutTextXY((111 + 160 * n) * sx / 8 + 2, 15, std::to_string(page.firstVector + step * n));
    g_.SetLineStyle(LineStyle::Dotted, 0, 1);
    // These are 111 + 160n for n from 1 to 3, the same units as the labels; the first label stands
    // at the solid dividing line instead.
    for (const int x : {271, 431, 591})
        g_.Line(x * sx / 8, sy + 16, x * sx / 8, maxY - 13);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.Line(left, sy + 16, left, maxY - 13);
    common::DrawWaveNotes(g_, layout, waves,
                          {.firstVector = page.firstVector,
                           .firstRow = page.firstRow,
                           .columns = geometry.vectorsPerPage,
                           .rowSpan = geometry.rowSpan,
                           .continuedX = 113 * sx / 8,
                           .noteRowsOnly = true},
                          colours_.name);
}

}  // namespace orvex::documenter
