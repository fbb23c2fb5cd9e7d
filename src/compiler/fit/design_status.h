// How much of the device a compiled design uses, read from its JEDEC file.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "pld/fuse_map.h"

namespace orvex::compiler::fit {

struct DesignStatus {
    int productTerms = 0;  // TERV: live rows; VX: empty rows
    std::array<std::string, 5> features{"No", "No", "No", "No", "No"};
    int orArray1Terms = 0;  // VX5420
    int orArray2Terms = 0;
    std::optional<std::size_t> qp;
    std::optional<std::size_t> qf;
    bool secured = false;
    std::optional<std::string> deviceName;
    std::string checksumText = "----";
    std::vector<std::string> messages;  // address errors, for the screen
};

// True when, over the fuse pairs of a row, one pair has exactly one fuse connected and no pair has
// both: a product term that can be true.
bool LiveTermRow(const pld::FuseMap& fuses, std::size_t first, std::size_t length);

// `terv` tells a TERV design from a VX one. A file that is not there is the caller's: it keeps its
// own figures.
DesignStatus ReadDesignStatus(std::string_view jedecText, bool terv);

}  // namespace orvex::compiler::fit
