/*
 * Runs the modal loop in which the user edits the waves. Run sets a mode and hands key and mouse
 * events to OnKey, OnLeftPress and OnRightPress until a key or a right press leaves it. Row modes
 * go through ChooseRow, which gathers a source and perhaps a destination in source_ and
 * sourceEnd_. Edit mode goes through RunTool or ApplyCellEdit with a Cell in window coordinates,
 * so its vector and row depend on the current scroll position. The wave functions make the
 * changes, and their results come back as a redraw, a beep or a message.
 */
#include "simulator/screens/wave_editor.h"

#include <algorithm>
#include <charconv>
#include <string_view>
#include <vector>

#include "common/graphics/boxes.h"
#include "common/graphics/input_field.h"
#include "platform/core/ascii.h"
#include "simulator/screens/sim_ui.h"

namespace orvex::simulator {
namespace {

namespace key = platform::key;
namespace mouse_event = platform::mouse_event;

// The values are shared: ToolAt returns them, DrawToolBar highlights label number tool - 1, and F1
// looks up message 50 + tool. A tool moved here has to move in the label table too.
enum Tool : int {
    kNoTool = 0,
    kRepeat = 1,
    kBBegin = 2,
    kBEnd = 3,
    kBCopy = 4,
    kBMove = 5,
    kBDel = 6,
    kDelC = 7,
    kDelR = 8,
    kInsC = 9,
    kDrag = 10
};

// What a typed key gives a cell in Edit mode.
constexpr std::string_view kCellKeys = "01CHLPXZ";

struct ModePrompt {
    const char* source;
    const char* destination;  // nullptr: the mode needs one choice
};
// Indexed by the value of EditMode, so the order is Note, Copy, Edit, Dele, Move, Swap. A null
// destination also tells ChooseRow to act on the first choice; the empty Edit prompt just removes
// the old one.
constexpr ModePrompt kPrompts[] = {
    {"Note : select Position..", nullptr},
    {"Copy : select Source..", "Copy : select Destination.."},
    {"", nullptr},
    {"Delete : select Signal..", nullptr},
    {"Move : select Source..", "Move : select Destination.."},
    {"Swap : select Source..", "Swap : select Target.."},
};

// A control letter as typed, whatever scan code came with it.
bool IsControl(platform::KeyCode code, char letter) {
    return key::Ascii(code) == key::Ascii(key::Control(letter));
}

bool LeftHeld(common::Ui& ui) {
    return (ui.mouse.GetState().status & 1) != 0;
}

}  // namespace

// The bounds are exclusive, and the vertical ones agree with CellAt. In Edit mode the area starts
// right of the name column, at x > 111 for a scale of 8. OnKey uses this to decide whether Esc may
// leave.
bool WaveEditor::InWaveArea() const {
    const auto p = ui_.mousePos;
    const int left = mode_ == EditMode::Edit ? 111 * screen_.Scale().sx / 8 : 0;
    return p.x > left && p.x < screen_.PanelX() && p.y > 24 && p.y < ui_.graphics.MaxY() - 20;
}

std::optional<WaveEditor::Cell> WaveEditor::CellUnderMouse() const {
    const auto cell = screen_.CellAt(ui_.mousePos.x, ui_.mousePos.y);
    if (!cell) return std::nullopt;
    return Cell{cell->first, cell->second};
}

// The frame comes off first, while the pixels saved under it still match the screen; after the
// redraw they would paste back old waves. The block is handed over in Edit mode only, so the row
// modes show none.
void WaveEditor::Redraw() {
    Frame(std::nullopt);
    screen_.SetHighlight(source_, sourceEnd_);
    screen_.SetBlock(mode_ == EditMode::Edit ? std::optional(block_) : std::nullopt);
    screen_.DrawNameColumn(waves_);
    screen_.DrawWaveWindow(waves_);
}

void WaveEditor::ShowPrompt() {
    const ModePrompt& prompt = kPrompts[static_cast<int>(mode_)];
    screen_.DrawPrompt(source_ >= 0 && prompt.destination ? prompt.destination : prompt.source);
}

// framed_ mirrors what is on the screen. The old frame comes off before a new one is drawn because
// one saved image serves both; the 0, 0 passed with false is ignored.
void WaveEditor::Frame(std::optional<Cell> cell) {
    if (framed_) screen_.FrameCell(0, 0, false);
    framed_ = cell;
    if (framed_) screen_.FrameCell(framed_->column, framed_->screenRow, true);
}

void WaveEditor::Run(EditMode mode) {
    mode_ = mode;
    tool_ = kNoTool;
    source_ = sourceEnd_ = -1;
    if (mode_ == EditMode::Edit) screen_.DrawToolBar(tool_);
    Redraw();
    for (bool leave = false; !leave;) {
        ShowPrompt();
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            leave = OnKey(ui_.keyboard.ReadCode());
        } else if (event.condition == mouse_event::kRightPress) {
            leave = OnRightPress();
        } else if (event.condition == mouse_event::kLeftPress) {
            OnLeftPress();
        } else if (event.condition == mouse_event::kMove && mode_ == EditMode::Edit) {
            const auto cell = CellUnderMouse();
            // Reframe just when the cell changes, not on every pixel of movement. The first
            // comparison makes sure that framed_ holds a value before it is read.
            if (cell.has_value() != framed_.has_value() ||
                (cell && (cell->column != framed_->column || cell->screenRow != framed_->screenRow)))
                Frame(cell);
        }
    }
    // Take off the frame, the prompt, the highlight and the block, then redraw without them.
    // block_ itself survives for the next run. The tool bar took the top strip, so Edit also
    // restores the menu bar.
    Frame(std::nullopt);
    screen_.DrawPrompt("");
    source_ = sourceEnd_ = -1;
    screen_.SetHighlight(-1, -1);
    screen_.SetBlock(std::nullopt);
    screen_.DrawNameColumn(waves_);
    screen_.DrawWaveWindow(waves_);
    if (mode_ == EditMode::Edit) hooks_.redrawMenuBar();
}

