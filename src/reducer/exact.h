// Exact minimisation: every prime implicant, and a cover of them with the fewest cubes. Also the
// exact solution of a covering table, and simplify and complement of one cube list together.
#pragma once

#include "reducer/context.h"
#include "reducer/cubelist.h"

namespace orvex::reducer {

// The fewest columns meeting every row of the table (branch and bound); fatal when a row is empty.
Set exact_minimum_cover(const SetFamily& table);

// The ON-set cover built from all primes of F u D (the full cube sharp the OFF-set R), made
// irredundant (with exactCover, by an exact solution of its covering table) and sparse.
SetFamily minimize_exact(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                         bool exactCover = true);

struct SimplifiedAndComplement {
    SetFamily simplified, complement;
};
SimplifiedAndComplement simp_comp(Context& ctx, const CubeList& list);

}  // namespace orvex::reducer
