// Rewrites of a PLA for special inputs and symbolic variables: a don't-care input turned into
// the DC-set, groups of binary inputs into one multiple-valued variable, groups of outputs into
// one-hot outputs, and a state table split into present state, next state and outputs.
#pragma once

#include <span>
#include <vector>

#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

void map_dcset(Workspace& ws, Pla& pla);
void map_symbolic(Workspace& ws, Pla& pla);
void map_output_symbolic(Workspace& ws, Pla& pla);
void disassemble_fsm(Workspace& ws, Pla& pla);

// The new columns from `base` on for every cube, one per value of the statement's inputs.
void map_symbolic_cover(SetFamily& cover, const std::vector<SymbolicEntry>& list, int base);
// Sets column base + value for every value of the entries' inputs that the cube allows; the first
// entry is the most significant bit.
void form_bitvector(Set& c, int base, int value, std::span<const SymbolicEntry> list);
// The ON-set where the outputs of one statement take every value of their code, with the value's
// column set, appended to newF.
void find_inputs(Workspace& ws, const SetFamily* cover, const Pla& pla, std::span<const SymbolicEntry> list,
                 int base, int value, SetFamily& newF, SetFamily& newD);
void find_dc_inputs(Workspace& ws, const Pla& pla, const std::vector<SymbolicEntry>& list, int base, int size,
                    SetFamily& newF, SetFamily& newD);

}  // namespace orvex::reducer::pla
