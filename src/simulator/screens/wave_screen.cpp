/*
 * Draws the Simulate screen and keeps the view onto the waves: first_ is the vector in the left
 * column and row_ the table row at the top. Keys, arrows and the position box move the view
 * through ScrollTo, which clamps it. DrawWaveWindow paints the layers from the paper up, and
 * DrawRowVectors repeats most of them within one row after a small edit. Frames, prompts and bands
 * laid over the picture save the pixels beneath, and the earlier image is put back before the next
 * is saved. Hit tests repeat the geometry of the drawing, so the two must change together.
 */
#include "simulator/screens/wave_screen.h"

#include <algorithm>

#include "common/graphics/boxes.h"

namespace orvex::simulator {
namespace {

using common::Role;
using platform::FillPattern;
using platform::HorizontalJustify;
using platform::LineStyle;
using platform::VerticalJustify;

int Factor(int max, std::initializer_list<std::pair<int, int>> ranges, int fallback) {
    for (auto [low, factor] : ranges)
        if (max >= low && max <= low + 40) return factor;
    return fallback;
}

}  // namespace

// Picks the layout factors by screen size; a range takes in 41 values. 639 by 349 gives 8 and 7,
// 719 gives 9 across, and 479 gives 10 down. A size outside the ranges falls back to 8 and 7.
ScreenScale ScaleFor(int maxX, int maxY) {
    return {Factor(maxX, {{300, 4}, {620, 8}, {700, 9}}, 8),
            Factor(maxY, {{180, 4}, {330, 7}, {460, 10}}, 7)};
}

WaveScreen::WaveScreen(common::Ui& ui)
    : ui_(ui),
      scale_(ScaleFor(ui.graphics.MaxX(), ui.graphics.MaxY())),
      monochrome_(ui.graphics.MaxColor() < 4) {}

int WaveScreen::WaveColour(WaveRole role) const {
    return ui_.palette.Slot(static_cast<int>(role));
}

// The limits keep the window filled: with 100 vectors and 30 columns first stops at 71, which
// shows 71 to 100. When everything fits, the max keeps the upper limit from falling below the
// lower, which clamp requires, and the view stays at vector 1 or row 0.
void WaveScreen::ScrollTo(const Waves& waves, int first, int row) {
    first_ = std::clamp(first, 1, std::max(1, waves.VectorCount() - Columns() + 1));
    row_ = std::clamp(row, 0, std::max(0, waves.waveLast - RowSpan()));
}

int WaveScreen::ColumnX(int column) const {
    return Layout().ColumnX(column);
}

int WaveScreen::BaseY(int screenRow) const {
    return Layout().BaseY(screenRow);
}

// Distance between rows of names: at a scale of 7, 14 pixels in the normal view and 10 zoomed.
int WaveScreen::LabelPitch() const {
    return zoom_ ? 10 * scale_.sy / 7 : 2 * scale_.sy;
}

void WaveScreen::DrawFrame(const StatusLine& status) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetViewport({0, 0, g.MaxX(), g.MaxY()}, true);
    g.SetBkColor(ui_.Colour(Role::Background));
    g.ClearViewport();
    common::SetUiFont(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::ScreenInk));
    g.Bar(0, 0, g.MaxX(), 11);
    DrawStatusBar(status);
    DrawModePanel();
    DrawScrollArrows(' ');
}

void WaveScreen::DrawStatusBar(const StatusLine& status) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::BarFill));
    g.Bar(0, g.MaxY() - 11, g.MaxX(), g.MaxY() - 1);
    g.SetColor(ui_.Colour(Role::HotLetter));
    g.SetTextJustify(HorizontalJustify::Centre, VerticalJustify::Top);
    g.OutTextXY(g.MaxX() / 2, g.MaxY() - 9, "KRB ORVEX \x13");
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.OutTextXY(8, g.MaxY() - 9, status.cfgName);
    const int on = ui_.Colour(Role::HighlightFill), off = ui_.Colour(Role::TitleText);
    g.SetColor(status.fromJedec ? on : off);
    g.OutTextXY(124, g.MaxY() - 9, "J");
    g.SetColor(status.allowNoPinNames ? on : off);
    g.OutTextXY(132, g.MaxY() - 9, "R");
    g.SetColor(ui_.Colour(Role::HotLetter));
    g.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
    g.OutTextXY(g.MaxX() - 8, g.MaxY() - 9, status.deviceName);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

void WaveScreen::DrawModePanel() {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const int left = PanelLeft();
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(left + 1, 2 * scale_.sy + 11, g.MaxX(), 19 * scale_.sy + 15);
    g.SetColor(WaveColour(WaveRole::Ink));
    g.SetLineStyle(LineStyle::Solid, 0, 1);
    g.Line(left, 12, left, g.MaxY() - 12);
    g.Line(g.MaxX(), 12, g.MaxX(), g.MaxY() - 12);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    // The first letters of the editing modes are drawn apart, in their own colour.
    g.SetColor(WaveColour(WaveRole::Ink));
    for (int i = 0; i < kModeButtons; ++i) {
        // The editing labels lose their first letter and start one character further right, which
        // leaves the place that DrawModeHotLetters fills.
        const int skip = i < kEditModeButtons ? 1 : 0;
        g.OutTextXY(g.MaxX() - 5 * scale_.sx + 1 + skip * ui_.charWidth, ButtonY(i), kModeLabels[i] + skip);
    }
    // The editing modes are not offered in the zoomed view.
    DrawModeHotLetters(!zoom_);
}

