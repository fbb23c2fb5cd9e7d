/*
 * Draws waveform rows cell by cell, and the note texts that lie over them. DrawCell remembers for
 * each band row the height where its trace ended and the value drawn last; the next cell reads
 * both to decide its joining edge, so a row's cells must come from left to right. Different rows
 * may be interleaved, since each has its own pen. DrawWaveNotes keeps no state and cuts each note
 * to the visible vectors. Both take their positions from a WaveLayout, so a page must pass the
 * same one to both.
 */
#include "common/waves/trace.h"

#include <string>

namespace orvex::common {
namespace {

using platform::HorizontalJustify;
using platform::LineStyle;
using platform::VerticalJustify;

// The dotted pattern of high impedance.
constexpr std::uint16_t kDotted = 0x3333;
// Rows that are not device pins on a monochrome screen.
constexpr std::uint16_t kInternalPattern = 0x18FF;

bool IsLevel(char state) {
    return std::string_view("01LH").find(state) != std::string_view::npos;
}

}  // namespace

void WaveTrace::DrawCell(platform::Graphics& g, const WaveLayout& layout, const TraceColours& colours,
                         const TraceStyle& style, const WaveRow& row, char state, char mark, int column,
                         int bandRow) {
    // bandRow must lie in 0..30, the range of both arrays.
    int& pen = pen_[static_cast<std::size_t>(bandRow)];
    char& last = last_[static_cast<std::size_t>(bandRow)];
    const int base = layout.BaseY(bandRow);
    if (column == 1) {
        last = 'L';
        pen = base;
    }
    if (row.IsNote()) return;
    const int x = layout.ColumnX(column), w = layout.CellWidth(), h = layout.sy;
    const bool expected = state == 'L' || state == 'H' || state == 'Z';
    int colour = expected ? colours.expectation : colours.ink;
    if (!row.IsPin() && state != 'Z') colour = colours.internal;
    g.SetColor(colour);
    // On a row that is no device pin the User style set next replaces this thick line, so there L
    // and H come out dashed.
    if (style.patterned && (state == 'L' || state == 'H')) g.SetLineStyle(LineStyle::Solid, 0, 3);
    if (style.patterned && !row.IsPin() && IsLevel(state))
        g.SetLineStyle(LineStyle::User, kInternalPattern, 1);

    // The edge into a cell joins the pen to the cell's level; the first column has none.
    const auto edge = [&](int to) {
        if (column != 1 && pen != to) g.Line(x, pen, x, to);
    };
    const int high = base - h, mid = base - (h + 1) / 2;
    switch (state) {
        case '0':
        case 'L':
            edge(base);
            pen = base;
            g.Line(x, pen, x + w, pen);
            break;
        case '1':
        case 'H':
            // An unknown value ends on the low level, but it stands for either.
            if (last != 'X') edge(high);
            pen = high;
            g.Line(x, pen, x + w, pen);
            break;
        case 'C':
            edge(base);
            pen = base;
            g.Line(x, base, x, high);
            g.Line(x, high, x + w / 2, high);
            g.Line(x + w / 2, high, x + w / 2, base);
            g.Line(x + w / 2, base, x + w, base);
            break;
        case 'P':
            // The cell starts high: after H the pen is already there, and an X may stand for high,
            // so neither needs an edge.
            if (last != 'H' && last != 'X') edge(high);
            g.Line(x, high, x + w, base);
            pen = base;
            break;
        case 'X':
            g.MoveTo(x, base);
            pen = base;
            g.Line(x, base, x + w, high);
            g.Line(x, high, x + w, base);
            break;
        case 'Z':
            edge(mid);
            pen = mid;
            g.SetLineStyle(LineStyle::User, kDotted, 1);
            g.Line(x, pen, x + w, pen);
            break;
        default:
            // Nothing is drawn, but the pen drops to the low level, so a following 1 or H gets a
            // rising edge from there.
            pen = base;
            break;
    }
    // Without this the dotted or patterned style would carry over into the next cell.
    g.SetLineStyle(LineStyle::Solid, 0, 1);
    if (mark != 0) {
        g.SetColor(colours.mark);
        g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        g.OutTextXY(x + (layout.zoomed ? 2 : 4), layout.RowTextY(bandRow) - style.markLift,
                    std::string(1, mark));
    }
    // 1 is kept as H and 0 as L, so the tests on `last` need only one letter for each level.
    last = state == '1' ? 'H' : state == '0' ? 'L' : state;
}

void DrawWaveNotes(platform::Graphics& g, const WaveLayout& layout, const Waves& waves, const NoteView& view,
                   int colour) {
    const int f = view.firstVector, r = view.firstRow, c = view.columns;
    const int lastVisible = f + c - 1;
    const int pitch = layout.zoomed ? 8 : 16;
    g.SetColor(colour);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    for (auto it = waves.notes.rbegin(); it != waves.notes.rend(); ++it) {
        const WaveNote& note = *it;
        if (note.row < r || note.row > r + view.rowSpan || note.row >= kWaveRows) continue;
        if (view.noteRowsOnly && !waves.table[static_cast<std::size_t>(note.row)].IsNote()) continue;
        const int y = layout.RowTextY(note.row - r);
        // Two layout pixels right of the cell's edge: with f = 1, first = 3, pitch 16 and sx = 8
        // this gives 145, while ColumnX(3) is 143.
        const int noteX = ((note.first - f) * pitch + 113) * layout.sx / 8;
        if (note.first >= f && lastVisible >= note.last) {
            g.OutTextXY(noteX, y, note.text);
        } else if (note.first < f && f <= note.last) {
            // Two characters fill a column: a note from vector 29 on a page starting at 31 skips
            // 4. The length given to substr also cuts a note that runs past both edges.
            const std::size_t from = 2 * static_cast<std::size_t>(f - note.first);
            if (from < note.text.size())
                g.OutTextXY(view.continuedX, y, note.text.substr(from, 2 * static_cast<std::size_t>(c)));
        } else if (note.first <= lastVisible && lastVisible < note.last) {
            const std::size_t count = 2 * static_cast<std::size_t>(lastVisible - note.first + 1);
            g.OutTextXY(noteX, y, note.text.substr(0, count));
        }
    }
}

}  // namespace orvex::common