void WaveEditor::SelectTool(int tool) {
    tool_ = tool;
    screen_.DrawToolBar(tool_);
}

// Returns true to leave the mode. An arrow takes precedence and scrolls by a page; otherwise an
// armed tool is dropped first, so leaving Edit with a tool armed takes two presses.
bool WaveEditor::OnRightPress() {
    constexpr struct {
        char arrow;
        platform::KeyCode page;
    } kPages[] = {{'u', key::kPageUp}, {'d', key::kPageDown}, {'l', key::kCtrlLeft}, {'r', key::kCtrlRight}};
    const char arrow = screen_.HitScrollArrow(ui_.mousePos.x, ui_.mousePos.y);
    for (const auto& page : kPages)
        if (page.arrow == arrow) {
            if (screen_.Scroll(waves_, page.page, true)) Redraw();
            return false;
        }
    if (mode_ == EditMode::Edit && tool_ != kNoTool) {
        SelectTool(kNoTool);
        return false;
    }
    return true;
}

void WaveEditor::OnLeftPress() {
    const auto p = ui_.mousePos;
    constexpr struct {
        char arrow;
        platform::KeyCode step;
    } kSteps[] = {{'u', key::kUp}, {'d', key::kDown}, {'l', key::kLeft}, {'r', key::kRight}};
    const char arrow = screen_.HitScrollArrow(p.x, p.y);
    for (const auto& step : kSteps)
        if (step.arrow == arrow) {
            if (screen_.Scroll(waves_, step.step, true)) Redraw();
            return;
        }
    if (screen_.InPositionBox(p.x, p.y)) {
        if (screen_.DragPositionBox(waves_)) Redraw();
        return;
    }
    if (mode_ == EditMode::Edit && p.y <= 12) {
        const int tool = ToolAt(p.x);
        if (tool == kNoTool) return;
        SelectTool(tool);
        // BDel works on the marked block, so it runs at once on the click in the bar. RunTool
        // still reads the row of the cell it gets, hence the top-left cell when none is framed.
        if (tool == kBDel) RunTool(kBDel, framed_.value_or(Cell{1, 0}));
        return;
    }
    if (!InWaveArea()) return;
    const auto cell = CellUnderMouse();
    if (!cell) return;
    if (mode_ != EditMode::Edit) {
        ChooseRow(cell->Row(screen_), true);
        return;
    }
    Frame(cell);
    if (tool_ == kNoTool || tool_ == kBDel) {
        const int row = cell->Row(screen_);
        const WaveRow& shown = waves_.table[static_cast<std::size_t>(row)];
        if (shown.IsPin())
            ApplyCellEdit(CycleCell(waves_, cell->Vector(screen_), row), *cell);
        else if (shown.IsNote())
            EditNote(*cell);
        else
            common::Beep(ui_);
        return;
    }
    RunTool(tool_, *cell);
}

