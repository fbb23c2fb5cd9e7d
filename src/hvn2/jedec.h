// HVN2's JEDEC files: reading a file into the fuse and vector buffers, and the listing that Save As
// writes and Print sends to the printer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hvn2/setup.h"

namespace orvex::hvn2 {

// The two buffers TAKTO works on: a value 0 or 1 per JEDEC fuse, and vector characters, vector n
// (from 1) at (n - 1) x pins.
struct Hvn2Buffers {
    std::vector<std::uint8_t> fuses = std::vector<std::uint8_t>(kBufferSize, 0);
    std::vector<std::uint8_t> vectors = std::vector<std::uint8_t>(kBufferSize, ' ');
    void ClearFuses();
    void ClearVectors();
    // True when vector n (from 1) lies in the buffer and does not start with a blank.
    bool HasVector(int n, int pins) const;
};

// What the last read, Load or edit left: the two checksum texts and the secured flag.
struct JedecState {
    std::string readChecksum = "0000";
    std::string computedChecksum = "0000";
    bool secured = false;
    bool ChecksumsDiffer() const { return readChecksum != computedChecksum; }
};

enum class ReadOutcome : std::uint8_t { Read = 0, FileError = 1, TooManyVectors = 2 };

// Reads the text into the buffers, both cleared whole first. QP and QF set the vector width and fuse
// count, a DD field the device code; the vector range becomes 1 to the number of vectors read. A VX5420
// file in PLCC numbering (QP 44) loses the positions of its four unconnected pins.
ReadOutcome ReadHvn2Jedec(std::string_view text, Hvn2Setup& setup, Hvn2Buffers& buffers, JedecState& state);

// The whole file, or the printed listing, of the buffers for the device code in hand. Idle rows the
// writer fills are filled in the buffer too; the C field is the sum of the fuses the text holds, and
// `state.computedChecksum` becomes that sum.
std::string Hvn2JedecText(std::string_view fileName, const Hvn2Setup& setup, Hvn2Buffers& buffers,
                          JedecState& state, bool toPrinter = false);

// The fuse checksum of the buffer over the fuse count, as four hex digits.
std::string FuseChecksumText(const Hvn2Buffers& buffers, int fuseCount);

}  // namespace orvex::hvn2
