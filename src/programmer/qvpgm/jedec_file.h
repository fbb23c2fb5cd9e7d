// QVPGM's reading of a JEDEC file: the suite's scanner with the programmer's vector characters, and
// what the program keeps of a file. A failed read changes nothing in memory.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "programmer/engine/operation.h"

namespace orvex::programmer {

enum class JedecReadOutcome { Read = 0, FileError = 1, TooManyVectors = 2 };

struct JedecFileRead {
    JedecReadOutcome outcome = JedecReadOutcome::FileError;
    std::string readChecksum = "----";  // the file's C field
    std::string computedChecksum;       // of the fuses read
    std::optional<std::string> deviceCode;
    std::optional<int> qf, qp;
    bool autoSecure = false;
    int beginVector = 1, endVector = 0;
};

// Reads the text into the data's fuse map and vectors, each cleared first. QP and QF of the file set
// the vector width and fuse count; numbers outside 1..44 and 1..30001 are ignored.
JedecFileRead ReadProgrammerJedec(std::string_view text, engine::ProgrammerData& data, int qp);

}  // namespace orvex::programmer
