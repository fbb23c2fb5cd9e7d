// Looking at a function whole: its minterms and Karnaugh-style maps, equivalent outputs, the
// comparison of two covers, and the consistency of a PLA's ON-, DC- and OFF-sets.
#pragma once

#include <vector>

#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

// Every minterm the cover holds, indexed with input 0 as the least significant digit and the
// last variable as the most significant; "Out of memory" beyond any memory.
std::vector<char> minterms(const Geometry& g, const SetFamily& cover);
// The maps of a cover of binary inputs and one output variable, on standard output.
void map(Workspace& ws, const SetFamily& cover);

void find_equiv_outputs(Workspace& ws, Pla& pla);
bool check_equiv(Workspace& ws, const SetFamily& f1, const SetFamily& f2);

// True when F and Fold differ outside Dold.
bool verify(Workspace& ws, const SetFamily& f, const SetFamily& fold, const SetFamily& dold);
// True when the PLAs differ, or cannot be compared.
bool PLA_verify(Workspace& ws, Pla& pla1, const Pla& pla2);
// Puts PLA1's columns into PLA2's label order.
void PLA_permute(Pla& pla1, const Pla& pla2);
// True when the three sets overlap or leave minterms unspecified.
bool check_consistency(Workspace& ws, const Pla& pla);

}  // namespace orvex::reducer::pla
