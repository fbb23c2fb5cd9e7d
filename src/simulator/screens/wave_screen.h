// The waveform screen: the frame with its title and status bars, the name column, the wave window
// traced cell by cell, the vector numbers and grid, the mode panel, the scroll arrows and the
// position box, in the normal view of 30 vectors by 22 rows or the zoomed one of 60 by 31.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "common/graphics/ui.h"
#include "common/waves/trace.h"
#include "simulator/engine/wave_edits.h"
#include "simulator/engine/waves.h"
#include "simulator/screens/sim_ui.h"

namespace orvex::simulator {

// The factors that scale the screen's positions: x by the width, y by the height of the mode.
struct ScreenScale {
    int sx = 8, sy = 7;
};
ScreenScale ScaleFor(int maxX, int maxY);

inline constexpr int kModeButtons = 8;
// The first six buttons start the editor; their first letters are their keys.
inline constexpr int kEditModeButtons = 6;
inline constexpr const char* kModeLabels[kModeButtons] = {"Note", "Copy", "Edit", "Dele",
                                                          "Move", "Swap", "Zoom", "DSN "};

// What the status bar shows.
struct StatusLine {
    std::string cfgName;
    std::string deviceName;
    bool fromJedec = false;
    bool allowNoPinNames = false;
};

// What the position box in the panel depends on.
struct BoxGeometry {
    ScreenScale scale;
    int maxX = 639;
    int vectors = 0, columns = 30, rowSpan = 21, waveLast = 30;
};
// The position box for the view (first, row).
platform::Rect PositionBoxRect(const BoxGeometry& geometry, int first, int row);
// The view a box dragged to `box` stands for: its x moves over the room that the box leaves in the
// panel (6 sx - 4 - its width; F is 1 when there is none), its y likewise. F stays within the list.
std::pair<int, int> ViewOfPositionBox(const BoxGeometry& geometry, const platform::Rect& box);

// The Edit tool (1..10) whose label on the tool bar lies under x, 0 for none.
int ToolAt(int x);

class WaveScreen {
  public:
    explicit WaveScreen(common::Ui& ui);

    int Columns() const { return zoom_ ? 60 : 30; }
    int RowSpan() const { return zoom_ ? 30 : 21; }
    bool Zoomed() const { return zoom_; }
    void SetZoom(bool on) { zoom_ = on; }
    int First() const { return first_; }
    int Row() const { return row_; }
    // Keeps F within 1 .. VectorCount - Columns + 1 and R within 0 .. WaveLast - RowSpan.
    void ScrollTo(const Waves& waves, int first, int row);
    // The label column shows `AltPin` while the option is set; where the rows name the pins by their
    // PLCC numbers first, while it is not.
    void SetLabelOption(int option, bool plccFirst) { labelOption_ = option, plccFirst_ = plccFirst; }
    // Below five colours the prompts are black on white.
    void SetColourCount(int count) { plainColours_ = count < 5; }
    void ToggleGrid();

    // The whole screen body, the title bar (the menus draw on it) and the status bar.
    void DrawFrame(const StatusLine& status);
    void DrawStatusBar(const StatusLine& status);
    void DrawModePanel();
    void HighlightModeButton(int button);
    // The first letters of the editing modes, in the enabled or the disabled text colour.
    void DrawModeHotLetters(bool enabled);
    void DrawScrollArrows(char active);
    void DrawNameColumn(const Waves& waves);
    void DrawWaveWindow(Waves& waves);
    void DrawPositionBox(Waves& waves);
    // One screen row redrawn from column 1 to the column after an edited one.
    void DrawRowVectors(Waves& waves, int screenRow, int column);

    // One vector column of a run's progress: its cells in every visible row and, every tenth
    // column, its number with a dotted line; column 1 clears the window first.
    void DrawProgressColumn(const Waves& waves, int column, int number);
    // Clears the wave window and the name column for a run's progress.
    void ClearWaveArea();
    // Moves the view by a navigation key; false when the key is none or nothing would change. The
    // editor pages by 22 rows and 29 vectors, the main loop by the view's rows and vectors.
    [[nodiscard]] bool Scroll(const Waves& waves, platform::KeyCode code, bool editorSteps);

