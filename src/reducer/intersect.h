// The pairwise intersection of two families, under three users: the cover intersection of the
// sharp products, the unate intersection of the phase assignment and the AND of the equation
// reader. One loop walks the pairs; a collector keeps large results free of contained sets.
#pragma once

#include <utility>

#include "reducer/cube.h"

namespace orvex::reducer {

// Calls take(x & y) for every x of a and y of b, in that order, where keep(x & y) holds.
template <class Keep, class Take>
void for_each_intersection(const SetFamily& a, const SetFamily& b, Keep keep, Take take) {
    for (const Set& x : a)
        for (const Set& y : b) {
            Set s = x & y;
            if (keep(s)) take(std::move(s));
        }
}

// Gathers sets in blocks of 500; each full block is cleaned of contained sets and joined to the
// result, so that a long run of intersections never holds more than one block of waste.
class ContainedUnion {
  public:
    explicit ContainedUnion(int setSize) : result_(setSize), block_(setSize) {}
    void Add(Set s);
    // Starts again from nothing (the unate intersection restarts when it finds larger sets).
    void Reset();
    SetFamily Finish();

  private:
    void Flush();
    SetFamily result_, block_;
};

// Every non-empty intersection of a cube of a with a cube of b, contained cubes removed.
SetFamily cv_intersect(const Geometry& g, const SetFamily& a, const SetFamily& b);

}  // namespace orvex::reducer
