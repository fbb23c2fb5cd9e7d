// Fuse-map conversions between the small members and their programming layouts.
#include "programmer/engine/conversions.h"

#include <algorithm>
#include <array>

namespace orvex::programmer::engine {
namespace {

// A copy of the map with room for the target layout. A longer map keeps its length, so fuses past
// the layout come through unchanged.
pld::FuseMap Sized(const pld::FuseMap& from, std::size_t atLeast) {
    pld::FuseMap to(std::max(from.Size(), atLeast));
    for (std::size_t f = 0; f < from.Size(); ++f)
        to.Set(f, from.Get(f));
    return to;
}

// Reads a fuse past the end of the map as 0, so a map shorter than its layout can still be
// converted.
bool At(const pld::FuseMap& map, std::size_t fuse) {
    return fuse < map.Size() && map.Get(fuse);
}

// Offsets of one part in both numberings. They depend on each other: for the large part a small
// row is 44 + 10 = 54 fuses, the AND-only terms start at 32 * 54 = 1728, and the architecture
// fuses at 1728 + 10 * 44 = 2168. In the larger layout a row is 44 + 20 = 64, giving 2048 and
// 2688.
struct ArrayShape {
    int smallAnd, largeRow, smallRow, andOnlyBase, largeAndOnlyBase, smallArch, largeArch, smallQf, largeQf;
};

constexpr ArrayShape Shape(bool large) {
    // The small part's terms: AND fuses then 10 OR fuses; its AND-only terms follow the 32 terms.
    return large ? ArrayShape{44, 64, 54, 1728, 2048, 2168, 2688, 2178, 2714}
                 : ArrayShape{36, 56, 46, 1472, 1792, 1832, 2352, 1842, 2378};
}

// The blocks of the TERV24NK12's rows and how far they move in the TERV26MX12L layout.
struct Block {
    // Both ends are inclusive and in the TERV24NK12's own numbering; the shift is added to reach
    // the larger layout.
    int first, last, shift;
};
// The blocks follow on without a gap from 704 to 4087, and fuses below 704 have the same number in
// both layouts. The last one ends at 4087 + 1760 = 5847, just before the fuses at 5848 that are
// filled with ones.
constexpr std::array<Block, 10> kNk12Blocks{{{704, 967, 88},
                                             {968, 1231, 176},
                                             {1232, 1495, 264},
                                             {1496, 1935, 528},
                                             {1936, 2287, 880},
                                             {2288, 2639, 1232},
                                             {2640, 2815, 1408},
                                             {2816, 3079, 1496},
                                             {3080, 3607, 1672},
                                             {3608, 4087, 1760}}};

}  // namespace

pld::FuseMap ExpandLogicArrayMap(const pld::FuseMap& small, bool large) {
    const ArrayShape s = Shape(large);
    pld::FuseMap out = Sized(small, s.largeQf);
    for (int t = 0; t < 32; ++t) {
        for (int a = 0; a < s.smallAnd; ++a)
            out.Set(s.largeRow * t + a, At(small, s.smallRow * t + a));
        for (int k = 0; k < 10; ++k) {
            // An OR fuse becomes a pair, with the small part's fuse second and a 1 first. In the
            // smaller shape, term 1's first OR fuse, 46 + 36 = 82, goes to 56 + 36 + 1 = 93, and
            // 92 is set.
            out.Set(s.largeRow * t + s.smallAnd + 2 * k + 1, At(small, s.smallRow * t + s.smallAnd + k));
            out.Set(s.largeRow * t + s.smallAnd + 2 * k, true);
        }
    }
    for (int j = 0; j < 10; ++j) {
        for (int a = 0; a < s.smallAnd; ++a) {
            out.Set(s.largeAndOnlyBase + s.largeRow * j + a, At(small, s.andOnlyBase + s.smallAnd * j + a));
        }
        // An AND-only term has no OR fuses of its own to copy. Its 20 positions are 1 but for a
        // single 0, at 18 for the first term and moving down by two to 0 for the tenth.
        for (int k = 0; k < 20; ++k)
            out.Set(s.largeAndOnlyBase + s.largeRow * j + s.smallAnd + k, k != 18 - 2 * j);
    }
    for (int k = 0; k < 10; ++k)
        out.Set(s.largeArch + k, At(small, s.smallArch + k));
    // These 16 fuses are where the larger part keeps its two signature characters; the small part
    // has none, so they stay at 1.
    out.Fill(s.largeArch + 10, 16, true);
    return out;
}

// Undoes the expansion by reading from the expanded map and not from the output, whose early rows
// are overwritten as it goes. The added ones and the AND-only terms' 20 extra positions are
// dropped. Fuses past the small layout keep their expanded values.
pld::FuseMap CollapseLogicArrayMap(const pld::FuseMap& expanded, bool large) {
    const ArrayShape s = Shape(large);
    pld::FuseMap out = Sized(expanded, s.largeQf);
    for (int t = 0; t < 32; ++t) {
        for (int a = 0; a < s.smallAnd; ++a)
            out.Set(s.smallRow * t + a, At(expanded, s.largeRow * t + a));
        for (int k = 0; k < 10; ++k) {
            out.Set(s.smallRow * t + s.smallAnd + k, At(expanded, s.largeRow * t + s.smallAnd + 2 * k + 1));
        }
    }
    for (int j = 0; j < 10; ++j) {
        for (int a = 0; a < s.smallAnd; ++a) {
            out.Set(s.andOnlyBase + s.smallAnd * j + a,
                    At(expanded, s.largeAndOnlyBase + s.largeRow * j + a));
        }
    }
    for (int k = 0; k < 10; ++k)
        out.Set(s.smallArch + k, At(expanded, s.largeArch + k));
    return out;
}

pld::FuseMap ExpandMx12Map(const pld::FuseMap& mx12) {
    pld::FuseMap out = Sized(mx12, 5873);
    out.Fill(5808, 40, false);
    for (int m = 0; m < 10; ++m) {
        // Two fuses a macrocell become four, the last two left at 0: for m = 3, fuses 5814 and
        // 5815 go to 5820 and 5821.
        out.Set(5808 + 4 * m, At(mx12, 5808 + 2 * m));
        out.Set(5809 + 4 * m, At(mx12, 5809 + 2 * m));
    }
    out.Fill(5848, 25, true);
    return out;
}

pld::FuseMap CollapseMx12Map(const pld::FuseMap& expanded) {
    pld::FuseMap out = Sized(expanded, 5873);
    for (int m = 0; m < 10; ++m) {
        out.Set(5808 + 2 * m, At(expanded, 5808 + 4 * m));
        out.Set(5809 + 2 * m, At(expanded, 5809 + 4 * m));
    }
    return out;
}

pld::FuseMap ExpandNk12Map(const pld::FuseMap& nk12) {
    pld::FuseMap out = Sized(nk12, 5873);
    // Clears the rows that the larger part has and this one lacks, such as 704 to 791 before the
    // first block. Fuses from 5764 to 5847 need no clearing, because the last block writes them.
    out.Fill(704, 5764 - 704, false);
    for (const Block& block : kNk12Blocks) {
        for (int f = block.first; f <= block.last; ++f)
            out.Set(f + block.shift, At(nk12, f));
    }
    out.Fill(5848, 25, true);
    return out;
}

pld::FuseMap CollapseNk12Map(const pld::FuseMap& expanded) {
    pld::FuseMap out = Sized(expanded, 5873);
    for (const Block& block : kNk12Blocks) {
        for (int f = block.first; f <= block.last; ++f)
            out.Set(f, At(expanded, f + block.shift));
    }
    return out;
}

}  // namespace orvex::programmer::engine
