// The PLA record: a function as its ON-, don't-care and OFF-set covers over one geometry, with
// the output phases and one label per part.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "reducer/minimize.h"

namespace orvex::reducer {

// Type bits of a PLA.
enum PlaType : std::uint16_t {
    kOnSet = 1,
    kDcSet = 2,
    kOffSet = 4,
    kFold = 8,
    kEquation = 16,
    kStateTable = 128,
    kConstraints = 256,
    kSymbolicConstraints = 512,
};

struct Pla {
    SetFamily F, D, R;
    std::string filename;
    std::uint16_t pla_type = 0;
    // A cleared output part means that output is realised in negative phase; none: all positive.
    std::optional<Set> phase;
    std::vector<std::string> label;  // one per part, empty where none
};

// A label array of one empty entry per part of the geometry.
inline void PLA_labels(const Geometry& g, Pla& pla) {
    pla.label.assign(static_cast<std::size_t>(g.size), {});
}

// F and R rebuilt so that every output whose phase part is clear has its ON- and OFF-sets exchanged.
inline void set_phase(const Geometry& g, Pla& pla) {
    if (!pla.phase || g.output < 0) return;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    std::vector<char> positive(static_cast<std::size_t>(g.part_size[static_cast<std::size_t>(g.output)]));
    for (std::size_t j = 0; j < positive.size(); ++j)
        positive[j] = pla.phase->Test(base + static_cast<int>(j));
    set_phase(g, pla.F, pla.R, positive);
}

// The cost of a cover as text.
inline std::string print_cost(const Geometry& g, const SetFamily& f) {
    Cost c = cover_cost(g, f);
    return "c=" + std::to_string(c.cubes) + "(" + std::to_string(c.primes) + ") in=" + std::to_string(c.in) +
           " out=" + std::to_string(c.out) + " tot=" + std::to_string(c.total);
}

}  // namespace orvex::reducer
