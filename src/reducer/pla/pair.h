// Input pairing: two binary inputs become one four-valued variable (a two-bit decoder), given by
// the file or searched by the gain it brings to the cover.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <vector>

#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

// Applies the PLA's pairing to its covers, the geometry and (set_pair) the labels.
void set_pair(Workspace& ws, Pla& pla);
void set_pair1(Workspace& ws, Pla& pla, bool adjust_labels);
// Every cube with the paired variables added after the binary inputs.
SetFamily pairvar(const Geometry& g, const SetFamily& a, const Pair& pair);
// Without the columns of the inputs marked in `paired`.
SetFamily delvar(const SetFamily& a, const std::vector<char>& paired);

using CostArray = std::vector<std::vector<int>>;
// Entry (i, j), i below j: the gain of pairing inputs i+1 and j+1 alone, by the strategy: 0 merge
// count, 1 reduce-expand-irredundant, 2 the heuristic, 3 exact minimisation.
CostArray find_pairing_cost(Workspace& ws, const Pla& pla, int strategy);
void find_optimal_pairing(Workspace& ws, Pla& pla, int strategy);
// Tries every pairing, minimised by strategy 0 heuristic, 1 exact, 2 phase assignment.
void pair_all(Workspace& ws, Pla& pla, int strategy);

// Pairs of larger cost first while they gain; the summed cost.
int greedy_best_cost(const CostArray& cost, Pair& pair);
// The pairing of largest summed cost, none when no pairing gains.
std::optional<Pair> pair_best_cost(Workspace& ws, const CostArray& cost);
// Calls `action` with every way of pairing the candidates (an odd one also left out).
void generate_all_pairs(Pair& pair, int n, std::vector<char>& candidate,
                        const std::function<void(const Pair&)>& action);

void print_pair(std::ostream& os, const Pair& pair);

}  // namespace orvex::reducer::pla
