// Waveform pages on the screen; see wave_view.h.
#include "documenter/screens/wave_view.h"

#include <algorithm>

#include "simulator/engine/cfg_file.h"

namespace orvex::documenter {
namespace {

using platform::Face;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::LineStyle;
using platform::VerticalJustify;

constexpr std::uint16_t kDotted = 0x3333;

}  // namespace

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

void ReadVectorFile(platform::FileSystem& files, const std::string& name, simulator::Waves& waves) {
    simulator::ClearWaves(waves);
    waves.waveLast = 0;
    if (name.empty() || !files.FileExists(name)) return;
    (void)simulator::ReadCfgFile(files, name, false, "", waves);
    waves.waveLast = std::clamp(waves.waveLast, 0, simulator::kWaveRows - 1);
}

int WavePageDrawer::ColumnX(int i, bool zoomed) const {
    return ((i - 1) * (zoomed ? 8 : 16) + 111) * scale_.x / 8;
}

int WavePageDrawer::BaseY(int j, bool zoomed) const {
    const int sy = scale_.y;
    return zoomed ? sy + (10 * j * sy) / 7 + 27 : sy + 2 * j * sy + 27;
}

void WavePageDrawer::DrawCell(const simulator::WaveRow& row, char state, char mark, int column, int pageRow,
                              bool zoomed) {
    auto& pen = pen_[static_cast<std::size_t>(pageRow)];
    char& last = last_[static_cast<std::size_t>(pageRow)];
    const int base = BaseY(pageRow, zoomed);
    if (column == 1) {
        last = 'L';
        pen = base;
    }
    if (row.IsNote()) return;
    const int x = ColumnX(column, zoomed), w = zoomed ? scale_.x : 2 * scale_.x, h = scale_.y;
    const bool expected = state == 'L' || state == 'H' || state == 'Z';
    int colour = expected ? colours_.expectation : colours_.ink;
    if (!row.IsPin() && state != 'Z') colour = colours_.internal;
    g_.SetColor(colour);
    const int high = base - h, mid = base - (h + 1) / 2;
    auto edge = [&](int y1, int y2) {
        if (column != 1 && y1 != y2) g_.Line(x, y1, x, y2);
    };
    switch (state) {
        case '0':
        case 'L':
            edge(pen, base);
            pen = base;
            g_.Line(x, pen, x + w, pen);
            break;
        case '1':
        case 'H':
            if (last != 'X') edge(pen, high);
            pen = high;
            g_.Line(x, pen, x + w, pen);
            break;
        case 'C':
            edge(pen, base);
            pen = base;
            g_.Line(x, base, x, high);
            g_.Line(x, high, x + w / 2, high);
            g_.Line(x + w / 2, high, x + w / 2, base);
            g_.Line(x + w / 2, base, x + w, base);
            break;
        case 'P':
            if (last != 'H' && last != 'X') edge(pen, high);
            g_.Line(x, high, x + w, base);
            pen = base;
            break;
        case 'X':
            pen = base;
            g_.Line(x, base, x + w, base - h);
            g_.Line(x, base - h, x + w, base);
            break;
        case 'Z':
            edge(pen, mid);
            pen = mid;
            g_.SetLineStyle(LineStyle::User, kDotted, 1);
            g_.Line(x, pen, x + w, pen);
            break;
        default:
            pen = base;
            break;
    }
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    if (mark != 0) {
        g_.SetColor(colours_.mark);
        g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        g_.OutTextXY(x + (zoomed ? 2 : 4), base - h - 1, std::string(1, mark));
    }
    last = state == '1' ? 'H' : state == '0' ? 'L' : state;
}

void WavePageDrawer::DrawNotes(const simulator::Waves& waves, WavePagePosition page, bool zoomed) {
    const WaveGeometry geometry = WaveGeometryFor(zoomed);
    const int c = geometry.vectorsPerPage, f = page.firstVector, r = page.firstRow;
    const int sx = scale_.x, sy = scale_.y;
    g_.SetColor(colours_.name);
    g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    for (auto it = waves.notes.rbegin(); it != waves.notes.rend(); ++it) {
        const simulator::WaveNote& note = *it;
        if (note.row < r || note.row > r + geometry.rowSpan || note.row >= simulator::kWaveRows) continue;
        if (!waves.table[static_cast<std::size_t>(note.row)].IsNote()) continue;
        const int y = zoomed ? (note.row - r) * sy * 10 / 7 + 27 : (note.row - r) * sy * 2 + 27;
        const int lastVisible = f + c - 1;
        const int noteX = ((note.first - f) * 528 / c + 113) * sx / 8;
        if (note.first >= f && lastVisible >= note.last) {
            g_.OutTextXY(noteX, y, note.text);
        } else if (note.first < f && f <= note.last) {
            const auto from = static_cast<std::size_t>(2 * (f - note.first));
            if (from < note.text.size()) g_.OutTextXY(113 * sx / 8, y, note.text.substr(from, 2 * c));
        } else if (note.first <= lastVisible && lastVisible < note.last) {
            const auto count = static_cast<std::size_t>(2 * (lastVisible - note.first + 1));
            g_.OutTextXY(noteX, y, note.text.substr(0, count));
        }
    }
}

void WavePageDrawer::Draw(const simulator::Waves& waves, WavePagePosition page, bool zoomed, bool full) {
    const WaveGeometry geometry = WaveGeometryFor(zoomed);
    const int sx = scale_.x, sy = scale_.y, maxX = g_.MaxX(), maxY = g_.MaxY();
    const int left = 111 * sx / 8;
    const int waveLast = std::clamp(waves.waveLast, 0, simulator::kWaveRows - 1);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.SetTextStyle(Face::Ui);
    if (full) {
        g_.SetFillStyle(FillPattern::Solid, colours_.paper);
        g_.Bar(0, 12, maxX, maxY - 12);
        g_.SetColor(colours_.ink);
        g_.Line(left, sy + 16, left, maxY - 13);
        if (waveLast > 0) {
            g_.SetTextStyle(zoomed ? Face::Small : Face::Ui);
            const int pitch = zoomed ? (10 * sy) / 7 : 2 * sy;
            for (int k = 0; k <= geometry.rowSpan && page.firstRow + k <= waveLast; ++k) {
                const simulator::WaveRow& row = waves.table[static_cast<std::size_t>(page.firstRow + k)];
                const int y = 27 + k * pitch;
                g_.SetColor(colours_.ink);
                g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
                g_.OutTextXY(sx - 1, y, row.pin);
                g_.SetColor(colours_.name);
                g_.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
                g_.OutTextXY(13 * sx - 1, y, row.name);
            }
            g_.SetTextStyle(Face::Ui);
        }
    } else {
        g_.SetFillStyle(FillPattern::Solid, colours_.paper);
        g_.Bar(left + 1, 13, maxX - 1, maxY - 13);
    }
    // Grid dots.
    if (zoomed) {
        for (int i = 1; i <= 66; ++i)
            for (int c = -1; c <= 43; ++c)
                g_.PutPixel(left + i * sx, c * sy + 30, colours_.grid);
    } else {
        for (int i = 1; i <= 33; ++i)
            for (int j = -1; j <= 21; ++j)
                g_.PutPixel(left + 2 * i * sx, 2 * j * sy + sy + 30, colours_.grid);
    }
    if (waves.VectorCount() == 0) return;
    for (int i = 1; i <= geometry.vectorsPerPage; ++i) {
        const int v = page.firstVector + i - 1;
        if (v > waves.VectorCount()) break;
        const simulator::VectorRecord& record = waves.vectors[static_cast<std::size_t>(v - 1)];
        for (int k = 0; k <= geometry.rowSpan && page.firstRow + k <= waveLast; ++k) {
            const auto r = static_cast<std::size_t>(page.firstRow + k);
            DrawCell(waves.table[r], record.states[r], record.marks[r], i, k, zoomed);
        }
    }
    // Vector numbers and the dotted lines every ten (twenty zoomed) vectors, in layout units scaled
    // before they are placed.
    g_.SetColor(colours_.ink);
    g_.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    const int step = zoomed ? 20 : 10;
    for (int n = 0; n <= 3; ++n)
        g_.OutTextXY((111 + 160 * n) * sx / 8 + 2, 15, std::to_string(page.firstVector + step * n));
    g_.SetLineStyle(LineStyle::Dotted, 0, 1);
    for (const int x : {271, 431, 591})
        g_.Line(x * sx / 8, sy + 16, x * sx / 8, maxY - 13);
    g_.SetLineStyle(LineStyle::Solid, 0, 1);
    g_.Line(left, sy + 16, left, maxY - 13);
    DrawNotes(waves, page, zoomed);
}

}  // namespace orvex::documenter
