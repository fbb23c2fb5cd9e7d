// The two-level minimiser: complement, simplify, tautology, the steps of the heuristic and the
// heuristic itself, the output-at-a-time minimisation and the output phase assignment. Every
// routine takes covers by value and returns its result; the context holds the geometry.
#pragma once

#include <vector>

#include "reducer/context.h"
#include "reducer/cubelist.h"

namespace orvex::reducer {

// The cost of a cover: cubes, input literals, output bits and their sum.
struct Cost {
    int cubes = 0;
    int in = 0;
    int out = 0;
    int mv = 0;
    int total = 0;
    int primes = 0;
};
Cost cover_cost(const Geometry& g, const SetFamily& f);

// Unate recursion (complement.cpp).
SetFamily complement(Context& ctx, const CubeList& list);
SetFamily simplify(Context& ctx, const CubeList& list);
// Both of the list's function: a simplified cover and the complement.
struct SimpComp {
    SetFamily simplified, complemented;
};
SimpComp simp_comp(Context& ctx, const CubeList& list);
// Complement of a unate family of column sets: the sets meeting every row, none containing another.
SetFamily unate_compl(const SetFamily& rows);
// All non-empty pairwise intersections; with largestOnly, only those of the greatest size.
SetFamily unate_intersect(const SetFamily& a, const SetFamily& b, bool largestOnly);
// The column of the restriction held, with row weights, by the most rows.
int abs_select_restricted(const SetFamily& table, const Set& restriction);

// Covering table (mincov.cpp): the columns chosen to meet every row; with `exact`, as few as possible.
Set minimum_cover(const SetFamily& table, bool exact = false);

// Tautology and the irredundant cover (irred.cpp).
bool tautology(Context& ctx, const CubeList& list);
bool cube_is_covered(Context& ctx, const CubeList& list, const Set& c);
// The column sets of the table cubes (kRedundant, key = column) that cover the space, as the
// columns of `start` that are not needed.
SetFamily ftautology(Context& ctx, const CubeList& list, const Set& start, int columns);
SetFamily irredundant(Context& ctx, SetFamily f, const SetFamily& d);
// Which cubes of F stay, and which are relatively essential (needed beside all others).
struct IrredResult {
    std::vector<char> keep, relessen;
};
IrredResult irred(Context& ctx, const std::vector<const Set*>& fCubes, const CubeList& dList);

// Expansion (expand.cpp).
SetFamily expand(Context& ctx, SetFamily f, const SetFamily& r, bool nonsparse);

// Reduction, essentials, last gasp and sparsening (reduce.cpp).
Set sccc(Context& ctx, const CubeList& list);
Set reduce_cube(Context& ctx, const CubeList& list, const Set& c);
SetFamily reduce(Context& ctx, SetFamily f, const SetFamily& d);
SetFamily essential(Context& ctx, SetFamily& f, SetFamily& d);
SetFamily last_gasp(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r);
SetFamily make_sparse(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r);
// Every prime of the function whose OFF-set is R.
SetFamily all_primes(const Geometry& g, const SetFamily& r);
// The last gasp with all primes that contain a reduced cube.
SetFamily super_gasp(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r);

// Cover manipulation (cvrm.cpp).
SetFamily unravel_range(const Geometry& g, const SetFamily& f, int first, int last);
SetFamily unravel(const Geometry& g, const SetFamily& f, int first);
SetFamily mini_sort(SetFamily f, bool descending);
SetFamily sort_reduce(const Geometry& g, SetFamily f);
SetFamily size_sort(SetFamily f);     // larger cubes first
SetFamily random_order(SetFamily f);  // a fixed shuffle
SetFamily cof_output(const Geometry& g, const SetFamily& f, int part);
SetFamily uncof_output(const Geometry& g, SetFamily f, int part);

// The heuristic (heuristic.cpp).
SetFamily minimize_heuristic(Context& ctx, SetFamily f, const SetFamily& d, const SetFamily& r);
// Exact minimisation: all primes, then an irredundant cover of them, then sparsening. With
// `exactCover` the cover has the fewest primes; without it the covering table is solved heuristically.
SetFamily minimize_exact(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                         bool exactCover = true);
// Every output minimised on its own, the results joined.
SetFamily so_minimize(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r);

// Output phase assignment (opo.cpp). Outputs from `first` on are free; the phase holds one flag
// per output, false for an output realised from its OFF-set. F and R are rebuilt for the phase and F
// minimised output by output.
struct PhasedCover {
    SetFamily f, r;
    std::vector<char> positive;
};
// Every output minimised in both phases, the smaller kept.
PhasedCover so_both_minimize(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r);
PhasedCover phase_assignment(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                             int first);
// F and R with the ON- and OFF-sets exchanged for every output whose flag is false.
void set_phase(const Geometry& g, SetFamily& f, SetFamily& r, const std::vector<char>& positive);

// a with b taken out: per variable where a holds parts that b lacks, a cut down to those parts
// (sharp.cpp).
SetFamily sharp(const Geometry& g, const Set& a, const Set& b);
// The part of a cube that a cover does not hold (sharp.cpp).
SetFamily cb_sharp(const Geometry& g, const Set& c, const SetFamily& cover);

}  // namespace orvex::reducer
