// The waveform screen: the frame with its title and status bars, the name column, the wave window
// traced cell by cell, the vector numbers and grid, the mode panel, the scroll arrows and the
// position box, in the normal view of 30 vectors by 22 rows or the zoomed one of 60 by 31.
#pragma once

#include <string>

#include <array>

#include "common/graphics/ui.h"
#include "simulator/engine/waves.h"
#include "simulator/screens/sim_ui.h"

namespace orvex::simulator {

// The factors that scale the screen's positions: x by the width, y by the height of the mode.
struct ScreenScale {
    int sx = 8, sy = 7;
};
ScreenScale ScaleFor(int maxX, int maxY);

inline constexpr int kModeButtons = 8;
inline constexpr const char* kModeLabels[kModeButtons] = {"Note", "Copy", "Edit", "Dele",
                                                          "Move", "Swap", "Zoom", "DSN "};

// What the status bar shows.
struct StatusLine {
    std::string cfgName;
    std::string deviceName;
    bool fromJedec = false;
    bool allowNoPinNames = false;
};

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
    void SetLabelOption(int option, bool vx5420) { labelOption_ = option, vx5420_ = vx5420; }
    void ToggleGrid();

    // The whole screen body, the title bar (the menus draw on it) and the status bar.
    void DrawFrame(const StatusLine& status);
    void DrawStatusBar(const StatusLine& status);
    void DrawModePanel();
    void HighlightModeButton(int button);
    void DrawScrollArrows(char active);
    void DrawNameColumn(const Waves& waves);
    void DrawWaveWindow(Waves& waves);
    void DrawPositionBox(Waves& waves);

    // The arrow under a point: 'u', 'd', 'l', 'r', or '?'.
    char HitScrollArrow(int x, int y) const;
    // The mode button under a point, or -1.
    int ModeButtonAt(int x, int y) const;
    bool InPositionBox(int x, int y) const;
    int ButtonY(int button) const { return scale_.sy * (2 * button + 3) + 13; }

  private:
    int ColumnX(int column) const;
    int BaseY(int screenRow) const;
    int LabelPitch() const;
    int PanelLeft() const { return ui_.graphics.MaxX() - 6 * scale_.sx; }
    int WaveColour(WaveRole role) const;
    void DrawRow(const Waves& waves, int screenRow);
    void DrawCell(const WaveRow& row, char mark, char state, int column, int screenRow);
    void DrawGrid(int colour);
    void DrawNotes(const Waves& waves);
    void Edge(int x, int y1, int y2, int column);

    common::Ui& ui_;
    ScreenScale scale_;
    bool zoom_ = false;
    bool gridShown_ = true;
    bool monochrome_ = false;
    int first_ = 1, row_ = 0;
    int labelOption_ = 0;
    bool vx5420_ = false;
    // The trace of each screen row: its pen and the last value drawn.
    std::array<int, 31> pen_{};
    std::array<char, 31> last_{};
    platform::Rect positionBox_;
};

}  // namespace orvex::simulator
