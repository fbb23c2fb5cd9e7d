// The PLA writers: the PLA text that the reader takes back, the fold, equation and state-table
// forms, the symbolic encoding constraints, and the cube and cover printers of trace output.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "reducer/cubelist.h"
#include "reducer/pla/pla.h"

namespace orvex::reducer::pla {

// Output maps: index 0 for a clear output part, 1 for a set one.
inline constexpr std::string_view kMapPlain = "01";
inline constexpr std::string_view kMapOn = "~1";
inline constexpr std::string_view kMapDc = "~2";
inline constexpr std::string_view kMapOff = "~0";

// One cube as text: "?01-" per binary input, " " and "01" per part of each other variable, " "
// and the map's characters for the output parts.
std::string fmt_cube(const Geometry& g, const Set& c, std::string_view map);
void print_cube(std::ostream& os, const Geometry& g, const Set& c, std::string_view map);
// The fold form of a cube.
std::string fmt_expanded_cube(const Geometry& g, const Set& c, const std::optional<Set>& phase);
void print_expanded_cube(std::ostream& os, const Geometry& g, const Set& c, const std::optional<Set>& phase);

// Writes the PLA in the form that `type` names (the PlaType bits).
void fprint_pla(Workspace& ws, std::ostream& os, Pla& pla, int type);
void fpr_header(std::ostream& os, const Geometry& g, const Pla& pla, int type);

// The fold, equation and state-table forms, on standard output or the given stream.
void pls_output(Workspace& ws, Pla& pla);
void pls_label(const Geometry& g, const Pla& pla, std::ostream& os);
void pls_group(const Geometry& g, const Pla& pla, std::ostream& os);
void eqn_output(Workspace& ws, Pla& pla);
void statetab_output(std::ostream& os, const Geometry& g, const Pla& pla);
void statetab_print_cube(std::ostream& os, const Geometry& g, const Pla& pla, const Set& c,
                         std::string_view map);
// Which values of each multiple-valued input appear together in ON-set cubes.
void output_symbolic_constraints(std::ostream& os, const Geometry& g, Pla& pla, bool symbolic);

// Trace printers on standard output.
void debug_print(Workspace& ws, const CubeList& list, std::string_view name, int level);
void debug1_print(Workspace& ws, const SetFamily& f, std::string_view name, int num);
void cprint(Workspace& ws, const SetFamily& f);
void sf_debug_print(Workspace& ws, const SetFamily& f, std::string_view name, int num);
void sf_print(std::ostream& os, const SetFamily& f);

}  // namespace orvex::reducer::pla
