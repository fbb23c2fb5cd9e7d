/*
 * Resets the waves and grows their vector list, which stops at vectorLimit.
 */
#include "common/waves/waves.h"

namespace orvex::common {

WaveRow NoteRow() {
    return {std::string(kNoteName), "   ", "   "};
}

int NoteLast(int first, std::string_view text) {
    // Five characters from vector 3 end at 3 + 4 / 2 = 5; an empty text gives `first` itself.
    return first + (static_cast<int>(text.size()) - 1) / 2;
}

void ClearWaves(Waves& waves) {
    waves.table.fill(NoteRow());
    waves.waveLast = kMinWaveLast;
    waves.vectors.clear();
    waves.notes.clear();
    waves.modified = false;
}

bool AppendVector(Waves& waves) {
    if (waves.VectorCount() >= waves.vectorLimit) return false;
    waves.vectors.emplace_back();
    return true;
}

void EnsureTrailingVector(Waves& waves) {
    if (waves.VectorCount() < waves.vectorLimit) (void)AppendVector(waves);
}

}  // namespace orvex::common