void WaveScreen::DrawModeHotLetters(bool enabled) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.SetColor(ui_.Colour(enabled ? Role::PanelText : Role::DisabledText));
    for (int i = 0; i < kEditModeButtons; ++i)
        g.OutTextXY(g.MaxX() - 5 * scale_.sx + 1, ButtonY(i), std::string_view(kModeLabels[i], 1));
}

// The panel is redrawn first, which removes an earlier highlight; a button outside the list, such
// as -1, therefore just clears it.
void WaveScreen::HighlightModeButton(int button) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    DrawModePanel();
    if (button < 0 || button >= kModeButtons) return;
    const int y = ButtonY(button);
    const int fill = WaveColour(WaveRole::Selection);
    g.SetFillStyle(FillPattern::Solid, fill);
    g.Bar(PanelLeft() + 2, y - 2, g.MaxX() - 1, y + scale_.sy + 3);
    // White on the selection colour; black where that is white itself.
    g.SetColor(fill == 15 ? 0 : 15);
    g.OutTextXY(g.MaxX() - 5 * scale_.sx + 1, y, kModeLabels[button]);
}

// In height the area of a button is the bar that HighlightModeButton fills, from 2 pixels above
// the label to the scale plus 3 below its top. -1 means no button.
int WaveScreen::ModeButtonAt(int x, int y) const {
    if (x <= PanelLeft() || x > ui_.graphics.MaxX()) return -1;
    for (int i = 0; i < kModeButtons; ++i)
        if (y >= ButtonY(i) - 2 && y <= ButtonY(i) + scale_.sy + 3) return i;
    return -1;
}

void WaveScreen::DrawScrollArrows(char active) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const int cx = g.MaxX() - 3 * scale_.sx, cy = 23 * scale_.sy + 35;
    struct Arrow {
        char letter;
        int dx, dy;  // the direction the head points
    };
    constexpr Arrow kArrows[] = {{'u', 0, -1}, {'d', 0, 1}, {'l', -1, 0}, {'r', 1, 0}};
    for (const Arrow& arrow : kArrows) {
        g.SetColor(arrow.letter == active ? ui_.Colour(Role::HighlightFill) : WaveColour(WaveRole::Ink));
        // The anchor lies 12 pixels from the centre in the arrow's direction. For 'u' the head
        // lines run from ay - 4, the tip, to ay - 1, and the stem continues from ay back towards
        // the centre.
        const int ax = cx + 12 * arrow.dx, ay = cy + 12 * arrow.dy;
        // Four rows of the head, 2, 4, 6 and 8 pixels wide from the tip, then a 3-pixel stem.
        for (int k = 0; k < 4; ++k) {
            const int along = -4 + k;
            if (arrow.dx == 0)
                g.Line(ax - k - 1, ay + along * -arrow.dy, ax + k, ay + along * -arrow.dy);
            else
                g.Line(ax + along * -arrow.dx, ay - k - 1, ax + along * -arrow.dx, ay + k);
        }
        if (arrow.dx == 0)
            g.Bar(ax - 1, ay, ax, ay + 3 * -arrow.dy);
        else
            g.Bar(ax, ay - 1, ax + 3 * -arrow.dx, ay);
    }
}

// The centre is the one DrawScrollArrows uses. Around it lie four squares of 9 by 9 pixels, 5 to
// 13 pixels out: with the centre at 615, 196 the point 605, 196 is 'l'. Anywhere else, the middle
// included, gives '?'.
char WaveScreen::HitScrollArrow(int x, int y) const {
    const int cx = ui_.graphics.MaxX() - 3 * scale_.sx, cy = 23 * scale_.sy + 35;
    if (y > cy - 5 && y < cy + 5) {
        if (x > cx - 14 && x < cx - 4) return 'l';
        if (x > cx + 4 && x < cx + 14) return 'r';
    }
    if (x > cx - 5 && x < cx + 5) {
        if (y > cy - 14 && y < cy - 4) return 'u';
        if (y > cy + 4 && y < cy + 14) return 'd';
    }
    return '?';
}

void WaveScreen::DrawPositionBox(Waves& waves) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const int sx = scale_.sx, sy = scale_.sy, maxX = g.MaxX();
    // The minimum is written back into the waves, which is why they are not const here; later
    // calls of ScrollTo then clamp against the same value as the box.
    waves.waveLast = std::max(waves.waveLast, kMinWaveLast);
    g.SetColor(WaveColour(WaveRole::Ink));
    g.Rectangle(maxX - 6 * sx + 2, 32 * sy + 27, maxX - 1, 38 * sy + 27);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(maxX - 6 * sx + 3, 32 * sy + 28, maxX - 2, 38 * sy + 26);
    positionBox_ = PositionBoxRect(BoxGeometryOf(waves), first_, row_);
    g.SetFillStyle(FillPattern::Solid, WaveColour(WaveRole::Grid));
    g.Bar(positionBox_.x1, positionBox_.y1, positionBox_.x2, positionBox_.y2);
}

