// TERV's JEDEC files: reading one into the map in memory, with what TERV picks out of its header (the
// source part of a translated file, the fault coverage of an older tool's header), and the D listing
// of the map in memory as JEDEC text, with the notes that name the device's sections and the points
// where the screen pauses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/fuse_map.h"
#include "pld/jedec_reader.h"
#include "pld/vectors.h"
#include "tervutil/device_setup.h"

namespace orvex::tervutil {

inline constexpr std::size_t kMapFuses = 30001;
inline constexpr std::size_t kVectorChars = 16001;
inline constexpr long kNoCoverage = 9999;    // no header of the older tool
inline constexpr long kCoverageUnset = 150;  // its header without a stated coverage

struct TervJedecFile {
    pld::JedecReadResult read;
    std::optional<std::size_t> fuseCount;    // QF, when it is 1 to 30001
    std::optional<std::size_t> vectorWidth;  // QP, when it is not 0
    std::string sourceName;                  // after the header's first ":" (a .JEX only)
    long coverage = kNoCoverage;
    std::string loadChecksum;  // four hex digits over the fuses read
    std::vector<std::string> errors;
};

// The extension of a name's last component, upper-cased, without its dot.
std::string Extension(std::string_view name);
// The name with the last component's extension replaced ("A.B\C.JED" -> "A.B\C.JEX").
std::string WithExtension(std::string_view name, std::string_view extension);

// Reads the text into the map (kMapFuses) and buffer (kVectorChars), clearing them first.
TervJedecFile ReadTervJedec(std::string_view text, bool jexName, std::size_t vectorWidth, pld::FuseMap& fuses,
                            pld::VectorBuffer& vectors);

// What the listing needs of TERV's current state.
struct ListingInput {
    std::string family, deviceCode, maker;
    std::string shownCode;  // the code with its variant
    std::size_t fuseCount = 0, vectorWidth = 0;
    DeviceGeometry geometry;  // rows, outputs and terms of another maker's part
    std::string jedecName;
    bool fileCurrent = false;
    std::string sourceName;
    long coverage = kNoCoverage;
    bool secured = false;
    std::string date, time;
};

// A line of the listing that is not written but marks a pause of the screen output.
inline constexpr std::string_view kMidPagePause = "\x01";
inline constexpr std::string_view kEndOfPagePause = "\x01\x01";

struct Listing {
    std::vector<std::string> lines;  // without line ends; STX and ETX stand in the first and last
    std::uint16_t checksum = 0;
};

Listing ListJedec(const ListingInput& input, const pld::FuseMap& fuses, const pld::VectorBuffer& vectors);

}  // namespace orvex::tervutil
