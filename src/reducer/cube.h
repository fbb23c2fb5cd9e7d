// The cube geometry (how the parts of a cube fall into variables) and the comparisons of cubes
// that rest on it. Binary variables come first, two parts each (2v: "0 allowed", 2v+1: "1
// allowed"); the variables after them are multiple-valued, in the reducer only the output
// variable with one part per output.
#pragma once

#include <vector>

#include "reducer/set.h"

namespace orvex::reducer {

class Geometry {
  public:
    Geometry() = default;
    // Fatal "cube size is silly, error in .i/.o or .mv" when the sizes do not fit together.
    static Geometry Setup(int numVars, int numBinaryVars, std::vector<int> partSize);
    // A group's cube space: `inputs` binary variables and one output variable of `outputs` parts.
    static Geometry ForGroup(int inputs, int outputs);

    int size = 0;
    int num_vars = 0;
    int num_binary_vars = 0;
    int num_mv_vars = 0;
    int output = -1;  // the output variable, -1 without one
    std::vector<int> part_size, first_part, last_part, first_word, last_word;
    std::vector<char> sparse;
    Set binary_mask, mv_mask, fullset, emptyset;
    std::vector<Set> var_mask;
    int inword = -1;  // last data word holding binary parts

    // The "0" parts of the binary variables held in word w.
    Word EvenMask(int w) const { return w < inword ? kEvenBits : inmask_; }
    static constexpr Word kEvenBits = 0x5555555555555555ULL;

    Set Empty() const { return Set(size); }
    Set Full() const { return fullset; }

  private:
    Word inmask_ = 0;
};

// Whether the two cubes intersect (every variable has a part in common).
bool cdist0(const Geometry& g, const Set& a, const Set& b);
// Number of variables without a part in common: 0, 1, or 2 meaning "2 or more".
int cdist01(const Geometry& g, const Set& a, const Set& b);
int cdist(const Geometry& g, const Set& a, const Set& b);
// Whether the cube has a variable with no part at all.
bool IsEmptyCube(const Geometry& g, const Set& a);
// Whether the cube holds parts of variable v in common with b.
bool MeetsIn(const Geometry& g, const Set& a, const Set& b, int v);
bool FullIn(const Geometry& g, const Set& a, int v);
// The parts of `blocker` in every variable where it and `cube` share no part.
Set force_lower(const Geometry& g, const Set& blocker, const Set& cube);
// The consensus of two cubes at distance at most 1.
Set consensus(const Geometry& g, const Set& a, const Set& b);
// The only variable in which the cube is not full, or -1.
int cactive(const Geometry& g, const Set& a);
// Whether both cubes, each ORed with `cof`, are not full in some common variable.
bool ccommon(const Geometry& g, const Set& a, const Set& b, const Set& cof);
// Number of variables in which the cube is not full.
int NonFullVars(const Geometry& g, const Set& a);
// The complement of one cube: per variable where it is not full, a cube full elsewhere that
// holds the parts it lacks there.
SetFamily compl_cube(const Geometry& g, const Set& a);

}  // namespace orvex::reducer
