// Cube lists of the unate recursion: a cofactor cube and the cubes of one or more covers, shared
// and not copied; each listed cube stands for itself ORed with the cofactor cube. Also the column
// counts that choose the splitting variable, and the split of a list into independent parts.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "reducer/context.h"

namespace orvex::reducer {

struct CubeList {
    Set cof;
    std::vector<const Set*> cubes;

    int Count() const { return static_cast<int>(cubes.size()); }
};

CubeList cube1list(const Geometry& g, const SetFamily& a);
CubeList cube2list(const Geometry& g, const SetFamily& a, const SetFamily& b);
// A family of every listed cube ORed with the cofactor cube.
SetFamily cubeunlist(const Geometry& g, const CubeList& list);

// The cubes meeting c (c itself, by identity, left out), under the cofactor cube widened by c's complement.
CubeList cofactor(const Geometry& g, const CubeList& list, const Set& c);
// As cofactor, for a cube full except in variable v, testing only that variable.
CubeList scofactor(const Geometry& g, const CubeList& list, const Set& c, int v);

struct ColumnCounts {
    std::vector<int> part_zeros;  // per part: cubes lacking it
    std::vector<int> var_zeros;
    std::vector<int> parts_active;
    std::vector<char> is_unate;
    int vars_active = 0;
    int vars_unate = 0;
    int best = 0;
};

ColumnCounts massive_count(const Geometry& g, const CubeList& list);

// Whether some listed cube, ORed with the cofactor cube, is the full cube.
bool HasFullRow(const Geometry& g, const CubeList& list);
// The union of the listed cubes and the cofactor cube.
Set ListUnion(const Geometry& g, const CubeList& list);

struct Split {
    int var;
    Set left, right;
};
Split binate_split_select(const Geometry& g, const CubeList& list, const ColumnCounts& counts);

// Two lists sharing no active variable, or none when the cubes hang together.
std::optional<std::pair<CubeList, CubeList>> cubelist_partition(const Geometry& g, const CubeList& list);

// Keeps only the cubes that are full in every unate variable.
CubeList KeepFullInUnate(const Geometry& g, const CubeList& list, const ColumnCounts& counts);

}  // namespace orvex::reducer
