// The PLA reader: a PLA text into a Pla, the geometry of the workspace set up for it.
#pragma once

#include <istream>
#include <string>

#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

// The reader ends the program on a symbolic variable with more names than its declared size.
struct ReadAbort {
    int exitCode;
};

// Reads a PLA. 1 on success; -1 when no product term was read or the state table's sizes do not
// fit. Fatal errors are thrown as FatalError, the size overflow as ReadAbort (exit code 255).
[[nodiscard]] int read_pla(Workspace& ws, std::istream& in, bool needs_dcset, bool needs_offset, int type,
                           Pla& result);

// The variable and position of the part named `word`; without labels, a number names both.
bool label_index(const Geometry& g, const Pla& pla, const std::string& word, int& var, int& pos);

// "# PLA is ..." and the costs of the three covers, on standard output.
void PLA_summary(Workspace& ws, const Pla& pla);

}  // namespace orvex::reducer::pla
