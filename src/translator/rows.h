// The one engine under every translation: rows of a source map copied into a target map through a column
// map, and rows filled with fixed patterns. A row is a run of fuse pairs, pair t being fuses 2t and 2t+1
// of the row (an input line true and complemented); fuse 0 connects a line, 1 leaves it open.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "pld/fuse_map.h"

namespace orvex::translator {

// What one target pair takes: a source pair, with its two fuses exchanged or not, or nothing (1, 1).
struct PairSource {
    int pair = -1;
    bool exchanged = false;
};

using ColumnMap = std::vector<PairSource>;

// A column map written as the list of source pairs that target pairs 0, 1, ... take: "- 19 2 x3 4",
// where "-" is a pair at 1 1 and "x" takes the pair exchanged.
ColumnMap Columns(std::string_view text);

// The column map with source pair `pair` exchanged wherever a target pair takes it.
void ExchangeSourcePair(ColumnMap& columns, int pair);

// A fill pattern: every fuse `value`, except the listed fuses of the row, which get the opposite.
struct RowFill {
    bool value;
    std::vector<std::size_t> except;
};

inline const RowFill kFalseRow{false, {}};  // Z: a term that is never true, an output never enabled
inline const RowFill kTrueRow{true, {}};    // O: a term that is always true, an output always enabled

// Where a row of a plan comes from: a source row, or a fill.
struct RowSource {
    int sourceRow = -1;
    const RowFill* fill = nullptr;
};

// A row plan written as in the layout tables: "P, 0-7", "Z x9", "0-3, Z x5", "O, 6-9, Z x4". The names
// of the fills are those given in `fills` beside Z and O.
struct NamedFill {
    std::string_view name;
    const RowFill* fill;
};
std::vector<RowSource> RowPlan(std::string_view text, std::initializer_list<NamedFill> fills = {});

// Copies source row `sourceStart` into target row `targetStart` through the columns; target pairs beyond
// the map's width are not written.
void CopyRow(const pld::FuseMap& source, std::size_t sourceStart, pld::FuseMap& target,
             std::size_t targetStart, const ColumnMap& columns);

void FillRow(pld::FuseMap& target, std::size_t start, std::size_t width, const RowFill& fill);

// Places one plan row: a copy through the columns or a fill of `width`.
void PlaceRow(const pld::FuseMap& source, std::size_t sourceWidth, const RowSource& row, pld::FuseMap& target,
              std::size_t targetStart, std::size_t width, const ColumnMap& columns);

bool AnyOne(const pld::FuseMap& map, std::size_t start, std::size_t count);
bool AllOnes(const pld::FuseMap& map, std::size_t start, std::size_t count);

// Configuration bits written as "1100, 0000 x8, 1100": four bits a macrocell, b0 first.
std::vector<bool> ConfigurationBits(std::string_view text);

}  // namespace orvex::translator