BoxGeometry WaveScreen::BoxGeometryOf(const Waves& waves) const {
    return {.scale = scale_,
            .maxX = ui_.graphics.MaxX(),
            .vectors = waves.VectorCount(),
            .columns = Columns(),
            .rowSpan = RowSpan(),
            .waveLast = waves.waveLast};
}

bool WaveScreen::InPositionBox(int x, int y) const {
    return x >= positionBox_.x1 && x <= positionBox_.x2 && y >= positionBox_.y1 && y <= positionBox_.y2;
}

void WaveScreen::ToggleGrid() {
    gridShown_ = !gridShown_;
    common::HiddenMouse hidden(ui_);
    DrawGrid(gridShown_ ? WaveColour(WaveRole::Grid) : ui_.Colour(Role::Background));
}

void WaveScreen::DrawGrid(int colour) {
    auto& g = ui_.graphics;
    const int left = 111 * scale_.sx / 8, sx = scale_.sx, sy = scale_.sy;
    // Zoomed dots lie one scale unit apart, normal ones two. The zoomed rows can run past a low
    // screen, hence the limits: at a scale of 4, row 43 falls on y 202, while a MaxY of 199 allows
    // up to 186.
    if (zoom_) {
        for (int i = 1; i <= 59; ++i)
            for (int c = -1; c <= 43; ++c)
                if (c * sy + 30 > 12 && c * sy + 30 < g.MaxY() - 12)
                    g.PutPixel(left + i * sx, c * sy + 30, colour);
    } else {
        for (int i = 1; i <= 29; ++i)
            for (int j = -1; j <= 21; ++j)
                g.PutPixel(left + 2 * i * sx, 2 * j * sy + sy + 30, colour);
    }
}

void WaveScreen::DrawNameColumn(const Waves& waves) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(1, 13, 111 * scale_.sx / 8 - 1, g.MaxY() - 13);
    if (highlight_.first >= 0 && !zoom_) {
        g.SetFillStyle(FillPattern::SparseDots, WaveColour(WaveRole::Selection));
        for (int r = std::max(highlight_.first, row_); r <= std::min(highlight_.second, row_ + RowSpan());
             ++r)
            g.Bar(1, RowTop(r - row_), 111 * scale_.sx / 8 - 1, std::min(RowBottom(r - row_), g.MaxY() - 13));
    }
    int y = 27;
    for (int j = 0; j <= RowSpan(); ++j, y += LabelPitch()) {
        const int r = row_ + j;
        if (r >= kWaveRows) break;
        const WaveRow& row = waves.table[static_cast<std::size_t>(r)];
        // The alternate pin is shown when plccFirst_ is set and the option is 0, or when it is not
        // set and the option is not 0.
        const bool alt = plccFirst_ ? labelOption_ == 0 : labelOption_ != 0;
        g.SetColor(WaveColour(WaveRole::Ink));
        g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        g.OutTextXY(scale_.sx - 1, y, alt ? row.altPin : row.pin);
        g.SetColor(WaveColour(WaveRole::Name));
        g.SetTextJustify(HorizontalJustify::Right, VerticalJustify::Top);
        g.OutTextXY(13 * scale_.sx - 1, y, row.name);
    }
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
}

common::WaveLayout WaveScreen::Layout() const {
    return {.sx = scale_.sx, .sy = scale_.sy, .zoomed = zoom_};
}

void WaveScreen::DrawCell(const WaveRow& row, char mark, char state, int column, int screenRow) {
    const common::TraceColours colours{.ink = WaveColour(WaveRole::Ink),
                                       .expectation = WaveColour(WaveRole::Expectation),
                                       .internal = WaveColour(WaveRole::Internal),
                                       .mark = ui_.Colour(Role::FailureText)};
    trace_.DrawCell(ui_.graphics, Layout(), colours, {.patterned = monochrome_, .markLift = 0}, row, state,
                    mark, column, screenRow);
}

void WaveScreen::DrawRow(const Waves& waves, int screenRow) {
    const int r = row_ + screenRow;
    if (r >= kWaveRows) return;
    const WaveRow& row = waves.table[static_cast<std::size_t>(r)];
    for (int i = 1; i <= Columns(); ++i) {
        // Columns and vectors count from 1, the array from 0: with first_ at 71, column 3 is
        // vector 73 at index 72. Columns after the last vector stay empty.
        const int v = first_ + i - 1;
        if (v > waves.VectorCount()) break;
        const VectorRecord& record = waves.vectors[static_cast<std::size_t>(v - 1)];
        DrawCell(row, record.marks[static_cast<std::size_t>(r)], record.states[static_cast<std::size_t>(r)],
                 i, screenRow);
    }
}