// The row modes: a source (a range, dragged with the button held, for Copy, Move and Dele), then a
// destination for the modes that need one.
void WaveEditor::ChooseRow(int row, bool drag) {
    const bool range = mode_ == EditMode::Copy || mode_ == EditMode::Move || mode_ == EditMode::Dele;
    const bool second = kPrompts[static_cast<int>(mode_)].destination != nullptr;
    // Second choice. The source is forgotten whatever the result, before Report redraws, so the
    // highlight goes and the next prompt asks for a source again.
    if (source_ >= 0 && second) {
        EditResult result = EditResult::Refused;
        if (mode_ == EditMode::Copy) result = CopyRows(waves_, source_, sourceEnd_, row);
        if (mode_ == EditMode::Move) result = MoveRows(waves_, source_, sourceEnd_, row);
        if (mode_ == EditMode::Swap) result = SwapRows(waves_, source_, row);
        source_ = sourceEnd_ = -1;
        Report(result);
        return;
    }
    // The row just below the last one can be chosen, but nothing further down: with waveLast 30, a
    // click on row 35 gives 31.
    source_ = sourceEnd_ = std::min(row, waves_.waveLast + 1);
    Redraw();
    if (range && drag) {
        while (LeftHeld(ui_)) {
            if (common::WaitInput(ui_).keyWaiting) (void)ui_.keyboard.ReadCode();
            // The clamp keeps y within what CellAt accepts when the mouse is dragged past the top
            // or bottom, and the fixed x in column 1 makes sideways movement irrelevant.
            const int y = std::clamp(ui_.mousePos.y, 25, ui_.graphics.MaxY() - 21);
            const auto cell = screen_.CellAt(screen_.ColumnLeft(1) + 1, y);
            if (!cell) continue;
            const int end = std::min(cell->second + screen_.Row(), waves_.waveLast);
            if (end == sourceEnd_) continue;
            sourceEnd_ = end;
            Redraw();
        }
    }
    if (mode_ == EditMode::Note) {
        source_ = sourceEnd_ = -1;
        Report(InsertNoteRow(waves_, row));
    } else if (mode_ == EditMode::Dele) {
        const int first = source_, last = sourceEnd_;
        source_ = sourceEnd_ = -1;
        screen_.DrawPrompt("");
        ShowPleaseWait(ui_);
        Report(DeleteRows(waves_, first, last));
    }
}

void WaveEditor::Report(EditResult result) {
    if (result == EditResult::TooManyRows) {
        ShowExceedMaxWave(ui_);
    } else if (result == EditResult::Refused) {
        common::Beep(ui_);
    }
    // Rows may have gone, so the view is clamped again before Redraw, which draws the names ahead
    // of the clamping in DrawWaveWindow. With a RowSpan of 21, row 19 and waveLast down from 40 to
    // 35, the view moves to row 14; names and waves would otherwise differ.
    screen_.ScrollTo(waves_, screen_.First(), screen_.Row());
    Redraw();
}

