// What one run of the translator carries from step to step: the names of the file and the parts, the
// flags that the translators set, the fuse map and the vectors.
#pragma once

#include <cstddef>
#include <string>

#include "pld/fuse_map.h"
#include "pld/vectors.h"

namespace orvex::translator {

inline constexpr std::size_t kMapFuses = 20001;     // fuses 0 to 20000
inline constexpr std::size_t kVectorChars = 32001;  // positions 0 to 32000

struct XltState {
    std::string jedecName = "----";  // the input file; after a translation the output file
    std::string jexName = "----";
    std::string baseName = "----";  // without drive and directory
    std::string baseJexName = "----";
    std::string partCode = "14MX6";  // the part the map describes
    std::string targetCode = "14MX6";
    std::string sourceCode = "----";  // as the .JEX header names the source
    std::string partFamily = "TERV";
    std::string sourceFamily = "---";
    std::size_t qp = 0;  // the target's pins and fuses
    std::size_t qf = 0;
    bool bVariant = false;
    bool bPlusVariant = false;
    bool secured = false;
    bool chained = false;
    bool statusValid = false;
    bool sameDevice = false;
    bool translated = false;
    bool matched = false;
    bool diskOk = false;
    int termOverflow = 0;
    pld::FuseMap fuses{kMapFuses};
    pld::VectorBuffer vectors{24, kVectorChars};
};

// "26MX12" and "24NK12" with B, "26MX12L" as "26MX12B+", by the variant flags; other codes unchanged.
std::string DeviceCodeWithVariant(const XltState& state, std::string_view code);

}  // namespace orvex::translator