void WaveScreen::DrawNotes(const Waves& waves) {
    common::DrawWaveNotes(ui_.graphics, Layout(), waves,
                          {.firstVector = first_,
                           .firstRow = row_,
                           .columns = Columns(),
                           .rowSpan = RowSpan(),
                           .continuedX = ColumnX(1) + 2,
                           .noteRowsOnly = false},
                          WaveColour(WaveRole::Name));
}

// The layers are painted from the bottom up: paper, highlight and block, grid, cells, numbers,
// guides, notes. In another order the fill patterns or dots would cover the traces. The view is
// clamped first because the position box and the cells both depend on it.
void WaveScreen::DrawWaveWindow(Waves& waves) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    ScrollTo(waves, first_, row_);
    DrawPositionBox(waves);
    const int left = 111 * scale_.sx / 8 + 1, right = PanelLeft() - 1;
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(left, 13, right, g.MaxY() - 13);
    DrawUnderlays(waves);
    if (gridShown_) DrawGrid(WaveColour(WaveRole::Grid));
    for (int j = 0; j <= RowSpan(); ++j)
        DrawRow(waves, j);
    g.SetColor(WaveColour(WaveRole::Ink));
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    const int c = Columns();
    const int numberX[3] = {111, 271, 431};
    for (int k = 0; k < 3; ++k)
        g.OutTextXY(numberX[k] * scale_.sx / 8 + 2, 15, std::to_string(first_ + k * c / 3));
    const int top = scale_.sy + 16, bottom = g.MaxY() - 13;
    g.Line(111 * scale_.sx / 8, top, 111 * scale_.sx / 8, bottom);
    g.SetLineStyle(LineStyle::Dotted, 0, 1);
    g.Line(271 * scale_.sx / 8, top, 271 * scale_.sx / 8, bottom);
    g.Line(431 * scale_.sx / 8, top, 431 * scale_.sx / 8, bottom);
    g.SetLineStyle(LineStyle::Solid, 0, 1);
    DrawNotes(waves);
}

}  // namespace orvex::simulator