// Only the rows showing the edited pin change, and each only up to the cell after the edited one.
void WaveEditor::RedrawEditedCell(const Cell& cell) {
    // The frame is lifted and put back around the drawing, so the pixels saved under it are those
    // of the new picture.
    const std::optional<Cell> framed = framed_;
    Frame(std::nullopt);
    const std::string pin = waves_.table[static_cast<std::size_t>(cell.Row(screen_))].pin;
    for (int j = 0; j <= screen_.RowSpan(); ++j) {
        const int r = screen_.Row() + j;
        if (r > waves_.waveLast) break;
        if (waves_.table[static_cast<std::size_t>(r)].pin == pin)
            screen_.DrawRowVectors(waves_, j, cell.column);
    }
    screen_.DrawPositionBox(waves_);
    Frame(framed);
}

void WaveEditor::ApplyCellEdit(CellEdit edit, const Cell& cell) {
    switch (edit) {
        case CellEdit::Done:
            RedrawEditedCell(cell);
            return;
        case CellEdit::Refused:
            common::Beep(ui_);
            return;
        case CellEdit::AtLimit:
            hooks_.timedMessage("Error! Maxmum " + std::to_string(waves_.vectorLimit - 1) + " vectors only",
                                1300);
            return;
    }
}

// tool is the tool to run, tool_ the one armed in the bar. They differ when a key starts a tool,
// so the block marking and copying steps test tool_ before changing the bar. The row must lie
// within the table, as it is read before the switch.
void WaveEditor::RunTool(int tool, const Cell& cell) {
    const int v = cell.Vector(screen_), r = cell.Row(screen_);
    const bool pin = waves_.table[static_cast<std::size_t>(r)].IsPin();
    switch (tool) {
        case kRepeat:
            if (pin)
                Repeat(cell);
            else
                common::Beep(ui_);
            return;
        case kBBegin:
        case kBEnd: {
            const WaveBlock before = block_;
            if (!SetBlockCorner(waves_, block_, v, r, tool == kBEnd)) {
                common::Beep(ui_);
                return;
            }
            if (!(block_ == before)) Redraw();
            // Marking is a guided pair: an armed BBegin moves on to BEnd, and BEnd disarms.
            // Started by F7 or F8 with no tool armed, the bar stays as it is.
            if (tool_ == kBBegin)
                SelectTool(kBEnd);
            else if (tool_ == kBEnd)
                SelectTool(kNoTool);
            return;
        }
        case kBCopy:
        case kBMove:
            // After a copy or a refusal the tool stays armed for another cell. Dropped disarms it,
            // unless it was started by a key and another tool is armed.
            switch (CopyBlock(waves_, block_, v, r, tool == kBMove)) {
                case BlockCopyResult::Copied:
                    Redraw();
                    return;
                case BlockCopyResult::Refused:
                    common::Beep(ui_);
                    return;
                case BlockCopyResult::Dropped:
                    common::Beep(ui_);
                    if (tool_ == tool) SelectTool(kNoTool);
                    return;
                case BlockCopyResult::AtLimit:
                    common::Beep(ui_);
                    hooks_.timedMessage(
                        "Error! Maxmum " + std::to_string(waves_.vectorLimit - 1) + " vectors only", 1300);
                    return;
            }
            return;
        case kBDel:
            // The tests run in order: the question is asked only for a complete block, and No ends
            // in the beep like a refusal.
            if (block_.Complete() && hooks_.askDeleteBlock() && DeleteBlock(waves_, block_))
                Redraw();
            else
                common::Beep(ui_);
            SelectTool(kNoTool);
            return;
        case kDelC:
            // The last vector is not accepted here: of 10 vectors, 9 can be deleted and 10 beeps.
            if (v <= waves_.VectorCount() - 1 && DeleteVector(waves_, v))
                Redraw();
            else
                common::Beep(ui_);
            return;
        case kDelR:
            if (!pin) {
                common::Beep(ui_);
                return;
            }
            ClearRowStates(waves_, r);
            Redraw();
            return;
        case kInsC:
            if (waves_.VectorCount() >= waves_.vectorLimit)
                hooks_.timedMessage(
                    "Error! Maxmum " + std::to_string(waves_.vectorLimit - 1) + " vectors only", 1300);
            else if (v <= waves_.VectorCount() && InsertVector(waves_, v))
                Redraw();
            else
                common::Beep(ui_);
            return;
        case kDrag:
            Drag(cell);
            return;
    }
}

