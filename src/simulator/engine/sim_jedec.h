// The Simulate operation's JEDEC files: the design's map and vectors are read before every run, and
// "Append test-vectors" rewrites the whole file with the vectors in hand.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"
#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::simulator {

inline constexpr std::size_t kFuseMapSize = 22501;
inline constexpr std::size_t kVectorBufferSize = 30000;

struct SimBuffers {
    pld::FuseMap fuses{kFuseMapSize};
    pld::VectorBuffer vectors{0, kVectorBufferSize};
    bool secured = false;
    std::string checksumText;
};

enum class JedecOutcome {
    Read,
    NotFound,     // message 74
    WrongDevice,  // a QP or QF of another device: message 74, nothing changes
};

struct SimJedecRead {
    JedecOutcome outcome = JedecOutcome::NotFound;
    std::vector<std::string> errors;  // "ERROR! *L address not in range" ...
};

// Reads the text for the device in hand. A missing QP or QF is the device's; 44 counts as 40, and
// PLCC vectors of the VX5420 lose their four unconnected positions.
SimJedecRead ReadSimJedec(std::string_view text, std::string_view deviceName, SimBuffers& buffers);
SimJedecRead ReadSimJedecFile(platform::FileSystem& files, std::string_view jedecName,
                              std::string_view deviceName, SimBuffers& buffers);

struct SimJedecHeader {
    std::string jedecName;  // written after "JEDEC PLD file "
    std::string cfgName;    // written after the "@" that the programmer reads
    bool plcc = false;      // VX5420 vectors in PLCC numbering
};

// The whole file. TERV rows that no term uses become the empty term in `fuses` first.
std::string SimJedecText(std::string_view deviceName, const SimJedecHeader& header, pld::FuseMap& fuses,
                         const pld::VectorBuffer& vectors, bool secured);

// The output name: the JEDEC name with the extension JED.
std::string SimJedecName(std::string_view jedecName);

// Writes the file, the old one becoming <base>.JE. On failure the old file stays and `message` says so.
[[nodiscard]] bool WriteSimJedec(platform::FileSystem& files, std::string_view deviceName,
                                 const SimJedecHeader& header, pld::FuseMap& fuses,
                                 const pld::VectorBuffer& vectors, bool secured, std::string& message);

}  // namespace orvex::simulator