namespace orvex::simulator {

// Only the band of one row is touched, so every layer of the window is redrawn within it: the
// paper, the highlight and block underlays, the grid dots, the guide lines and the cells.
void WaveScreen::DrawRowVectors(Waves& waves, int screenRow, int column) {
    if (zoom_ || screenRow < 0 || screenRow > RowSpan() || row_ + screenRow >= kWaveRows) {
        DrawWaveWindow(waves);
        return;
    }
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    // The cell after the edited one is included, up to the last column. With 30 columns, an edit
    // in column 5 gives a band that ends just before column 7, and one in column 30 a band that
    // ends at the window's edge.
    const int last = std::clamp(column + 1, 1, Columns());
    const int windowLeft = 111 * scale_.sx / 8 + 1, windowRight = PanelLeft() - 1, bottom = g.MaxY() - 13;
    const platform::Rect band{windowLeft, RowTop(screenRow),
                              last < Columns() ? ColumnX(last + 1) - 1 : windowRight,
                              std::min(RowBottom(screenRow), bottom)};
    const auto fillWithin = [&](platform::Rect rect, FillPattern pattern, int colour) {
        // Cuts a rectangle down to the band. Corners out of order afterwards mean that the two do
        // not overlap, and nothing is painted.
        rect = {std::max(rect.x1, band.x1), std::max(rect.y1, band.y1), std::min(rect.x2, band.x2),
                std::min(rect.y2, band.y2)};
        if (rect.x1 > rect.x2 || rect.y1 > rect.y2) return;
        g.SetFillStyle(pattern, colour);
        g.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    };
    fillWithin(band, FillPattern::Solid, ui_.Colour(Role::Background));
    const int r = row_ + screenRow;
    if (highlight_.first >= 0 && r >= highlight_.first && r <= highlight_.second)
        fillWithin(band, FillPattern::SparseDots, WaveColour(WaveRole::Selection));
    if (block_ && block_->Complete() && r >= block_->beginRow && r <= block_->endRow && r <= waves.waveLast) {
        // Vectors are turned into columns and cut to the window: a block over vectors 5 to 12 with
        // first_ at 8 covers columns 1 to 5.
        const int firstColumn = std::max(block_->beginVector - first_ + 1, 1);
        const int lastColumn = std::min(block_->endVector - first_ + 1, Columns());
        if (firstColumn <= lastColumn)
            fillWithin({ColumnX(firstColumn), band.y1,
                        std::min(ColumnX(lastColumn) + CellWidth(), windowRight), band.y2},
                       FillPattern::SparseDots, WaveColour(WaveRole::Block));
    }
    if (gridShown_)
        for (int i = 1; i <= 29; ++i)
            for (int j = -1; j <= 21; ++j) {
                const int x = windowLeft - 1 + 2 * i * scale_.sx, y = 2 * j * scale_.sy + scale_.sy + 30;
                if (x >= band.x1 && x <= band.x2 && y >= band.y1 && y <= band.y2)
                    g.PutPixel(x, y, WaveColour(WaveRole::Grid));
            }
    // The dotted guides keep the phase of the whole lines, which start below the vector numbers.
    const int guideTop = scale_.sy + 16, period = 4;
    // Rounds up to the next start of the dot pattern. At a scale of 7 the guides start at 23; for
    // a band from y 52 the line starts at 55, which is 32 pixels or eight periods further on, so
    // its dots fall where the whole line has them.
    const int guideFrom = guideTop + (band.y1 - guideTop + period - 1) / period * period;
    g.SetColor(WaveColour(WaveRole::Ink));
    g.SetLineStyle(LineStyle::Dotted, 0, 1);
    for (int x : {271 * scale_.sx / 8, 431 * scale_.sx / 8})
        if (x >= band.x1 && x <= band.x2 && guideFrom <= band.y2) g.Line(x, guideFrom, x, band.y2);
    g.SetLineStyle(LineStyle::Solid, 0, 1);
    const WaveRow& row = waves.table[static_cast<std::size_t>(r)];
    // The band starts at the window's left edge, so the cells before the edited one were wiped as
    // well and are drawn again.
    for (int i = 1; i <= last; ++i) {
        const int v = first_ + i - 1;
        if (v > waves.VectorCount()) break;
        const VectorRecord& record = waves.vectors[static_cast<std::size_t>(v - 1)];
        DrawCell(row, record.marks[static_cast<std::size_t>(r)], record.states[static_cast<std::size_t>(r)],
                 i, screenRow);
    }
}

void WaveScreen::DrawUnderlays(const Waves& waves) {
    auto& g = ui_.graphics;
    if (zoom_) return;
    const int left = 111 * scale_.sx / 8 + 1, right = PanelLeft() - 1, bottom = g.MaxY() - 13;
    if (highlight_.first >= 0) {
        g.SetFillStyle(FillPattern::SparseDots, WaveColour(WaveRole::Selection));
        for (int r = std::max(highlight_.first, row_); r <= std::min(highlight_.second, row_ + RowSpan());
             ++r)
            g.Bar(left, RowTop(r - row_), right, std::min(RowBottom(r - row_), bottom));
    }
    if (block_ && block_->Complete()) {
        const int firstColumn = std::max(block_->beginVector - first_ + 1, 1);
        const int lastColumn = std::min(block_->endVector - first_ + 1, Columns());
        const int firstRow = std::max(block_->beginRow, row_),
                  lastRow = std::min(block_->endRow, row_ + RowSpan());
        if (firstColumn <= lastColumn && firstRow <= lastRow && lastRow <= waves.waveLast) {
            g.SetFillStyle(FillPattern::SparseDots, WaveColour(WaveRole::Block));
            g.Bar(ColumnX(firstColumn), RowTop(firstRow - row_),
                  std::min(ColumnX(lastColumn) + CellWidth(), right),
                  std::min(RowBottom(lastRow - row_), bottom));
        }
    }
}

void WaveScreen::ClearWaveArea() {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(1, 12, PanelLeft() - 1, g.MaxY() - 12);
}

// Draws one column by itself. Column 1 also wipes the window and draws its left border, so a pass
// has to begin there. The record is taken by column, not through first_, and number is just the
// figure printed above it.
void WaveScreen::DrawProgressColumn(const Waves& waves, int column, int number) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    const int x = ColumnX(column);
    if (column == 1) {
        g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
        g.Bar(111 * scale_.sx / 8 + 1, 13, PanelLeft() - 1, g.MaxY() - 13);
        g.SetColor(WaveColour(WaveRole::Ink));
        g.Line(111 * scale_.sx / 8, scale_.sy + 16, 111 * scale_.sx / 8, g.MaxY() - 13);
    }
    // With 30 columns this marks 1, 11 and 21. Column 1 has its solid border already and gets no
    // dotted guide.
    if (column % (Columns() / 3) == 1) {
        g.SetColor(WaveColour(WaveRole::Ink));
        g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
        g.OutTextXY(x + 2, 15, std::to_string(number));
        if (column != 1) {
            g.SetLineStyle(LineStyle::Dotted, 0, 1);
            g.Line(x, scale_.sy + 16, x, g.MaxY() - 13);
            g.SetLineStyle(LineStyle::Solid, 0, 1);
        }
    }
    const VectorRecord& record = waves.vectors[static_cast<std::size_t>(column - 1)];
    for (int j = 0; j <= RowSpan(); ++j) {
        const int r = row_ + j;
        if (r >= kWaveRows) break;
        DrawCell(waves.table[static_cast<std::size_t>(r)], record.marks[static_cast<std::size_t>(r)],
                 record.states[static_cast<std::size_t>(r)], column, j);
    }
}

