// The edits on the test vectors as the user draws them, and their conversion to and from the vectors
// that a simulation reads and leaves.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/waves/waves.h"
#include "pld/vectors.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {

// The waves themselves, and the vector file that keeps them, are shared with the Document operation.
using common::AppendVector;
using common::ClearWaves;
using common::EnsureTrailingVector;
using common::kNoteTextLength;
using common::kVectorLimit;
using common::NoteLast;
using common::VectorRecord;
using common::WaveNote;
using common::Waves;

// The set-up after New, Read and start: the remembered cycle is reset and a trailing vector exists.
void ResetEditState(Waves& waves);

enum class CellEdit {
    Done,
    Refused,  // no such vector, or the vector before it has no value in that row: a beep
    AtLimit,  // the vector is the limit: "Error! Maxmum n vectors only"
};

// Gives a cell a state; every row showing the same pin takes it too. A wave is filled from vector
// 1 without gaps.
[[nodiscard]] CellEdit SetCell(Waves& waves, int vector, int row, char state);
// The Edit-mode click: the same cell again moves along the cycle, another cell takes the value
// last given.
[[nodiscard]] CellEdit CycleCell(Waves& waves, int vector, int row);
char NextCycleState(char state);

void ClearRowStates(Waves& waves, int row);
// Removes a vector; following vectors and notes move one column left. False when there is none.
[[nodiscard]] bool DeleteVector(Waves& waves, int vector);
// Inserts a copy of a vector's states before it; following vectors and notes move right.
[[nodiscard]] bool InsertVector(Waves& waves, int vector);

enum class NoteRowChange { Move = 1, Delete = 2, Exchange = 3, Copy = 4 };
// Keeps notes with their rows: Move shifts the notes of row a to a + b; Delete drops those of a;
// Exchange swaps a and b; Copy adds, after each note of a, a copy on b.
void UpdateNotesForRows(Waves& waves, int a, int b, NoteRowChange change);

// Puts the text on a note row at a vector: the note covering it is edited, or a new one is made.
// An empty text removes the note. False, changing nothing, when the row is no note row.
[[nodiscard]] bool SetWaveNote(Waves& waves, int vector, int row, std::string_view text);

enum class Conversion {
    Done,
    MissingPin,  // "Reading cfg error!"
    TooMany,     // "Error! Maxmum n vectors only", n = the buffer's vectors
};

// The waves as simulation vectors, pin 1 first: N on power pins, X for no value; the trailing record
// is left out. On failure the buffer is as it was.
[[nodiscard]] Conversion CfgToVectorBuffer(const Waves& waves, std::string_view deviceName,
                                           pld::VectorBuffer& buffer);

// After a simulation, whose records hold the device's default rows: the user's rows come back and
// each takes the states and marks of the default row with its pin; a row with none becomes a note
// row and its cells are cleared. An empty default name keeps the user's name.
void RemapWavesByPin(Waves& waves, const WaveTable& userRows, const WaveTable& defaultRows);

}  // namespace orvex::simulator
