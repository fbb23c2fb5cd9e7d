// What the minimiser carries from step to step: the cube geometry of the group in hand, the
// switches that carry over between calls and groups, and the poll of the progress mark.
#pragma once

#include <cstdint>
#include <functional>

#include "reducer/cube.h"

namespace orvex::reducer {

struct Switches {
    bool unwrap_onset = true;       // split multi-output cubes before the first expansion
    bool skip_make_sparse = false;  // leave out the final sparsening
    bool single_expand = false;     // one expansion and one irredundant pass only
    bool toggle = true;             // which cube order the next reduction uses
    bool remove_essential = true;
    bool force_irredundant = true;
    bool mincov_exact = false;      // solve covering tables exactly
    bool use_super_gasp = false;    // the last gasp with all primes
    bool use_random_order = false;  // a fixed shuffle in place of the cube orders
};

class Context {
  public:
    Geometry g;
    Switches sw;
    // Called now and then from the long loops; it may throw Cancelled.
    std::function<void()> poll;

    void Tick() {
        if (poll && (++ticks_ & 0xFF) == 0) poll();
    }

  private:
    std::uint64_t ticks_ = 0;
};

}  // namespace orvex::reducer
