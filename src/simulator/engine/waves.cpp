/*
 * Holds the single-cell and single-vector edits of the waveform table and turns the finished table
 * into programmer vectors. Cell edits pass CheckCell before WriteCell, which keeps rows showing
 * one pin equal and asks for a new trailing vector when the last one is written. That trailing
 * vector is left out when CfgToVectorBuffer exports the states by pin number. Vector edits shift
 * the notes behind them, and RemapWavesByPin moves states from the default row order to the
 * user's.
 */
#include "simulator/engine/waves.h"

#include <algorithm>

#include "pld/device.h"

namespace orvex::simulator {
namespace {

// Each state is followed by its successor. The leading blank makes L the first state of an empty
// cell, and the wrap from P goes to L, so cycling does not return to blank.
constexpr std::string_view kCycle = " LHZ01CXP";

bool ValidVector(const Waves& waves, int vector) {
    return vector >= 1 && vector <= waves.VectorCount();
}

VectorRecord& Record(Waves& waves, int vector) {
    // No range check: the vector must have been validated, since 0 would index before the list.
    return waves.vectors[static_cast<std::size_t>(vector - 1)];
}

// The checks before a cell changes: the vector exists, is below the limit, and the row has a value
// in the vector before it.
CellEdit CheckCell(Waves& waves, int vector, int row) {
    if (!ValidVector(waves, vector) || row < 0 || row >= kWaveRows) return CellEdit::Refused;
    // The vector numbered vectorLimit is never written, so with a limit of 100 the last usable one
    // is 99. This is tested before the gap rule, so the limit is what gets reported.
    if (vector == waves.vectorLimit) return CellEdit::AtLimit;
    if (vector > 1 && Record(waves, vector - 1).states[static_cast<std::size_t>(row)] == ' ')
        return CellEdit::Refused;
    return CellEdit::Done;
}

void WriteCell(Waves& waves, int vector, int row, char state) {
    VectorRecord& record = Record(waves, vector);
    const std::string& pin = waves.table[static_cast<std::size_t>(row)].pin;
    for (std::size_t r = 0; r < waves.table.size(); ++r) {
        // The row is compared by index first, then all rows with the same designation get the
        // state too.
        if (static_cast<int>(r) == row || waves.table[r].pin == pin) record.states[r] = state;
    }
    waves.modified = true;
    if (vector == waves.VectorCount()) EnsureTrailingVector(waves);
}

}  // namespace

void ResetEditState(Waves& waves) {
    // The remembered cell is vector 1, row 0, so a first CycleCell there advances from its stored
    // state, while on another cell it writes L.
    waves.cycleValue = 'L';
    waves.cycleVector = 1;
    waves.cycleRow = 0;
    if (waves.vectors.empty()) EnsureTrailingVector(waves);
}

CellEdit SetCell(Waves& waves, int vector, int row, char state) {
    const CellEdit check = CheckCell(waves, vector, row);
    if (check == CellEdit::Done) WriteCell(waves, vector, row, state);
    return check;
}

char NextCycleState(char state) {
    if (state == 'P') return 'L';
    const std::size_t at = kCycle.find(state);
    return at == std::string_view::npos || at + 1 == kCycle.size() ? 'L' : kCycle[at + 1];
}

CellEdit CycleCell(Waves& waves, int vector, int row) {
    const CellEdit check = CheckCell(waves, vector, row);
    if (check != CellEdit::Done) return check;
    // A repeated call on one cell steps on from the state stored there, which may have changed in
    // between. On a different cell the last cycled value is written unchanged: after cycling one
    // cell to Z, the next cell starts with Z.
    if (vector == waves.cycleVector && row == waves.cycleRow) {
        waves.cycleValue = NextCycleState(Record(waves, vector).states[static_cast<std::size_t>(row)]);
    } else {
        waves.cycleVector = vector;
        waves.cycleRow = row;
    }
    WriteCell(waves, vector, row, waves.cycleValue);
    return check;
}

void ClearRowStates(Waves& waves, int row) {
    if (row < 0 || row >= kWaveRows) return;
    // Two rows showing one pin stay equal, since a run fills both from the same pin.
    const WaveRow& cleared = waves.table[static_cast<std::size_t>(row)];
    for (std::size_t r = 0; r < waves.table.size(); ++r) {
        // A note row is cleared alone, even if other rows have the same designation text.
        if (static_cast<int>(r) != row && (cleared.IsNote() || waves.table[r].pin != cleared.pin)) continue;
        for (VectorRecord& record : waves.vectors)
            record.states[r] = ' ';
    }
    waves.modified = true;
}

bool DeleteVector(Waves& waves, int vector) {
    if (!ValidVector(waves, vector)) return false;
    waves.vectors.erase(waves.vectors.begin() + (vector - 1));
    for (WaveNote& note : waves.notes) {
        if (note.first >= vector) {
            note.first -= 1;
            note.last -= 1;
        }
    }
    waves.modified = true;
    return true;
}

bool InsertVector(Waves& waves, int vector) {
    if (!ValidVector(waves, vector) || waves.VectorCount() >= waves.vectorLimit) return false;
    VectorRecord copy;
    // Only the states are duplicated; the marks of the new vector are those of a fresh record.
    copy.states = Record(waves, vector).states;
    waves.vectors.insert(waves.vectors.begin() + (vector - 1), copy);
    for (WaveNote& note : waves.notes) {
        // Inserting at vector 3 moves a note on 3 to 5 to 4 to 6. A note that starts earlier keeps
        // both ends, even when it spans the new vector.
        if (note.first >= vector) {
            note.first += 1;
            note.last += 1;
        }
    }
    waves.modified = true;
    return true;
}

// The meaning of `b` depends on the change: an offset for Move, a row for Exchange and Copy,
// unused for Delete. Building a new list lets Copy add notes without disturbing the loop.
void UpdateNotesForRows(Waves& waves, int a, int b, NoteRowChange change) {
    std::vector<WaveNote> result;
    for (const WaveNote& note : waves.notes) {
        WaveNote moved = note;
        switch (change) {
            case NoteRowChange::Move:
                if (note.row == a) moved.row = a + b;
                break;
            case NoteRowChange::Delete:
                // This continues the loop over the notes, not the switch, so the note is not
                // carried into the result.
                if (note.row == a) continue;
                break;
            case NoteRowChange::Exchange:
                if (note.row == a)
                    moved.row = b;
                else if (note.row == b)
                    moved.row = a;
                break;
            case NoteRowChange::Copy:
                break;
        }
        result.push_back(moved);
        // The original has already been kept; its duplicate follows directly behind it with only
        // the row changed.
        if (change == NoteRowChange::Copy && note.row == a) {
            moved.row = b;
            result.push_back(moved);
        }
    }
    waves.notes = std::move(result);
}

bool SetWaveNote(Waves& waves, int vector, int row, std::string_view text) {
    if (row < 0 || row >= kWaveRows || !waves.table[static_cast<std::size_t>(row)].IsNote()) return false;
    const std::string cut(text.substr(0, kNoteTextLength));
    auto covering = std::find_if(waves.notes.begin(), waves.notes.end(), [&](const WaveNote& note) {
        return note.row == row && note.first <= vector && vector <= note.last;
    });
    if (covering == waves.notes.end()) {
        // Empty text where no note lies is a success that leaves the modified flag alone.
        if (cut.empty()) return true;
        // Placed in front, so where the new text runs over a later note, the search above finds
        // the new one first.
        waves.notes.insert(waves.notes.begin(), WaveNote{cut, row, vector, NoteLast(vector, cut)});
    } else if (cut.empty()) {
        waves.notes.erase(covering);
    } else {
        covering->text = cut;
        // The start stays where it was, even if the edit came from a later vector under the note;
        // only the end follows the new length.
        covering->last = NoteLast(covering->first, cut);
    }
    waves.modified = true;
    return true;
}

Conversion CfgToVectorBuffer(const Waves& waves, std::string_view deviceName, pld::VectorBuffer& buffer) {
    const pld::Layout& layout = VectorLayout(deviceName);
    const int pins = layout.pinCount;
    // Indexed by pin number, so slot 0 is unused. Power pins keep -1, which later yields N.
    std::vector<int> rowOfPin(static_cast<std::size_t>(pins) + 1, -1);
    for (int pin = 1; pin <= pins; ++pin) {
        if (IsPowerPin(layout, pin)) continue;
        const std::string designation = PinDesignation(layout, pin);
        const auto row = std::find_if(waves.table.begin(), waves.table.end(),
                                      [&](const WaveRow& r) { return r.pin == designation; });
        // Both failure returns come before buffer.Clear(), so the buffer keeps its old content.
        if (row == waves.table.end()) return Conversion::MissingPin;
        rowOfPin[static_cast<std::size_t>(pin)] = static_cast<int>(row - waves.table.begin());
    }
    const std::size_t vectors = waves.vectors.empty() ? 0 : waves.vectors.size() - 1;
    // At 40 pins a capacity of 30000 holds 750 vectors; one more is refused.
    if (vectors * static_cast<std::size_t>(pins) > buffer.Capacity()) return Conversion::TooMany;
    buffer.Clear();
    buffer.SetWidth(static_cast<std::size_t>(pins));
    std::string vector(static_cast<std::size_t>(pins), 'X');
    for (std::size_t v = 0; v < vectors; ++v) {
        for (int pin = 1; pin <= pins; ++pin) {
            const int row = rowOfPin[static_cast<std::size_t>(pin)];
            char c = row < 0 ? 'N' : waves.vectors[v].states[static_cast<std::size_t>(row)];
            // A blank or any other state outside this set is exported as X.
            if (row >= 0 && std::string_view("01CHLPZ").find(c) == std::string_view::npos) c = 'X';
            vector[static_cast<std::size_t>(pin - 1)] = c;
        }
        for (std::size_t k = 0; k < vector.size(); ++k)
            (void)buffer.Store(v * static_cast<std::size_t>(pins) + k, vector[k]);
    }
    return Conversion::Done;
}

// Expects the states in the order of defaultRows. That table must not be waves.table itself, which
// the first loop overwrites while still searching defaultRows.
void RemapWavesByPin(Waves& waves, const WaveTable& userRows, const WaveTable& defaultRows) {
    for (std::size_t p = 0; p < waves.table.size(); ++p) {
        WaveRow row = userRows[p];
        const auto found = std::find_if(defaultRows.begin(), defaultRows.end(),
                                        [&](const WaveRow& d) { return !d.IsNote() && d.pin == row.pin; });
        if (found == defaultRows.end() || row.IsNote()) {
            if (!row.IsNote()) {
                // A designation that the default table does not know turns the row into a note row
                // by name.
                row.name = std::string(kNoteName);
                row.altPin = "    ";
            }
        } else if (!found->name.empty()) {
            row.name = found->name;
        }
        waves.table[p] = row;
    }
    // Filled separately because source row j and target row p overlap; writing in place would
    // destroy states still to be read. Rows without a match keep the contents of a fresh record.
    std::vector<VectorRecord> remapped(waves.vectors.size());
    for (std::size_t p = 0; p < waves.table.size(); ++p) {
        const auto found = std::find_if(defaultRows.begin(), defaultRows.end(), [&](const WaveRow& d) {
            return !d.IsNote() && !userRows[p].IsNote() && d.pin == userRows[p].pin;
        });
        if (found == defaultRows.end()) continue;
        const std::size_t j = static_cast<std::size_t>(found - defaultRows.begin());
        for (std::size_t v = 0; v < waves.vectors.size(); ++v) {
            remapped[v].states[p] = waves.vectors[v].states[j];
            remapped[v].marks[p] = waves.vectors[v].marks[j];
        }
    }
    waves.vectors = std::move(remapped);
}

}  // namespace orvex::simulator
