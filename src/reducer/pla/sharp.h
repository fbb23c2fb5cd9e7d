// Sharp products: the part of a cube or cover that another does not hold, plain (overlapping
// cubes) and disjoint. The cube-by-cover sharp and the cover intersection live in the core
// (reducer/minimize.h, reducer/intersect.h), which exact minimisation uses.
#pragma once

#include "reducer/minimize.h"
#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

using reducer::sharp;
// As sharp, the cubes made pairwise disjoint.
SetFamily dsharp(const Geometry& g, const Set& a, const Set& b);

SetFamily cb_dsharp(const Geometry& g, const Set& c, const SetFamily& cover);
// Every cube of the cover, disjoint-sharped with c.
SetFamily cb1_dsharp(const Geometry& g, const SetFamily& cover, const Set& c);
// The disjoint sharp by halving the cover's cube range [first, last].
SetFamily cb_recur_dsharp(Workspace& ws, const Set& c, const SetFamily& cover, int first, int last,
                          int level);
SetFamily cb_recur_sharp(Workspace& ws, const Set& c, const SetFamily& cover, int first, int last, int level);
SetFamily cv_sharp(const Geometry& g, const SetFamily& a, const SetFamily& b);
SetFamily cv_dsharp(const Geometry& g, const SetFamily& a, const SetFamily& b);
// The same function as pairwise disjoint cubes.
SetFamily make_disjoint(const Geometry& g, const SetFamily& a);

}  // namespace orvex::reducer::pla
