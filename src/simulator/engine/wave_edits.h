// The waveform editor's operations that change more than one cell: the row commands (a new note row,
// deleting, copying, moving and swapping rows, each keeping states, marks and notes with their
// rows), the block of the Edit tools (copy, move, delete), Repeat and Drag.
#pragma once

#include <vector>

#include "simulator/engine/waves.h"

namespace orvex::simulator {

// The largest WaveLast the row commands may leave; rows above it are blank note rows.
inline constexpr int kMaxWaveLast = 98;

enum class EditResult {
    Done,
    Refused,      // a beep; nothing changed
    TooManyRows,  // "Exceed max wave number, command ignored."
    AtLimit,      // "Error! Maxmum n vectors only"
};

// Every row whose designation equals that of `row` (the row itself first); a note row only itself.
std::vector<int> RowsShowingPin(const Waves& waves, int row);

// The row commands of the Note, Dele, Copy, Move and Swap modes. A range is given by its two ends
// in either order; a destination is the row before which the rows go.
[[nodiscard]] EditResult InsertNoteRow(Waves& waves, int at);
[[nodiscard]] EditResult DeleteRows(Waves& waves, int first, int last);
[[nodiscard]] EditResult CopyRows(Waves& waves, int first, int last, int to);
[[nodiscard]] EditResult MoveRows(Waves& waves, int first, int last, int to);
[[nodiscard]] EditResult SwapRows(Waves& waves, int a, int b);

// The block of the Edit tools: vectors and rows, absolute. Vector 0 means not chosen.
struct WaveBlock {
    int beginVector = 0, endVector = 0;
    int beginRow = 0, endRow = 0;
    bool Complete() const { return beginVector > 0 && endVector >= beginVector && endRow >= beginRow; }
    bool Contains(int vector, int row) const {
        return Complete() && vector >= beginVector && vector <= endVector && row >= beginRow && row <= endRow;
    }
    bool operator==(const WaveBlock&) const = default;
};

// BBegin and BEnd: a corner of the block, on a row of a pin, an I/O cell or a logic cell.
[[nodiscard]] bool SetBlockCorner(const Waves& waves, WaveBlock& block, int vector, int row, bool end);

enum class BlockCopyResult {
    Copied,
    Refused,  // a beep; the tool stays chosen
    Dropped,  // a beep; the tool is dropped
    AtLimit,  // "Error! Maxmum n vectors only"
};

// BCopy and BMove: the block is inserted into the rows from (vector, row) on, whose old values
// follow it; the block then names the copy. BMove leaves X in the source cells.
[[nodiscard]] BlockCopyResult CopyBlock(Waves& waves, WaveBlock& block, int vector, int row, bool move);

// BDel: the block's cells are removed from its rows, later values moving left. The block is cleared.
[[nodiscard]] bool DeleteBlock(Waves& waves, WaveBlock& block);

// Repeat: the cell's state copied into the cell and the following length - 1 cells. False, writing
// nothing, when the length is below 2 or the cell cannot be written.
[[nodiscard]] bool RepeatCell(Waves& waves, int vector, int row, int length);
// Whether Repeat may start at a cell: the cell exists and the row has a value before it.
bool CanRepeat(const Waves& waves, int vector, int row);
// The most a Repeat at a vector may write.
int RepeatLimit(const Waves& waves, int vector);

// Drag: one value into the cells from one vector to another on a pin row.
[[nodiscard]] EditResult DragFill(Waves& waves, int row, int from, int to, char value);
// Whether a drag may start at a cell.
bool CanDrag(const Waves& waves, int vector, int row);

}  // namespace orvex::simulator