    // The cell under a point: its column (1..30) and screen row (0..21).
    std::optional<std::pair<int, int>> CellAt(int x, int y) const;
    // The rows highlighted by the row modes (absolute, -1 for none) and the block shown, both drawn
    // under the cells at the next redraw.
    void SetHighlight(int firstRow, int lastRow) {
        highlight_ = {std::min(firstRow, lastRow), std::max(firstRow, lastRow)};
    }
    void SetBlock(std::optional<WaveBlock> block) { block_ = block; }
    // While the view is dragged: the column and row under the pointer as bands, the column's vector
    // number above it; off puts the screen under them back.
    void ShowDragBands(int column, int screenRow, bool on);
    // A frame around one cell; off puts the screen under it back.
    void FrameCell(int column, int screenRow, bool on);
    // The Edit tools over the menu bar, the chosen one highlighted (0: none).
    void DrawToolBar(int tool);
    // The prompt of a row mode; an empty text removes it.
    void DrawPrompt(std::string_view text);
    int ColumnLeft(int column) const { return ColumnX(column); }
    int CellWidth() const { return zoom_ ? scale_.sx : 2 * scale_.sx; }
    // The middle line of a screen row's band, and the levels of a drawn trace above and below it.
    int MiddleY(int screenRow) const;
    int LevelOffset() const { return scale_.sy / 2 + (scale_.sy == 7 ? 1 : 0); }
    int RowTop(int screenRow) const { return 2 * screenRow * scale_.sy + 25; }
    int RowBottom(int screenRow) const { return 2 * screenRow * scale_.sy + scale_.sy + 29; }
    int PanelX() const { return PanelLeft(); }
    const ScreenScale& Scale() const { return scale_; }
    // In the zoomed view, while the left button is held, a frame of the normal view's size follows
    // the pointer in cell steps; on release the offsets of its top-left cell from the first shown.
    // None when the right button ends it.
    std::optional<std::pair<int, int>> ChooseZoomWindow(const Waves& waves);
    // Drags the position box while the left button is held; true when the view moved.
    [[nodiscard]] bool DragPositionBox(Waves& waves);

    // The arrow under a point: 'u', 'd', 'l', 'r', or '?'.
    char HitScrollArrow(int x, int y) const;
    // The mode button under a point, or -1.
    int ModeButtonAt(int x, int y) const;
    bool InPositionBox(int x, int y) const;
    int ButtonY(int button) const { return scale_.sy * (2 * button + 3) + 13; }

  private:
    BoxGeometry BoxGeometryOf(const Waves& waves) const;
    common::WaveLayout Layout() const;
    int ColumnX(int column) const;
    int BaseY(int screenRow) const;
    int LabelPitch() const;
    int PanelLeft() const { return ui_.graphics.MaxX() - 6 * scale_.sx; }
    int WaveColour(WaveRole role) const;
    void DrawRow(const Waves& waves, int screenRow);
    void DrawCell(const WaveRow& row, char mark, char state, int column, int screenRow);
    void DrawGrid(int colour);
    void DrawNotes(const Waves& waves);
    void DrawUnderlays(const Waves& waves);

    common::Ui& ui_;
    ScreenScale scale_;
    bool zoom_ = false;
    bool gridShown_ = true;
    bool monochrome_ = false;
    bool plainColours_ = false;
    int first_ = 1, row_ = 0;
    int labelOption_ = 0;
    bool plccFirst_ = false;
    common::WaveTrace trace_;
    platform::Rect positionBox_;
    std::pair<int, int> highlight_{-1, -1};
    std::optional<WaveBlock> block_;
    common::SavedImage frame_;
    common::SavedImage promptImage_;
    common::SavedImage columnBand_, rowBand_;
};

}  // namespace orvex::simulator
