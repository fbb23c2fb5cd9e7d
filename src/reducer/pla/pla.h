// A two-level function as a PLA file holds it: ON-, DC- and OFF-set covers over the geometry of
// the workspace, labels of the parts, output phase, input pairing and symbolic statements; and
// the workspace that the PLA routines share: the minimiser's context, their switches and the two
// streams they write to.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "reducer/context.h"
#include "reducer/pla.h"

namespace orvex::reducer::pla {

// Two-bit decoders: inputs var1[i] and var2[i] (counted from 1) become one four-valued variable.
struct Pair {
    std::vector<int> var1, var2;
    int cnt() const { return static_cast<int>(var1.size()); }
};

// One entry of a symbolic statement: a variable and a part position within it.
struct SymbolicEntry {
    int variable = 0;
    int pos = 0;
};

// One .symbolic or .symbolic-output statement: the variables it groups and the new value names.
struct Symbolic {
    std::vector<SymbolicEntry> list;
    std::vector<std::string> labels;
};

// The core's PLA record with what a PLA file adds: the input pairing and the symbolic statements.
// A label left empty names nothing.
struct Pla : reducer::Pla {
    std::optional<Pair> pair;
    std::vector<Symbolic> symbolic, symbolic_output;

    bool HasLabels() const;
};

struct Settings {
    bool echo_comments = true;
    bool echo_unknown_commands = true;
    bool pos = false;  // read the OFF-set as the function
    bool trace = false;
    bool summary = false;
    bool verbose_debug = false;
    int debug = 0;  // bit 2048: pairing costs, bit 8192: sharp products
};

struct Workspace {
    Workspace(std::ostream& standardOut, std::ostream& errorOut) : out(standardOut), err(errorOut) {}
    Context ctx;
    Settings settings;
    std::ostream& out;
    std::ostream& err;

    const Geometry& g() const { return ctx.g; }
};

// A new PLA of the given type with nothing in it.
Pla new_PLA(int type = 0);
// Every part without a label gets a made-up one: "v3", "v3.bar" for binary, "v5.2" otherwise.
void makeup_labels(const Geometry& g, Pla& pla);

// The geometry of the given sizes, absolute values taken (a negative size marks a symbolic
// variable while a file is read); beyond any memory it could have, "Out of memory".
Geometry SetupGeometry(int numVars, int numBinaryVars, const std::vector<int>& sizes);

// The output phase as one flag per output (true: positive), all positive without a phase.
std::vector<char> PhaseFlags(const Geometry& g, const Pla& pla);

}  // namespace orvex::reducer::pla

namespace orvex::reducer::pla {

// Chooses the output phases from output `first` on by the strategy bits (reducer/phase.h), sets
// the phase, rebuilds F and R for it and minimises F output by output.
void phase_assignment(Workspace& ws, Pla& pla, int strategy, int first);

}  // namespace orvex::reducer::pla