// Moves the view for a navigation key and returns whether it moved. False means either some other
// key or a view already at its limit, so a caller that must tell them apart has to check the key
// itself. Nothing is drawn here.
bool WaveScreen::Scroll(const Waves& waves, platform::KeyCode code, bool editorSteps) {
    namespace key = platform::key;
    const int pageRows = editorSteps ? 22 : RowSpan() + 1;
    const int pageBack = editorSteps ? 29 : Columns() - 1, pageOn = editorSteps ? 29 : Columns() + 1;
    struct Step {
        platform::KeyCode code;
        int dFirst, dRow;
    };
    const Step steps[] = {{key::kUp, 0, -1},
                          {key::kDown, 0, 1},
                          {key::kPageUp, 0, -pageRows},
                          {key::kPageDown, 0, pageRows},
                          {key::kLeft, -1, 0},
                          {key::kRight, 1, 0},
                          {key::kCtrlLeft, -pageBack, 0},
                          {key::kCtrlRight, pageOn, 0}};
    const int f = first_, r = row_;
    if (code == key::kHome) {
        ScrollTo(waves, 1, 0);
    } else if (code == key::kEnd) {
        // Asks for the last vector at the left, and ScrollTo pulls that back to a full window: 100
        // vectors with 30 columns end at first_ 71. The row is kept.
        ScrollTo(waves, waves.VectorCount(), r);
    } else {
        const auto step =
            std::find_if(std::begin(steps), std::end(steps), [&](const Step& s) { return s.code == code; });
        if (step == std::end(steps)) return false;
        ScrollTo(waves, f + step->dFirst, r + step->dRow);
    }
    return first_ != f || row_ != r;
}

// Gives column 1 to 30 and row 0 to 21 of the normal view, or nothing. At scales 8 and 7 column i
// starts at 16 * i + 95, and rows are 14 pixels high from y 24, so the point 127, 40 is column 2,
// row 1. The product is formed before the division so that little is lost at a scale such as 9.
std::optional<std::pair<int, int>> WaveScreen::CellAt(int x, int y) const {
    auto& g = ui_.graphics;
    if (zoom_ || x >= g.MaxX() - 6 * scale_.sx || y <= 24 || y >= g.MaxY() - 20) return std::nullopt;
    const int row = (std::clamp(y, 24, g.MaxY() - 20) - 24) / (2 * scale_.sy);
    if (row > 21) return std::nullopt;
    for (int i = 1; i <= 30; ++i)
        if ((16 * i + 95) * scale_.sx / 8 <= x && x < (16 * i + 111) * scale_.sx / 8)
            return std::pair{i, row};
    return std::nullopt;
}

int WaveScreen::MiddleY(int screenRow) const {
    // Half of 7 is cut to 3, which the extra pixel makes up for: row 2 has its middle at 28 + 3 +
    // 27 + 1 = 59.
    return 2 * screenRow * scale_.sy + scale_.sy / 2 + 27 + (scale_.sy == 7 ? 1 : 0);
}

void WaveScreen::FrameCell(int column, int screenRow, bool on) {
    common::HiddenMouse hidden(ui_);
    // Taking the frame off ignores the position. There is one saved image, so the old frame has to
    // come off before another is drawn, or the pixels under it are lost.
    if (!on) {
        common::RestoreImage(ui_, frame_);
        return;
    }
    if (column < 1 || column > 30 || screenRow < 0 || screenRow > 21) return;
    const platform::Rect rect{ColumnX(column), RowTop(screenRow), ColumnX(column) + CellWidth(),
                              RowBottom(screenRow)};
    common::SaveImage(ui_, frame_, rect);
    ui_.graphics.SetColor(11);
    ui_.graphics.SetLineStyle(LineStyle::Solid, 0, 1);
    ui_.graphics.Rectangle(rect.x1, rect.y1, rect.x2, rect.y2);
}

void WaveScreen::ShowDragBands(int column, int screenRow, bool on) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    // The old bands go first, then both new areas are saved before either is painted. Saving one
    // after painting the other would keep dots where they cross.
    common::RestoreImage(ui_, rowBand_);
    common::RestoreImage(ui_, columnBand_);
    if (!on) return;
    const int x = ColumnX(column), left = 111 * scale_.sx / 8 + 1, right = PanelLeft() - 1;
    common::SaveImage(ui_, columnBand_, {x, 13, x + CellWidth(), g.MaxY() - 13});
    common::SaveImage(ui_, rowBand_, {left, RowTop(screenRow), right, RowBottom(screenRow)});
    g.SetFillStyle(FillPattern::SparseDots, WaveColour(WaveRole::Selection));
    g.Bar(x, 25, x + CellWidth(), g.MaxY() - 13);
    g.Bar(left, RowTop(screenRow), right, RowBottom(screenRow));
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::Background));
    g.Bar(x, 13, x + CellWidth() + 3 * ui_.charWidth, 24);
    g.SetColor(WaveColour(WaveRole::Ink));
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.OutTextXY(x + 2, 15, std::to_string(first_ + column - 1));
}

namespace {

struct ToolLabel {
    const char* label;
    int x, right;
};
// The Edit tools as the bar shows them: a click picks the first whose right limit + 9 passes it.
constexpr ToolLabel kToolLabels[] = {
    {"Repeat", 25, 76}, {"BBegin", 97, 148}, {"BEnd", 169, 204}, {"BCopy", 225, 268}, {"BMove", 289, 332},
    {"BDel", 353, 388}, {"DelC", 409, 444},  {"DelR", 465, 500}, {"InsC", 521, 556},  {"Drag", 578, 613}};

}  // namespace

