// The waveform editor on the Simulate screen: the Note, Copy, Edit, Dele, Move and Swap modes, and in
// Edit mode the tool bar with Repeat, the block tools, DelC, DelR, InsC and Drag.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "common/graphics/ui.h"
#include "simulator/engine/session.h"
#include "simulator/engine/wave_edits.h"
#include "simulator/screens/wave_screen.h"

namespace orvex::simulator {

enum class EditMode { Note = 0, Copy = 1, Edit = 2, Dele = 3, Move = 4, Swap = 5 };

// What the editor asks of the program around it.
struct EditorHooks {
    std::function<void(const MessageLines&)> showLines;         // until a key or a click
    std::function<void(const std::string&, int)> timedMessage;  // for a number of milliseconds
    std::function<bool()> askDeleteBlock;                       // "Delete Block?": true for Yes
    std::function<void()> redrawMenuBar;
};

class WaveEditor {
  public:
    WaveEditor(common::Ui& ui, WaveScreen& screen, Waves& waves, EditorHooks hooks)
        : ui_(ui), screen_(screen), waves_(waves), hooks_(std::move(hooks)) {}

    // Runs a mode until the user leaves it.
    void Run(EditMode mode);
    // The waves were set up anew: no block.
    void ClearBlock() { block_ = {}; }
    const WaveBlock& Block() const { return block_; }

  private:
    struct Cell {
        int column, screenRow;
        int Vector(const WaveScreen& s) const { return column + s.First() - 1; }
        int Row(const WaveScreen& s) const { return screenRow + s.Row(); }
    };

    std::optional<Cell> CellUnderMouse() const;
    bool InWaveArea() const;
    void Redraw();
    void ShowPrompt();
    void Frame(std::optional<Cell> cell);
    [[nodiscard]] bool OnKey(platform::KeyCode code);
    [[nodiscard]] bool OnRightPress();
    void OnLeftPress();
    void ChooseRow(int row, bool drag);
    void Report(EditResult result);
    void RunTool(int tool, const Cell& cell);
    void ApplyCellEdit(CellEdit edit, const Cell& cell);
    void RedrawEditedCell(const Cell& cell);
    void Repeat(const Cell& cell);
    void Drag(const Cell& cell);
    void EditNote(const Cell& cell);
    [[nodiscard]] bool ControlPrefix(char prefix);
    void SelectTool(int tool);

    common::Ui& ui_;
    WaveScreen& screen_;
    Waves& waves_;
    EditorHooks hooks_;
    EditMode mode_ = EditMode::Edit;
    int tool_ = 0;
    WaveBlock block_;
    std::optional<Cell> framed_;
    int source_ = -1, sourceEnd_ = -1;  // absolute rows of the chosen range
    bool dragOutput_ = false;           // Drag draws expected levels L and H
};

}  // namespace orvex::simulator
