// The design status: what a compiled design uses of its device, counted from its JEDEC file.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::qvcom {

struct DesignStatus {
    int count = 0;  // VX: empty product-term rows; TERV: live rows + 1
    // VX: clock A, clock B, clock C, register type A, register type B. TERV: the number of rows tested,
    // the preset row, the clear row.
    std::array<std::string, 5> texts{"No", "No", "No", "No", "No"};
    int orArray1 = 0, orArray2 = 0;  // VX5420: empty rows of each OR array
    int pins = 0, fuses = 0;         // the file's QP and QF
    std::string checksum = "----";
    std::string device;                 // from the DD field, when there is one
    std::vector<std::string> problems;  // out-of-range L or V numbers
};

// Reads a JEDEC file's fuses and counts them for the device ("TERV26MX12", "VX5416" ...).
DesignStatus ReadDesignStatus(std::string_view jedec, std::string_view deviceName);

// True when, over the fuse pairs of the row, some pair has exactly one fuse at 0 and none has both.
bool LiveTermRow(const std::vector<char>& fuses, std::size_t first, std::size_t length);

}  // namespace orvex::qvcom
