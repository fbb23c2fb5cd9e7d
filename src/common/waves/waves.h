// The test vectors as the waveform screens show them: the wave rows, one record of states and error
// marks per vector, and the notes written on note rows. The vector file keeps them between runs, and
// both the Simulate and the Document screens draw them.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::common {

inline constexpr int kWaveRows = 100;
inline constexpr int kMinWaveLast = 30;
inline constexpr std::string_view kNoteName = "Note    ";
// The largest vector number the list may reach; vectors 1 .. kVectorLimit - 1 hold states.
inline constexpr int kVectorLimit = 2001;
inline constexpr std::size_t kNoteTextLength = 58;

struct WaveRow {
    std::string name;    // up to 8 characters; kNoteName marks a note row
    std::string pin;     // "P" + pin, "I" + pin, "L" + cell + group, blanks on a note row
    std::string altPin;  // shown instead of `pin` by the label option; not kept in the vector file
    bool IsNote() const { return name == kNoteName; }
    bool IsPin() const { return !pin.empty() && pin.front() == 'P'; }
    bool operator==(const WaveRow&) const = default;
};
using WaveTable = std::array<WaveRow, kWaveRows>;

// A note row.
WaveRow NoteRow();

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

// False when the list is at its limit.
[[nodiscard]] bool AppendVector(Waves& waves);
void EnsureTrailingVector(Waves& waves);

}  // namespace orvex::common