// Returns 1 to 10, the values of the editor's Tool, or 0 right of the last label. There are no
// gaps between labels: x 84 is still Repeat, since 76 + 9 is 85, and x 85 is BBegin.
int ToolAt(int x) {
    for (int i = 0; i < 10; ++i)
        if (kToolLabels[i].right + 9 > x) return i + 1;
    return 0;
}

void WaveScreen::DrawToolBar(int tool) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::ScreenInk));
    g.Bar(0, 0, g.MaxX(), 11);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    for (int i = 0; i < 10; ++i) {
        const ToolLabel& label = kToolLabels[i];
        if (i + 1 == tool) {
            g.SetFillStyle(FillPattern::Solid, ui_.Colour(Role::HighlightFill));
            g.Bar(label.x - 4, 1, label.right + 4, 10);
            g.SetColor(ui_.Colour(Role::HighlightText));
        } else {
            g.SetColor(ui_.Colour(Role::TitleText));
        }
        g.OutTextXY(label.x, 2, label.label);
    }
}

void WaveScreen::DrawPrompt(std::string_view text) {
    auto& g = ui_.graphics;
    common::HiddenMouse hidden(ui_);
    // The former prompt is taken off in any case, so an empty text just removes it. The new area
    // is sized by the text: 24 characters of 8 pixels at a scale of 8 cover x 146 to 346.
    common::RestoreImage(ui_, promptImage_);
    if (text.empty()) return;
    const int x = 150 * scale_.sx / 8, width = static_cast<int>(text.size()) * ui_.charWidth;
    const platform::Rect rect{x - 4, 13, x + width + 4, 24};
    common::SaveImage(ui_, promptImage_, rect);
    const bool plain = plainColours_;
    g.SetFillStyle(FillPattern::Solid, plain ? 15 : 6);
    g.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
    g.SetColor(plain ? 0 : 14);
    g.SetTextJustify(HorizontalJustify::Left, VerticalJustify::Top);
    g.OutTextXY(x, 15, text);
}

// Lets the user place the zoom frame while a button is held, and returns its top-left cell as
// offsets from the view, counted from 0. The limit on columns leaves 30 vectors from that corner
// on: 45 vectors with first_ at 1 give 16 positions, and the last, offset 15, runs from vector 16
// to 45.
std::optional<std::pair<int, int>> WaveScreen::ChooseZoomWindow(const Waves& waves) {
    auto& g = ui_.graphics;
    const int w = CellWidth(), pitch = LabelPitch(), left = ColumnX(1), top = 27;
    // The frame's top-left cell may go as far as leaves a whole normal view of vectors behind it,
    // and as far down as the eleventh row.
    const int columns = std::clamp(waves.VectorCount() - first_ - 28, 1, 31), rows = 11;
    const platform::Point start = ui_.mousePos;
    ui_.mouse.SetXRange(left, left + w * columns - 1);
    ui_.mouse.SetYRange(top, top + rows * pitch - 1);
    common::SavedImage marks;
    std::pair<int, int> chosen{0, 0};
    bool cancelled = false;
    for (bool first = true;; first = false) {
        const int column = std::clamp((ui_.mousePos.x - left) / w, 0, columns - 1);
        const int row = std::clamp((ui_.mousePos.y - top) / pitch, 0, rows - 1);
        // chosen starts as cell 0, 0, so the first pass has to draw regardless, or a frame at that
        // cell would not appear.
        if (first || std::pair{column, row} != chosen) {
            chosen = {column, row};
            const int x1 = left + column * w, y1 = top + row * pitch;
            const int x2 = x1 + 30 * w, y2 = y1 + 21 * pitch;
            common::HiddenMouse hidden(ui_);
            // The old marks come off before the new area is saved, otherwise they would be saved
            // with it.
            common::RestoreImage(ui_, marks);
            common::SaveImage(ui_, marks, {x1, y1, x2, y2});
            g.SetColor(ui_.Colour(Role::HighlightFill));
            for (const auto& [cx, cy, dx, dy] : {std::array{x1, y1, 1, 1}, std::array{x2, y1, -1, 1},
                                                 std::array{x1, y2, 1, -1}, std::array{x2, y2, -1, -1}}) {
                g.Line(cx, cy, cx + 30 * dx, cy);
                g.Line(cx, cy, cx, cy + 20 * dy);
            }
        }
        // Releasing accepts the frame and pressing both buttons cancels. The test follows the
        // drawing, so the corner returned is the one last shown.
        const int buttons = ui_.mouse.GetState().status & 3;
        if (buttons == 3) {
            cancelled = true;
            break;
        }
        if (buttons == 0) break;
        if (common::WaitInput(ui_).keyWaiting) (void)ui_.keyboard.ReadCode();
    }
    {
        common::HiddenMouse hidden(ui_);
        common::RestoreImage(ui_, marks);
    }
    ui_.mouse.SetXRange(0, g.MaxX());
    ui_.mouse.SetYRange(0, g.MaxY());
    if (cancelled) {
        ui_.mouse.SetPosition(ui_.CentreX(), ui_.CentreY());
        return std::nullopt;
    }
    ui_.mouse.SetPosition(start.x, start.y);
    return chosen;
}