// "Length? >" in a box at the cell, then the cell's state repeated.
void WaveEditor::Repeat(const Cell& cell) {
    const int v = cell.Vector(screen_), r = cell.Row(screen_);
    if (!CanRepeat(waves_, v, r)) {
        common::Beep(ui_);
        return;
    }
    auto& g = ui_.graphics;
    const int x = std::min(screen_.ColumnLeft(cell.column), g.MaxX() - 200);
    // The box is placed so as not to hide its cell. At a scale of 7, row 5 covers y 94 to 107 and
    // its box 70 to 91, just above. Rows 0 and 1 have no room above, so row 0, y 24 to 37, gets 42
    // to 63.
    const int y = 2 * screen_.Scale().sy * (cell.screenRow < 2 ? cell.screenRow + 3 : cell.screenRow);
    const platform::Rect rect{x, y, x + 200, y + 21};
    std::string text;
    platform::KeyCode last;
    {
        common::HiddenMouse hidden(ui_);
        common::SaveUnder(ui_, rect);
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::PanelFill));
        g.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
        g.SetColor(ui_.Colour(common::Role::FrameColour));
        g.Rectangle(rect.x1 + 1, rect.y1 + 1, rect.x2 - 1, rect.y2 - 1);
        g.Rectangle(rect.x1 + 3, rect.y1 + 3, rect.x2 - 3, rect.y2 - 3);
        g.SetColor(ui_.Colour(common::Role::PanelText));
        g.SetTextJustify(platform::HorizontalJustify::Left, platform::VerticalJustify::Top);
        g.OutTextXY(x + 13, y + 7, "Length? >");
        const int fieldX = x + 13 + 10 * ui_.charWidth;
        g.MoveTo(fieldX, y + 7);
        last = common::EditTextField(ui_, text, fieldX, 4, ui_.Colour(common::Role::PanelText),
                                     ui_.Colour(common::Role::PanelFill));
    }
    common::RestoreUnder(ui_);
    if (last == key::kEscape) return;
    const auto begin = text.find_first_not_of(' '), end = text.find_last_not_of(' ');
    const std::string_view digits = begin == std::string::npos
                                        ? std::string_view()
                                        : std::string_view(text).substr(begin, end - begin + 1);
    int length = 1;
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // The whole entry must be a number. For 12a the parser stores 12 and stops at the a, so length
    // is set back to 1, and the repeat still goes ahead with that 1.
    if (digits.empty() || parsed.ec != std::errc() || parsed.ptr != digits.data() + digits.size()) {
        length = 1;
        hooks_.timedMessage("Error! Not a valid number ", 1300);
    } else if (length > RepeatLimit(waves_, v)) {
        length = RepeatLimit(waves_, v);
        hooks_.timedMessage("Error! not enough memory, truncat to " + std::to_string(length), 1300);
    }
    if (length > 100) ShowPleaseWait(ui_);
    if (RepeatCell(waves_, v, r, length)) Redraw();
}

