// The test vectors as the user draws them: the wave rows, one record of states and error marks per
// vector, and the notes written on note rows; the edits on them, and their conversion to and from
// the vectors that a simulation reads and leaves.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "pld/vectors.h"
#include "simulator/engine/device_rows.h"

namespace orvex::simulator {

// The largest vector number the list may reach; vectors 1 .. kVectorLimit - 1 hold states.
inline constexpr int kVectorLimit = 2001;
inline constexpr std::size_t kNoteTextLength = 58;

struct VectorRecord {
    VectorRecord() {
        states.fill(' ');
        marks.fill(0);
    }
    std::array<char, kWaveRows> states;  // blank: no value
    std::array<char, kWaveRows> marks;   // 0: none, else the simulated value that differed
    bool operator==(const VectorRecord&) const = default;
};

struct WaveNote {
    std::string text;
    int row = 0;
    int first = 1;  // the vector of the column where the text starts
    int last = 1;   // two characters a column
    bool operator==(const WaveNote&) const = default;
};

struct Waves {
    WaveTable table;
    int waveLast = kMinWaveLast;
    // Vector n is vectors[n - 1]; the last record is the trailing one that holds no states yet.
    std::vector<VectorRecord> vectors;
    // The first note is the most recent one; it is drawn last.
    std::vector<WaveNote> notes;
    int vectorLimit = kVectorLimit;
    bool modified = false;
    // The Edit-mode click cycle: the value last given and the cell it was given to.
    char cycleValue = 'L';
    int cycleVector = 1;
    int cycleRow = 0;

    int VectorCount() const { return static_cast<int>(vectors.size()); }
};

// The last column a note's text covers.
int NoteLast(int first, std::string_view text);

// Fills the table with note rows and empties the lists.
void ClearWaves(Waves& waves);
// The set-up after New, Read and start: the remembered cycle is reset and a trailing vector exists.
void ResetEditState(Waves& waves);

// False when the list is at its limit.
[[nodiscard]] bool AppendVector(Waves& waves);
void EnsureTrailingVector(Waves& waves);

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