// The box follows the mouse inside the panel's rectangle; the view follows the box.
bool WaveScreen::DragPositionBox(Waves& waves) {
    auto& g = ui_.graphics;
    const int sx = scale_.sx, sy = scale_.sy, maxX = g.MaxX();
    // Size and grip are read once, since DrawPositionBox replaces positionBox_ on each pass with a
    // box derived from the view.
    const int width = positionBox_.x2 - positionBox_.x1 + 1;
    // At a scale of 7, with a RowSpan of 21 and waveLast 22, the box would fill the 41 pixels of
    // the panel; held to 40 it has one pixel of travel, enough to reach row 1.
    const int height = std::min(positionBox_.y2 - positionBox_.y1 + 1, 6 * sy - 2);
    const int left = maxX - 6 * sx + 3, top = 32 * sy + 28;
    const int grabX = ui_.mousePos.x - positionBox_.x1, grabY = ui_.mousePos.y - positionBox_.y1;
    const int f0 = first_, r0 = row_;
    ui_.mouse.SetXRange(left + grabX, left + grabX + std::max(0, 6 * sx - 4 - width));
    ui_.mouse.SetYRange(top + grabY, top + grabY + std::max(0, 6 * sy - 1 - height));
    for (;;) {
        const int boxX = ui_.mousePos.x - grabX, boxY = ui_.mousePos.y - grabY;
        // The box gives the view, ScrollTo clamps it, and the box is drawn from the result, so it
        // settles where the view can go. The waves are not redrawn here; the return value tells
        // the caller that the view moved.
        const auto [f, r] =
            ViewOfPositionBox(BoxGeometryOf(waves), {boxX, boxY, boxX + width - 1, boxY + height - 1});
        ScrollTo(waves, f, r);
        DrawPositionBox(waves);
        if ((ui_.mouse.GetState().status & 1) == 0) break;
        if (common::WaitInput(ui_).keyWaiting) (void)ui_.keyboard.ReadCode();
    }
    ui_.mouse.SetXRange(0, maxX);
    ui_.mouse.SetYRange(0, g.MaxY());
    return first_ != f0 || row_ != r0;
}

// Maps the view to the box. For 100 vectors and 30 columns at a scale of 8, the width is 30 * 43 /
// 100 = 12 of the 44 pixels inside the panel; from five windows of vectors on it is fixed at 9.
platform::Rect PositionBoxRect(const BoxGeometry& geometry, int first, int row) {
    const int sx = geometry.scale.sx, sy = geometry.scale.sy;
    const int v = geometry.vectors, c = geometry.columns, n = geometry.rowSpan;
    int width = 6 * sx - 4;
    if (v >= 5 * c)
        width = 9;
    else if (v > c)
        width = c * (6 * sx - 5) / v;
    int x = geometry.maxX - 6 * sx + 3;
    // At the last position, first 71 of 100, the shift is 70 * 32 / 70 = 32 pixels, which puts a
    // box of 12 flush with the right side. The test also rules out a division by zero.
    if (v > c) x += (first - 1) * (6 * sx - 4 - width) / (v - c);
    // m is at least the number of rows in view, so the box is not higher than the panel. Adding
    // half the divisor rounds to the nearest: 22 rows of 40 at a scale of 7 give (41 * 22 + 20) /
    // 40 = 23.
    const int m = std::max(n + 1, geometry.waveLast);
    const int height = ((6 * sy - 1) * (n + 1) + m / 2) / m;
    const int span = m - n + 1;
    const int y = 32 * sy + 28 + (row * (6 * sy - height) + span / 2) / span;
    return {x, y, x + width - 1, y + height - 1};
}

// Turns a box back into a view, with rounding. With 100 vectors, 30 columns and a box of 12
// pixels, a shift of 16 gives vector 37, and the full 32 gives 72, clamped to 71. A box without
// room to move gives the start. The row is not clamped to the table here; ScrollTo does that.
std::pair<int, int> ViewOfPositionBox(const BoxGeometry& geometry, const platform::Rect& box) {
    const int sx = geometry.scale.sx, sy = geometry.scale.sy;
    const int v = geometry.vectors, c = geometry.columns, n = geometry.rowSpan;
    const int width = box.x2 - box.x1 + 1;
    const int height = std::min(box.y2 - box.y1 + 1, 6 * sy - 2);
    const int left = geometry.maxX - 6 * sx + 3, top = 32 * sy + 28;
    const int across = 6 * sx - 4 - width, down = 6 * sy - 1 - height;
    int first = 1;
    if (v > c && across > 0) first = ((v - c + 1) * (box.x1 - left) + across / 2) / across + 1;
    first = std::clamp(first, 1, std::max(1, v - c + 1));
    int row = 0;
    if (down > 0) row = ((box.y1 - top) * (std::max(geometry.waveLast, n) - n) + down / 2) / down;
    return {first, row};
}

}  // namespace orvex::simulator