// The mouse draws the row's trace from the cell on: above the middle line high, below it low; a
// left click sets the cells up to the column under the mouse, Esc leaves them as they were.
void WaveEditor::Drag(const Cell& cell) {
    const int v = cell.Vector(screen_), r = cell.Row(screen_);
    if (!CanDrag(waves_, v, r)) {
        common::Beep(ui_);
        return;
    }
    auto& g = ui_.graphics;
    const int middle = screen_.MiddleY(cell.screenRow), level = screen_.LevelOffset();
    const int left = screen_.ColumnLeft(cell.column), right = screen_.PanelX() - 1;
    const platform::Rect band{left, screen_.RowTop(cell.screenRow), right, screen_.RowBottom(cell.screenRow)};
    common::SavedImage saved;
    {
        common::HiddenMouse hidden(ui_);
        common::SaveImage(ui_, saved, band);
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::Background));
        g.Bar(band.x1, band.y1, band.x2, band.y2);
        g.SetColor(15);
        g.Line(left, middle - level, left, middle + level);
    }
    // The pointer is held in the row's band, so its y reads as a level and its x as a distance.
    // Each way out of the loop passes the lines that lift these limits.
    ui_.mouse.SetXRange(left, right);
    ui_.mouse.SetYRange(middle - level, middle + level);
    // The level the trace had at each pixel from the start to the mouse: moving right extends it at
    // the mouse's level, moving back left takes it back.
    std::vector<bool> trace;
    bool done = false;
    for (;;) {
        // trace has one entry per pixel. With the mouse 3 pixels out and high there are 4 high
        // entries; moving to 6 pixels and low makes 7, the new 3 low. Setting the last entry lets
        // vertical movement change the level on the spot.
        const int reach = std::max(0, ui_.mousePos.x - left);
        const bool high = ui_.mousePos.y < middle;
        trace.resize(static_cast<std::size_t>(reach) + 1, high);
        trace.back() = high;
        {
            common::HiddenMouse hidden(ui_);
            g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::Background));
            g.Bar(left + 1, band.y1, band.x2, band.y2);
            const int colour = dragOutput_ ? ui_.palette.Slot(static_cast<int>(WaveRole::Expectation))
                                           : ui_.palette.Slot(static_cast<int>(WaveRole::Ink));
            g.SetColor(colour);
            g.SetLineStyle(platform::LineStyle::Solid, 0, dragOutput_ && g.MaxColor() < 4 ? 3 : 1);
            const auto levelY = [&](bool on) { return on ? middle - level : middle + level; };
            std::size_t runStart = 0;
            // Draw runs of equal level with an edge between neighbours; the pass with i equal to
            // the size closes the last run. High, high, low, low gives pixels 0 to 1 high, an edge
            // at 2, then 2 to 3 low.
            for (std::size_t i = 1; i <= trace.size(); ++i) {
                if (i < trace.size() && trace[i] == trace[runStart]) continue;
                const int x1 = left + static_cast<int>(runStart), x2 = left + static_cast<int>(i) - 1;
                g.Line(x1, levelY(trace[runStart]), x2, levelY(trace[runStart]));
                if (i < trace.size()) g.Line(x2 + 1, middle - level, x2 + 1, middle + level);
                runStart = i;
            }
            g.SetLineStyle(platform::LineStyle::Solid, 0, 1);
        }
        const common::InputEvent event = common::WaitInput(ui_);
        if (event.keyWaiting) {
            const platform::KeyCode code = ui_.keyboard.ReadCode();
            if (code == key::kEscape) break;
            if (IsControl(code, 'X')) dragOutput_ = !dragOutput_;
            continue;
        }
        if (event.condition == mouse_event::kLeftPress) {
            done = true;
            break;
        }
        if (event.condition == mouse_event::kRightPress) break;
    }
    ui_.mouse.SetXRange(0, g.MaxX());
    ui_.mouse.SetYRange(0, g.MaxY());
    {
        common::HiddenMouse hidden(ui_);
        common::RestoreImage(ui_, saved);
    }
    // A cancelled drag changed no cell, and the restored band includes the frame, so framed_ still
    // holds and no redraw is needed.
    if (!done) return;
    // The end column: the one under the mouse, or the one before when its middle was not passed.
    int column = cell.column;
    for (int i = cell.column; i <= 30; ++i)
        if (screen_.ColumnLeft(i) <= ui_.mousePos.x) column = i;
    // A column counts once its middle is reached. With cells 16 pixels wide and a start in column
    // 3, a mouse 20 pixels on is in column 4 but before its middle at 24, so the fill ends at 3.
    // The start column is filled in any case.
    if (ui_.mousePos.x < screen_.ColumnLeft(column) + screen_.CellWidth() / 2)
        column = std::max(cell.column, column - 1);
    // The level at the click gives one value for the whole fill: 0 or 1, or L or H when drawing
    // expected levels.
    const bool high = ui_.mousePos.y < middle;
    const char value = dragOutput_ ? (high ? 'H' : 'L') : (high ? '1' : '0');
    const int last = column + screen_.First() - 1;
    switch (DragFill(waves_, r, v, last, value)) {
        case EditResult::Done:
            break;
        case EditResult::AtLimit:
            hooks_.timedMessage("Error! Maxmum " + std::to_string(waves_.vectorLimit - 1) + " vectors only",
                                1300);
            break;
        default:
            common::Beep(ui_);
            break;
    }
    Redraw();
}

