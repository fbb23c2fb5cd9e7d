/*
 * Rearranges the waveform table in bulk: whole rows are permuted, and blocks of states are
 * inserted or cut out along the vector axis. The row commands express a rearrangement as a
 * RowOrder and let Reorder carry table, states, marks and notes through it together, then settle
 * waveLast. CopyBlock tests its limits before it changes a cell, because it writes through
 * WriteState, which has few checks of its own. Repeat and drag go through SetCell and rely on its
 * checks and on the list growing behind it. Vectors count from 1 in the calls but from 0 in
 * waves.vectors; rows count from 0 in both.
 */
#include "simulator/engine/wave_edits.h"

#include <algorithm>
#include <numeric>

namespace orvex::simulator {
namespace {

using RowOrder = std::array<int, kWaveRows>;  // new row index -> old row index

RowOrder Identity() {
    RowOrder order{};
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Puts every row, with its states, marks and notes, where the order says.
void Reorder(Waves& waves, const RowOrder& order) {
    // The table is copied first because the order may name a row that an earlier pass has already
    // overwritten. The order must be a permutation: a row left out of it would lose its data, and
    // its notes would land on row 0.
    const WaveTable table = waves.table;
    std::array<int, kWaveRows> newIndexOf{};
    for (int n = 0; n < kWaveRows; ++n) {
        waves.table[static_cast<std::size_t>(n)] = table[static_cast<std::size_t>(order[n])];
        newIndexOf[static_cast<std::size_t>(order[n])] = n;
    }
    for (VectorRecord& record : waves.vectors) {
        const VectorRecord old = record;
        for (std::size_t n = 0; n < kWaveRows; ++n) {
            record.states[n] = old.states[static_cast<std::size_t>(order[n])];
            record.marks[n] = old.marks[static_cast<std::size_t>(order[n])];
        }
    }
    // A note stores its row number, so it needs the inverse of the order: when order[4] is 11, the
    // notes of old row 11 go to row 4.
    for (WaveNote& note : waves.notes)
        note.row = newIndexOf[static_cast<std::size_t>(note.row)];
    waves.modified = true;
}

// A row becomes a blank note row without notes.
void BlankRow(Waves& waves, int row) {
    // Neither waveLast nor the modified flag is settled here; that is left to the calling command.
    waves.table[static_cast<std::size_t>(row)] = NoteRow();
    for (VectorRecord& record : waves.vectors) {
        record.states[static_cast<std::size_t>(row)] = ' ';
        record.marks[static_cast<std::size_t>(row)] = 0;
    }
    UpdateNotesForRows(waves, row, 0, NoteRowChange::Delete);
}

// After a row command a note row at the end of the rows in use is given up.
void TrimLastNoteRow(Waves& waves) {
    // Gives up at most one row per call, and none once waveLast is down to kMinWaveLast.
    if (waves.waveLast > kMinWaveLast && waves.table[static_cast<std::size_t>(waves.waveLast)].IsNote())
        waves.waveLast -= 1;
}

// The rows of a range moved, in their order, before the row `to` (an index of the old order).
RowOrder MovedRange(int first, int last, int to) {
    const RowOrder old = Identity();
    // A destination inside the range or directly behind it changes nothing. The early return is
    // also needed below: a row inside the range is absent from `rest`, so the search would fail
    // and send the range to the end of the table.
    if (to >= first && to <= last + 1) return old;
    std::vector<int> rest;
    for (int r : old)
        if (r < first || r > last) rest.push_back(r);
    const auto at = std::find(rest.begin(), rest.end(), to);
    std::vector<int> range(old.begin() + first, old.begin() + last + 1);
    // Moving rows 2 to 3 before row 6 gives 0 1 4 5 2 3 6 and so on. `to` is looked up by value,
    // so it needs no correction for the rows taken out in front of it. A `to` equal to kWaveRows
    // is not found, which correctly means the end.
    rest.insert(at, range.begin(), range.end());
    RowOrder order{};
    std::copy(rest.begin(), rest.end(), order.begin());
    return order;
}

bool IsBlank(const VectorRecord& record) {
    // Looks at the states of every table row, also those beyond waveLast, and ignores marks: a
    // vector that holds only marks counts as blank.
    return std::all_of(record.states.begin(), record.states.end(), [](char c) { return c == ' '; });
}

// The list ends in exactly one vector with no state in any row.
void KeepOneTrailingVector(Waves& waves) {
    // Two blank vectors are needed before one is dropped, so the last blank one survives. The
    // append covers the opposite case, where an edit has put a state into the final vector.
    while (waves.vectors.size() > 1 && IsBlank(waves.vectors.back()) &&
           IsBlank(waves.vectors[waves.vectors.size() - 2]))
        waves.vectors.pop_back();
    if (waves.vectors.empty() || !IsBlank(waves.vectors.back())) (void)AppendVector(waves);
}

char StateAt(const Waves& waves, int vector, int row) {
    // A vector outside the list reads as blank, which lets callers scan to the right until the
    // first blank without a bound of their own. The row is not checked.
    if (vector < 1 || vector > waves.VectorCount()) return ' ';
    return waves.vectors[static_cast<std::size_t>(vector - 1)].states[static_cast<std::size_t>(row)];
}

void WriteState(Waves& waves, int vector, const std::vector<int>& rows, char state) {
    // Grows the list until the vector exists and writes nothing if it cannot grow. Unlike SetCell
    // it does not test for a gap before the cell, so the caller must fill the earlier vectors
    // itself.
    while (waves.VectorCount() < vector)
        if (!AppendVector(waves)) return;
    for (int r : rows)
        waves.vectors[static_cast<std::size_t>(vector - 1)].states[static_cast<std::size_t>(r)] = state;
}

bool ValidRow(int row) {
    // Tests the bounds of the table, not the rows in use; commands that need the latter compare
    // with waveLast as well.
    return row >= 0 && row < kWaveRows;
}

}  // namespace

std::vector<int> RowsShowingPin(const Waves& waves, int row) {
    std::vector<int> rows{row};
    const WaveRow& shown = waves.table[static_cast<std::size_t>(row)];
    // Rows with an empty or all-space designation are not tied together, or writing one of them
    // would fill every other such row.
    if (shown.IsNote() || shown.pin.find_first_not_of(' ') == std::string::npos) return rows;
    for (int r = 0; r < kWaveRows; ++r)
        if (r != row && waves.table[static_cast<std::size_t>(r)].pin == shown.pin) rows.push_back(r);
    return rows;
}

EditResult InsertNoteRow(Waves& waves, int at) {
    // Keeps waveLast + 1, the row borrowed below, within kMaxWaveLast.
    if (waves.waveLast > kMaxWaveLast - 1) return EditResult::TooManyRows;
    at = std::clamp(at, 0, waves.waveLast + 1);
    const int spare = waves.waveLast + 1;
    BlankRow(waves, spare);
    // With waveLast 10 and at 4, the blanked row 11 becomes row 4, and the old rows 4 to 10 become
    // 5 to 11.
    Reorder(waves, MovedRange(spare, spare, at));
    waves.waveLast += 1;
    TrimLastNoteRow(waves);
    return EditResult::Done;
}

// Each row of the range goes to the end of the rows in use; then, from the end, a row that is a
// note row or a second showing of its signal is given up. The first row that is the only one of
// its signal stops the giving up, so that no signal loses its last row.
EditResult DeleteRows(Waves& waves, int first, int last) {
    if (first > last) std::swap(first, last);
    first = std::max(first, 0);
    last = std::min(last, waves.waveLast);
    // Nothing is left after clipping when the range lies wholly below row 0 or above waveLast.
    if (first > last) return EditResult::Refused;
    const int count = last - first + 1;
    for (int k = 0; k < count; ++k) {
        if (waves.table[static_cast<std::size_t>(first)].IsNote())
            UpdateNotesForRows(waves, first, 0, NoteRowChange::Delete);
        // The next row of the range slides up into `first`, so the index stays the same on each
        // pass. For rows 2 to 3 with waveLast 9, old row 2 ends at 8 and old row 3 at 9, in their
        // former order.
        Reorder(waves, MovedRange(first, first, waves.waveLast + 1));
    }
    for (int k = 0; k < count; ++k) {
        const int end = waves.waveLast;
        const WaveRow& row = waves.table[static_cast<std::size_t>(end)];
        // Only the rows before `end` are searched, so the row does not match itself. Name and
        // designation must both agree for it to count as a second showing.
        const bool repeated =
            std::any_of(waves.table.begin(), waves.table.begin() + end,
                        [&](const WaveRow& r) { return r.name == row.name && r.pin == row.pin; });
        if (!row.IsNote() && !repeated) break;
        BlankRow(waves, end);
        waves.waveLast = std::max(end - 1, 0);
    }
    waves.waveLast = std::max(waves.waveLast, kMinWaveLast);
    TrimLastNoteRow(waves);
    waves.modified = true;
    return EditResult::Done;
}

EditResult CopyRows(Waves& waves, int first, int last, int to) {
    if (first > last) std::swap(first, last);
    if (!ValidRow(first) || last > waves.waveLast) return EditResult::Refused;
    const int count = last - first + 1;
    if (waves.waveLast + count > kMaxWaveLast) return EditResult::TooManyRows;
    to = std::clamp(to, 0, waves.waveLast + 1);
    // A destination strictly inside the range would split the source; directly before or behind it
    // is allowed.
    if (to > first && to <= last) return EditResult::Refused;
    // The gap: the blank rows above the ones in use move to the destination.
    for (int k = 0; k < count; ++k)
        BlankRow(waves, waves.waveLast + 1 + k);
    Reorder(waves, MovedRange(waves.waveLast + 1, waves.waveLast + count, to));
    waves.waveLast += count;
    for (int k = 0; k < count; ++k) {
        // Opening the gap pushed the rows from `to` on down by count. Copying rows 2 to 3 before
        // row 1 therefore reads rows 4 and 5 into 1 and 2, while copying them before row 6 still
        // reads rows 2 and 3.
        const int source = first + k >= to ? first + k + count : first + k;
        const int target = to + k;
        waves.table[static_cast<std::size_t>(target)] = waves.table[static_cast<std::size_t>(source)];
        for (VectorRecord& record : waves.vectors) {
            record.states[static_cast<std::size_t>(target)] = record.states[static_cast<std::size_t>(source)];
            record.marks[static_cast<std::size_t>(target)] = record.marks[static_cast<std::size_t>(source)];
        }
        UpdateNotesForRows(waves, source, target, NoteRowChange::Copy);
    }
    TrimLastNoteRow(waves);
    waves.modified = true;
    return EditResult::Done;
}

EditResult MoveRows(Waves& waves, int first, int last, int to) {
    if (first > last) std::swap(first, last);
    if (!ValidRow(first) || last > waves.waveLast) return EditResult::Refused;
    to = std::clamp(to, 0, waves.waveLast + 1);
    // These destinations would leave the order as it is, so they are refused rather than reported
    // as done.
    if (to >= first && to <= last + 1) return EditResult::Refused;
    Reorder(waves, MovedRange(first, last, to));
    TrimLastNoteRow(waves);
    return EditResult::Done;
}

EditResult SwapRows(Waves& waves, int a, int b) {
    if (!ValidRow(a) || !ValidRow(b) || a > waves.waveLast || b > waves.waveLast) return EditResult::Refused;
    if (a != b) {
        RowOrder order = Identity();
        std::swap(order[static_cast<std::size_t>(a)], order[static_cast<std::size_t>(b)]);
        Reorder(waves, order);
    }
    TrimLastNoteRow(waves);
    return EditResult::Done;
}

bool SetBlockCorner(const Waves& waves, WaveBlock& block, int vector, int row, bool end) {
    if (!ValidRow(row) || vector < 1 || vector > waves.VectorCount()) return false;
    const std::string& pin = waves.table[static_cast<std::size_t>(row)].pin;
    // The first letter of the designation decides, so rows with an empty designation cannot hold a
    // corner. The two corners are not compared here; a reversed pair is caught later by
    // Complete().
    if (pin.empty() || std::string_view("ILP").find(pin.front()) == std::string_view::npos) return false;
    (end ? block.endVector : block.beginVector) = vector;
    (end ? block.endRow : block.beginRow) = row;
    return true;
}

BlockCopyResult CopyBlock(Waves& waves, WaveBlock& block, int vector, int row, bool move) {
    if (!block.Complete() || !ValidRow(row)) return BlockCopyResult::Dropped;
    // The block is clipped to the vectors and rows in use; the trailing vector never belongs to it.
    WaveBlock source = block;
    source.endVector = std::min(source.endVector, waves.VectorCount() - 1);
    source.endRow = std::min(source.endRow, waves.waveLast);
    if (!source.Complete()) return BlockCopyResult::Dropped;
    const int width = source.endVector - source.beginVector + 1;
    const int height = source.endRow - source.beginRow + 1;
    // A row's values can reach at most VectorCount() - 1 + width, and the blank trailing vector
    // follows. That total must stay below the limit, and testing it here avoids a half-written
    // copy.
    if (waves.VectorCount() + width >= waves.vectorLimit) return BlockCopyResult::AtLimit;
    // The insertion point must touch existing values in the first target row. Lower rows may be
    // shorter and are padded further down.
    if (vector > 1 && StateAt(waves, vector - 1, row) == ' ') return BlockCopyResult::Refused;
    if (vector > waves.VectorCount() || source.Contains(vector, row) || row + height - 1 > waves.waveLast)
        return BlockCopyResult::Dropped;

    // The whole block is taken before any row is written, so that a target row inside the block's
    // rows does not feed its new values back into the copy.
    std::vector<std::vector<char>> taken(static_cast<std::size_t>(height));
    for (int k = 0; k < height; ++k)
        for (int v = source.beginVector; v <= source.endVector; ++v)
            taken[static_cast<std::size_t>(k)].push_back(StateAt(waves, v, source.beginRow + k));
    // The X goes in after the block is taken but before the old values are read. In a row L H Z 0,
    // moving vector 3 to vector 1 first gives L H X 0 and then Z L H X 0, so the X shifts along
    // with its neighbours.
    if (move)
        for (int k = 0; k < height; ++k)
            for (int v = source.beginVector; v <= source.endVector; ++v)
                if (StateAt(waves, v, source.beginRow + k) != ' ')
                    WriteState(waves, v, RowsShowingPin(waves, source.beginRow + k), 'X');

    for (int k = 0; k < height; ++k) {
        const int target = row + k;
        // The block row meant for a note row is skipped, and the rows after it keep their places.
        if (waves.table[static_cast<std::size_t>(target)].IsNote()) continue;
        const std::vector<int> rows = RowsShowingPin(waves, target);
        std::vector<char> values = taken[static_cast<std::size_t>(k)];
        for (int v = vector; StateAt(waves, v, target) != ' '; ++v)
            values.push_back(StateAt(waves, v, target));
        // A blank block cell followed by old values holds an X, so the row keeps no gap.
        const auto lastValue = std::find_if(values.rbegin(), values.rend(), [](char c) { return c != ' '; });
        // Cuts trailing blanks only: "L H " keeps three cells and becomes L X H. A row that is
        // blank throughout shrinks to nothing and is left alone.
        values.resize(static_cast<std::size_t>(values.rend() - lastValue));
        if (values.empty()) continue;
        std::replace(values.begin(), values.end(), ' ', 'X');
        // Pads a shorter row up to the insertion point, since a blank before a value would block
        // later edits through SetCell.
        for (int v = 1; v < vector; ++v)
            if (StateAt(waves, v, target) == ' ') WriteState(waves, v, rows, 'X');
        for (std::size_t i = 0; i < values.size(); ++i)
            WriteState(waves, vector + static_cast<int>(i), rows, values[i]);
    }
    KeepOneTrailingVector(waves);
    // The size is that of the clipped source, so a further copy starts from what was just
    // inserted.
    block = {vector, vector + width - 1, row, row + height - 1};
    waves.modified = true;
    return BlockCopyResult::Copied;
}

bool DeleteBlock(Waves& waves, WaveBlock& block) {
    if (!block.Complete()) return false;
    const int count = waves.VectorCount();
    // The trailing vector is kept out of the range, as in CopyBlock.
    const int begin = block.beginVector, end = std::min(block.endVector, count - 1);
    const int lastRow = std::min(block.endRow, waves.waveLast);
    if (end < begin || block.beginRow > lastRow) return false;
    const int width = end - begin + 1;
    // A block over all rows in use removes whole vectors; any other block shifts cells only in its
    // own rows and in the other rows showing the same pins.
    if (block.beginRow == 0 && lastRow == waves.waveLast) {
        waves.vectors.erase(waves.vectors.begin() + (begin - 1), waves.vectors.begin() + end);
    } else {
        std::vector<int> rows;
        for (int r = block.beginRow; r <= lastRow; ++r)
            for (int shown : RowsShowingPin(waves, r))
                if (std::find(rows.begin(), rows.end(), shown) == rows.end()) rows.push_back(shown);
        // Going upwards, each cell is read before it is overwritten. With vectors 2 to 3 deleted
        // out of 6, vector 2 takes 4, 3 takes 5, 4 takes 6, and 5 and 6 become blank.
        for (int v = begin; v <= count; ++v) {
            VectorRecord& record = waves.vectors[static_cast<std::size_t>(v - 1)];
            const bool from = v + width <= count;
            for (int r : rows) {
                const auto at = static_cast<std::size_t>(r);
                record.states[at] =
                    from ? waves.vectors[static_cast<std::size_t>(v + width - 1)].states[at] : ' ';
                record.marks[at] =
                    from ? waves.vectors[static_cast<std::size_t>(v + width - 1)].marks[at] : 0;
            }
        }
    }
    KeepOneTrailingVector(waves);
    block = {};
    waves.modified = true;
    return true;
}

bool CanRepeat(const Waves& waves, int vector, int row) {
    if (!ValidRow(row) || vector < 1 || vector > waves.VectorCount()) return false;
    // Vector 1 has no predecessor, so there the cell itself must hold a state.
    return StateAt(waves, vector > 1 ? vector - 1 : vector, row) != ' ';
}

int RepeatLimit(const Waves& waves, int vector) {
    // With a limit of 100, a repeat at vector 98 may write 98 and 99; SetCell refuses vector 100
    // itself.
    return waves.vectorLimit - vector;
}

bool RepeatCell(Waves& waves, int vector, int row, int length) {
    if (!CanRepeat(waves, vector, row) || !waves.table[static_cast<std::size_t>(row)].IsPin()) return false;
    length = std::min(length, RepeatLimit(waves, vector));
    if (length <= 1) return false;
    const char state = StateAt(waves, vector, row);
    // Starts with the cell itself. When SetCell writes the last vector, a new trailing one is
    // requested, which gives the next pass its target. A refusal ends the loop, and the cells
    // already written stay.
    for (int i = 0; i < length; ++i)
        if (SetCell(waves, vector + i, row, state) != CellEdit::Done) break;
    return true;
}

bool CanDrag(const Waves& waves, int vector, int row) {
    if (!ValidRow(row) || !waves.table[static_cast<std::size_t>(row)].IsPin()) return false;
    if (vector < 1 || vector > waves.VectorCount()) return false;
    // Unlike CanRepeat, vector 1 is accepted even while it is blank, so a drag can start an empty
    // row.
    return vector == 1 || StateAt(waves, vector - 1, row) != ' ';
}

EditResult DragFill(Waves& waves, int row, int from, int to, char value) {
    if (!CanDrag(waves, from, row)) return EditResult::Refused;
    // A drag to the left of its start writes just the starting cell.
    to = std::max(from, to);
    for (int v = from; v <= to; ++v) {
        const CellEdit edit = SetCell(waves, v, row, value);
        // Cells filled before the limit was met keep the new value.
        if (edit == CellEdit::AtLimit) return EditResult::AtLimit;
        if (edit != CellEdit::Done) return EditResult::Refused;
    }
    return EditResult::Done;
}

}  // namespace orvex::simulator
