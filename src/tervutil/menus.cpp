#include "tervutil/menus.h"

#include <array>

#include "pld/device.h"

namespace orvex::tervutil {
namespace {

using V = VariantChange;

constexpr std::array<TargetRow, 12> kTargets{{
    {'A', "14MX6", V::Keep},
    {'B', "561", V::Keep},
    {'C', "563", V::Keep},
    {'D', "26MX12L", V::Clear},
    {'E', "24NK12", V::Clear},
    {'F', "461", V::Keep},
    {'G', "463", V::Keep},
    {'H', "26MX12", V::Clear},
    {'I', "26MX12", V::B},
    {'J', "24NK12", V::B},
    {'K', "26MX12L", V::BPlus},
    {'L', "26MX6", V::Keep},
}};

constexpr std::array<TargetRow, 7> kOptimization{{
    {'A', "14MX6", V::Keep},
    {'B', "26MX12L", V::Clear},
    {'C', "24NK12", V::Clear},
    {'D', "26MX12", V::Clear},
    {'E', "26MX12", V::B},
    {'F', "24NK12", V::B},
    {'G', "26MX12L", V::BPlus},
}};

constexpr std::array<SourceRow, 6> kMx6{{
    {'A', "20L8", "GAL", "LAT"},
    {'B', "20R8", "GAL", "LAT"},
    {'C', "20R6", "GAL", "LAT"},
    {'D', "20R4", "GAL", "LAT"},
    {'E', "20v8", "GAL", "LAT"},
    {'F', "85C224", "EP", "INT"},
}};

constexpr std::array<SourceRow, 30> kPal16{{
    {'A', "16L8", "PAL", "MMI"},  {'B', "16R8", "PAL", "MMI"},  {'C', "16R6", "PAL", "MMI"},
    {'D', "16R4", "PAL", "MMI"},  {'E', "16H8", "PAL", "MMI"},  {'F', "16P8", "PAL", "MMI"},
    {'G', "16RP8", "PAL", "MMI"}, {'H', "16RP6", "PAL", "MMI"}, {'I', "16RP4", "PAL", "MMI"},
    {'J', "16LD8", "PAL", "MMI"}, {'K', "16HD8", "PAL", "MMI"}, {'L', "18P8", "PAL", "MMI"},
    {'M', "16L2", "PAL", "MMI"},  {'N', "16H2", "PAL", "MMI"},  {'O', "14L4", "PAL", "MMI"},
    {'P', "14H4", "PAL", "MMI"},  {'Q', "12L6", "PAL", "MMI"},  {'R', "12H6", "PAL", "MMI"},
    {'S', "10L8", "PAL", "MMI"},  {'T', "10H8", "PAL", "MMI"},  {'U', "310", "EP", "ALT"},
    {'V', "320", "EP", "ALT"},    {'W', "330", "EP", "ALT"},    {'X', "5C031", "EP", "INT"},
    {'Y', "5C032", "EP", "INT"},  {'Z', "16V8", "GAL", "LAT"},  {'1', "18U8", "PAL", "AMD"},
    {'2', "16SV8", "PLC", "SIG"}, {'3', "18V8", "PAL", "SIG"},  {'4', "85C220", "EP", "INT"},
}};

constexpr std::array<SourceRow, 1> k153{{{'A', "PLS153", "FPLA", "SIG"}}};

constexpr std::array<SourceRow, 4> k463{{
    {'A', "20L10", "PAL", "MMI"},
    {'B', "20L8", "PAL", "MMI"},
    {'C', "PLS173", "FPLA", "SIG"},
    {'D', "20C1", "PAL", "AMD"},
}};

constexpr std::array<SourceRow, 5> k563{{
    {'A', "20L10", "PAL", "MMI"},
    {'B', "20L8", "PAL", "MMI"},
    {'C', "PLS173", "FPLA", "SIG"},
    {'D', "22AP10", "PAL", "MMI"},
    {'E', "473", "PAL", "SIG"},
}};

constexpr std::array<SourceRow, 22> kMx12{{
    {'A', "20L8", "PAL", "MMI"},   {'B', "20R8", "PAL", "MMI"},   {'C', "20R6", "PAL", "MMI"},
    {'D', "20R4", "PAL", "MMI"},   {'E', "20L10", "PAL", "MMI"},  {'F', "20L2", "PAL", "MMI"},
    {'G', "18L4", "PAL", "MMI"},   {'H', "16L6", "PAL", "MMI"},   {'I', "14L8", "PAL", "MMI"},
    {'J', "12L10", "PAL", "MMI"},  {'K', "20G10", "PAL", "CYP"},  {'L', "20V8", "GAL", "LAT"},
    {'M', "22V10", "PAL", "AMD"},  {'N', "22AP10", "PAL", "AMD"}, {'O', "20RP8", "PAL", "AMD"},
    {'P', "20RP6", "PAL", "AMD"},  {'Q', "20RP4", "PAL", "AMD"},  {'R', "20ARP10", "PAL", "AMD"},
    {'S', "20ARP8", "PAL", "AMD"}, {'T', "20ARP6", "PAL", "AMD"}, {'U', "20ARP4", "PAL", "AMD"},
    {'V', "22VP10", "PAL", "CYP"},
}};

const SourceMenu kMenuMx6{SourceMenuKind::Mx6,
                          false,
                          {"A = 20L8    E = 20V8", "B = 20R8    F = 85C224", "C = 20R6 ", "D = 20R4 "},
                          kMx6};
const SourceMenu kMenuPal16{SourceMenuKind::Pal16,
                            true,
                            {"A = 16L8    G = 16RP8    M = 16L2    S = 10L8    Y = 5C032",
                             "B = 16R8    H = 16RP6    N = 16H2    T = 10H8    Z = 16V8",
                             "C = 16R6    I = 16RP4    O = 14L4    U = EP310   1 = 18U8",
                             "D = 16R4    J = 16LD8    P = 14H4    V = EP320   2 = 16SV8",
                             "E = 16H8    K = 16HD8    Q = 12L6    W = EP330   3 = 18V8",
                             "F = 16P8    L = 18P8     R = 12H6    X = 5C031   4 = 85C220"},
                            kPal16};
const SourceMenu kMenu153{SourceMenuKind::Logic153, false, {"A = PLS153", ""}, k153};
const SourceMenu kMenu463{
    SourceMenuKind::Logic463, false, {"A = PAL20L10", "B = PAL20L8", "C = PLS173", "D = PAL20C1", ""}, k463};
const SourceMenu kMenu563{SourceMenuKind::Logic563,
                          false,
                          {"A = PAL20L10", "B = PAL20L8", "C = PLS173", "D = PAL22AP10", "E = PLS473", ""},
                          k563};
const SourceMenu kMenuMx12{
    SourceMenuKind::Mx12,
    true,
    {"A = 20L8    F = 20L2    K = 20G10    P = 20RP6    U = 20ARP4",
     "B = 20R8    G = 18L4    L = GAL20V8  Q = 20RP4    V = 22VP10",
     "C = 20R6    H = 16L6    M = 22V10    R = 20ARP10", "D = 20R4    I = 14L8    N = 22AP10   S = 20ARP8 ",
     "E = 20L10   J = 12L10   O = 20RP8    T = 20ARP6", ""},
    kMx12};

}  // namespace

std::span<const TargetRow> TargetMenuRows() {
    return kTargets;
}

std::span<const TargetRow> OptimizationMenuRows() {
    return kOptimization;
}

const TargetRow* FindTarget(std::span<const TargetRow> rows, char key) {
    for (const TargetRow& row : rows)
        if (row.key == key) return &row;
    return nullptr;
}

TargetSize SizeOf(const TargetRow& row) {
    const pld::Layout& layout = pld::LayoutOf(*pld::FindDeviceByCode(row.code, pld::Variant::None));
    return {layout.pinCount, layout.fuseCount};
}

const SourceMenu& SourceMenuFor(std::string_view target) {
    if (target == "26MX6") return kMenuMx6;
    if (target == "14MX6") return kMenuPal16;
    if (target == "461" || target == "561") return kMenu153;
    if (target == "463") return kMenu463;
    if (target == "563") return kMenu563;
    return kMenuMx12;
}

const SourceRow* FindSource(const SourceMenu& menu, char key) {
    for (const SourceRow& row : menu.rows)
        if (row.key == key) return &row;
    return nullptr;
}

}  // namespace orvex::tervutil