// The note at a cell of a note row, edited in a bar across the top of the window; an empty text
// removes it.
void WaveEditor::EditNote(const Cell& cell) {
    const int v = cell.Vector(screen_), r = cell.Row(screen_);
    const auto covering = std::find_if(waves_.notes.begin(), waves_.notes.end(), [&](const WaveNote& note) {
        return note.row == r && note.first <= v && v <= note.last;
    });
    std::string text = covering == waves_.notes.end() ? std::string() : covering->text;
    // An existing note is edited from its own start, wherever in it the cell lies: for a note over
    // vectors 5 to 12, a click on 8 writes back at 5.
    const int first = covering == waves_.notes.end() ? v : covering->first;
    auto& g = ui_.graphics;
    const int sx = screen_.Scale().sx;
    const platform::Rect rect{14 * sx, 13, screen_.PanelX(), 25};
    {
        common::HiddenMouse hidden(ui_);
        common::SaveUnder(ui_, rect);
        g.SetFillStyle(platform::FillPattern::Solid, ui_.Colour(common::Role::AccentFill));
        g.Bar(rect.x1, rect.y1, rect.x2, rect.y2);
        const int fieldX = 59 * sx / 4;
        g.MoveTo(fieldX, 16);
        (void)common::EditTextField(ui_, text, fieldX, kNoteTextLength, ui_.Colour(common::Role::AccentText),
                                    ui_.Colour(common::Role::AccentFill));
    }
    common::RestoreUnder(ui_);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    if (SetWaveNote(waves_, first, r, text)) Redraw();
    ui_.mouse.SetPosition(screen_.ColumnLeft(cell.column) + screen_.CellWidth(),
                          screen_.MiddleY(cell.screenRow));
}

// Reads the second key of a two-key command. False means an unknown key, and the caller beeps; a
// known one returns true even when no framed cell let it run.
bool WaveEditor::ControlPrefix(char prefix) {
    const platform::KeyCode next = ui_.keyboard.ReadCode();
    if (prefix == 'Q') {
        if (IsControl(next, 'A') || next == 'a' || next == 'A') {
            if (framed_) RunTool(kRepeat, *framed_);
            return true;
        }
        return false;
    }
    constexpr struct {
        char letter;
        int tool;
    } kBlockKeys[] = {{'B', kBBegin}, {'K', kBEnd}, {'C', kBCopy}, {'V', kBMove}, {'Y', kBDel}};
    // The second key counts with or without Ctrl and in either case: b, B and Ctrl-B after Ctrl-K
    // run BBegin.
    for (const auto& entry : kBlockKeys)
        if (IsControl(next, entry.letter) ||
            platform::UpperAscii(static_cast<char>(next & 0xFF)) == entry.letter) {
            if (framed_ || entry.tool == kBDel) RunTool(entry.tool, framed_.value_or(Cell{1, 0}));
            return true;
        }
    return false;
}

