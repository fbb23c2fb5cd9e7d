// Reading a JEDEC fuse-map text into a fuse map and a vector buffer. Every program of the suite reads
// with this one scanner; what differs between them (the vector characters they know, how far vectors
// may reach, whether QP sets the vector width) is a JedecReadStyle, and what they report is theirs,
// from the result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::pld {

inline constexpr char kStx = '\x02';
inline constexpr char kEtx = '\x03';
inline constexpr char kEndOfFile = '\x1A';  // ^Z, which saved editor files end with

// How a V field's position is checked.
enum class VectorReach : std::uint8_t {
    Start,  // the vector's first position must not lie beyond the limit
    End,    // the whole vector must end at the limit; one beyond sets vectorsBeyondLimit
};

struct JedecReadStyle {
    std::string_view vectorAlphabet = kVectorAlphabet;  // the characters a V field stores
    std::size_t vectorLimit = 30000;
    VectorReach vectorReach = VectorReach::Start;
    bool widthFromFile = true;      // a QP field sets the width of the vectors that follow
    bool plccVectorsAsDip = false;  // QP 44 is taken as 40
    bool vectorFileMark = false;    // "@" names a vector file for the rest of its line
    // A vector character outside the alphabet: kept as this character, or (0) left out, its column kept.
    char unknownVectorAs = 0;
    // "F1" makes the fuses below QF that no L field lists 1, and they count in the checksum.
    bool defaultFuseField = false;
    // A fuse character 0 clears a fuse an earlier L field set, and the computed checksum is that of
    // the map as read; without it only the 1s are stored, and each 1 read counts.
    bool storeZeros = false;
};

enum class JedecIssueKind : std::uint8_t {
    FuseAddress,    // an L number beyond the map: the field's fuses are dropped
    VectorAddress,  // a V number 0 or beyond the limit: the field's characters are dropped
};

struct JedecIssue {
    JedecIssueKind kind;
    std::size_t line;  // from 1
};

struct JedecReadResult {
    std::string header;  // the text between STX and the first "*"
    std::optional<std::size_t> qp;
    std::optional<std::size_t> qf;
    std::optional<std::string> deviceFamily;  // DF, DD and DM fields without their first character
    std::optional<std::string> deviceName;
    std::optional<std::string> maker;
    bool secured = false;                     // G1
    std::optional<bool> defaultFuse;          // the F field
    std::optional<std::string> checksumText;  // the first C field's four characters
    std::uint16_t computedChecksum = 0;       // over the fuse characters 1 stored (see storeZeros)
    std::optional<std::string> vectorFileName;
    std::size_t vectorIndex = 0;  // the position after the last vector character of the last V field
    bool vectorsBeyondLimit = false;
    std::size_t fusesBeyondMap = 0;  // fuse characters that ran past the map's end, dropped
    std::vector<JedecIssue> issues;
};

// Clears the whole map and buffer, then reads the text up to ETX, ^Z or its end. The map's size
// bounds the L numbers; the buffer's width is the starting vector width.
JedecReadResult ReadJedec(std::string_view text, const JedecReadStyle& style, FuseMap& fuses,
                          VectorBuffer& vectors);

}  // namespace orvex::pld
