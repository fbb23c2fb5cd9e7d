// The strategies of the output phase assignment beside the doubled-function search: each free
// output decided on its own (repeated), or with every output minimised exactly in both phases.
#pragma once

#include "reducer/minimize.h"

namespace orvex::reducer {

enum PhaseStrategy : int {
    kOpoNoMakeSparse = 1,  // the search never sparsens; the selection always uses cover tables
    kOpoRepeated = 2,      // one output at a time, the phase with fewer cubes kept
    kOpoExact = 4,         // as repeated, each output minimised exactly
};

// Outputs from `first` on are free. Without the repeated or exact bit, the doubled-function search.
PhasedCover phase_assignment(Context& ctx, const SetFamily& f, const SetFamily& d, const SetFamily& r,
                             int first, int strategy);

}  // namespace orvex::reducer
