// Test vectors on a powered part: each vector's characters set the directions, levels and clock
// pulses of the socket's ports, and its H and L pins are read back and compared. A normal run
// powers the part up, applies a range of vectors and powers it down. A step run applies one vector
// and leaves the power on while the vectors pass, so that the next run continues where it ended:
// first vector 0 only powers up, a first vector above the last only powers down.
#pragma once

#include <cstdint>
#include <span>

#include "takto/engine/link.h"
#include "takto/link/command_line.h"

namespace orvex::takto {

struct VectorRequest {
    int pins = 24;  // 20, 24, 28 or 40; 0 for a device TAKTO cannot test
    TestMode mode = TestMode::Normal;
    int first = 1;
    int last = 1;
};

// Applies the vectors of `buffer` (HVN2's vector buffer, at least kBufferSize bytes) and leaves the
// result in it, unless the run only powered the part up or down.
void RunVectors(Link& link, const Voltages& voltages, const VectorRequest& request,
                std::span<std::uint8_t> buffer);

// The bench self-test: the stored 24-pin vectors on the part in the socket, with nothing shown
// and no result kept.
void RunSelfTest(Link& link);

}  // namespace orvex::takto
