// A small set of waves that the tests of the vector file write and read: a clock row and an output
// row with each of its levels and one mark, a trailing empty vector, and two notes out of order.
#pragma once

#include "common/waves/waves.h"

namespace orvex::test {

inline common::Waves SampleWaves() {
    common::Waves waves;
    common::ClearWaves(waves);
    waves.table[0] = {"CLK", "P1", "P1"};
    waves.table[1] = {"Q", "P23", "P27"};
    waves.waveLast = 33;
    for (int v = 0; v < 4; ++v) {
        common::VectorRecord record;
        if (v < 3) {
            record.states[0] = 'C';
            record.states[1] = "HLZ"[v];
            record.marks[1] = v == 1 ? 'H' : 0;
        }
        waves.vectors.push_back(record);
    }
    waves.notes = {{"second", 40, 2, 4}, {"first note", 41, 1, 5}};
    return waves;
}

}  // namespace orvex::test