// Returns true to leave the mode, which takes Esc with no tool armed and the mouse in the wave
// area. Scrolling and Ctrl-K are tested early because they work wherever the mouse is.
bool WaveEditor::OnKey(platform::KeyCode code) {
    const bool edit = mode_ == EditMode::Edit;
    const bool inside = InWaveArea();
    if (code == key::kEscape) {
        if (edit && tool_ != kNoTool) {
            SelectTool(kNoTool);
            return false;
        }
        return inside;
    }
    if (code == key::kF1) {
        if (tool_ != kNoTool) hooks_.showLines(SimMessage(50 + tool_));
        return false;
    }
    if (screen_.Scroll(waves_, code, true)) {
        Redraw();
        return false;
    }
    constexpr platform::KeyCode kNavigation[] = {key::kHome,     key::kEnd,      key::kUp,   key::kDown,
                                                 key::kPageUp,   key::kPageDown, key::kLeft, key::kRight,
                                                 key::kCtrlLeft, key::kCtrlRight};
    // Scroll also returns false when the view is already at its limit. These keys end here then,
    // instead of being treated as unknown further down.
    if (std::find(std::begin(kNavigation), std::end(kNavigation), code) != std::end(kNavigation))
        return false;
    if (edit && IsControl(code, 'K')) {
        if (!ControlPrefix('K')) common::Beep(ui_);
        return false;
    }
    const bool extended = (code & 0xFF) == 0;
    if (!inside && !extended) return false;
    if (edit && framed_) {
        // Each tool key: an extended key, or a control letter.
        constexpr struct {
            platform::KeyCode code;
            char control;
            int tool;
        } kToolKeys[] = {{key::Function(7), 0, kBBegin},
                         {key::Function(8), 0, kBEnd},
                         {key::kInsert, 0, kInsC},
                         {key::kDelete, 0, kDelC},
                         {0, 'G', kDelC},
                         {0, 'Y', kDelR}};
        // Zero marks the unused half of an entry and must not match a key. The tool runs on the
        // framed cell without being armed.
        for (const auto& entry : kToolKeys)
            if ((entry.code != 0 && entry.code == code) ||
                (entry.control != 0 && IsControl(code, entry.control))) {
                RunTool(entry.tool, *framed_);
                return false;
            }
        if (IsControl(code, 'Q')) {
            if (!ControlPrefix('Q')) common::Beep(ui_);
            return false;
        }
    }
    if (extended) {
        common::Beep(ui_);
        return false;
    }
    const auto cell = CellUnderMouse();
    if (!cell) return false;
    const int row = cell->Row(screen_);
    if (!edit) {
        if (code == key::kEnter) ChooseRow(row, false);
        return false;
    }
    const WaveRow& shown = waves_.table[static_cast<std::size_t>(row)];
    if (code == key::kEnter) {
        if (shown.IsNote()) EditNote(*cell);
        return false;
    }
    const char c = platform::UpperAscii(static_cast<char>(code & 0xFF));
    // Letters that name no state are ignored; the beep is for a valid letter on a row that is not
    // a pin.
    if (kCellKeys.find(c) == std::string_view::npos) return false;
    if (!shown.IsPin()) {
        common::Beep(ui_);
        return false;
    }
    ApplyCellEdit(SetCell(waves_, cell->Vector(screen_), row, c), *cell);
    return false;
}

}  // namespace orvex::simulator
