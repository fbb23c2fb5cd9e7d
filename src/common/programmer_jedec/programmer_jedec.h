// The programmers' JEDEC files: what the reader accepts of a file and what it keeps, and the four
// writers (VX5312, VX5420, VX5416 and the TERV devices) that produce the saved file and the listing
// on the printer. Both sit on the suite's scanner and writer; this file holds the programmers' rules
// and layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::programmer_jedec {

// The fuse map and the vector buffer hold 30001 positions each.
inline constexpr std::size_t kProgrammerBufferSize = 30001;
// Vector characters and fuses beyond this position are not stored.
inline constexpr std::size_t kProgrammerLimit = 30000;

enum class JedecReadOutcome { Read = 0, FileError = 1, TooManyVectors = 2 };

struct JedecFileRead {
    JedecReadOutcome outcome = JedecReadOutcome::FileError;
    std::string readChecksum = "----";  // the file's first C field
    std::string computedChecksum;       // of the fuses read
    std::optional<std::string> deviceCode;
    std::optional<std::string> deviceFamily;
    std::optional<std::string> vectorFileName;  // the "@" mark, at most 12 characters
    std::optional<int> qf, qp;                  // only values in 1..30001 and 1..44
    bool autoSecure = false;
    int beginVector = 1, endVector = 0;
};

// Whether an "@" in the text names a vector file, or is text like any other.
enum class VectorFileField { Read, Ignore };

// Reads the text into the fuse map and vectors, both cleared first; a fuse listed twice keeps the
// value listed last. `qp` is the vector width until the file's QP field. QP and QF outside 1..44 and
// 1..30001 are ignored, and a QP that is ignored does not change the width. End is the highest
// vector that holds a character.
JedecFileRead ReadProgrammerJedec(std::string_view text, int qp, pld::FuseMap& fuses,
                                  pld::VectorBuffer& vectors, VectorFileField mark = VectorFileField::Read);

enum class ListingTarget { File, Printer };

struct ListingInput {
    std::string jedecName;   // on the "File:" line
    std::string deviceCode;  // "5312", "26MX12L", ...; chooses the writer
    int qp = 24;
    int qf = 5828;
    bool autoSecure = false;
    std::string date, time;  // the texts of the "Date:" line; with both empty there is no such line
};

struct Listing {
    std::string text;  // lines end in CR LF
    std::uint16_t checksum = 0;
    // For TERV14MX6, TERV26MX12, TERV26MX12L and TERV24NK12: the output count of the device
    // parameters (7, 6, 6 and 8), which writing the file sets.
    std::optional<int> outputCount;
};

// The file, or the printed listing, of the device's data. The TERV26MX12L writer fills each idle
// AND row of the fuse map as the compiler does (fuses 4..43 of the row at 1) before it writes it.
Listing WriteProgrammerJedec(const ListingInput& input, ListingTarget target, pld::FuseMap& fuses,
                             const pld::VectorBuffer& vectors);

}  // namespace orvex::programmer_jedec
