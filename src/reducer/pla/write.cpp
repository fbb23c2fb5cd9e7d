/*
 * Writes covers as text: PLA in several types, equations, state tables, symbolic constraints and
 * debug listings. fprint_pla chooses the format from the type bits, and most formats build on
 * fmt_cube or fmt_expanded_cube for single cubes. The formats that print names for all parts call
 * makeup_labels first, which is why they take a Pla they may change. Text goes to the given stream
 * or to the workspace's output, depending on the function.
 */
#include "reducer/pla/write.h"

#include <cstdio>

#include "reducer/errors.h"
#include "reducer/minimize.h"

namespace orvex::reducer::pla {

namespace {

constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// Gives an empty name for a part outside the label table, so callers can print without checking.
// The reference is into the table, so it must not be held across a change to the labels.
const std::string& LabelOf(const Pla& pla, int part) {
    static const std::string kNone;
    if (part < 0 || U(part) >= pla.label.size()) return kNone;
    return pla.label[U(part)];
}

bool Labelled(const Pla& pla, int part) {
    return part >= 0 && U(part) < pla.label.size() && !pla.label[U(part)].empty();
}

int OutputCount(const Geometry& g) {
    return g.output < 0 ? 0 : g.part_size[U(g.output)];
}

// Without an output variable this is one past the last part, and OutputCount is 0, so loops over
// the outputs do not run.
int OutputBase(const Geometry& g) {
    return g.output < 0 ? g.size : g.first_part[U(g.output)];
}

}  // namespace

// One character per binary variable, then each other variable as a group after a blank. The map
// supplies the characters for an absent and a present output part, in that order, so it needs at
// least two.
std::string fmt_cube(const Geometry& g, const Set& c, std::string_view map) {
    std::string s;
    for (int v = 0; v < g.num_binary_vars; ++v)
        s += "?01-"[(c.Test(2 * v) ? 1 : 0) | (c.Test(2 * v + 1) ? 2 : 0)];
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        s += ' ';
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i)
            s += (v == g.output ? map : kMapPlain)[c.Test(i) ? 1 : 0];
    }
    return s;
}

void print_cube(std::ostream& os, const Geometry& g, const Set& c, std::string_view map) {
    os << fmt_cube(g, c, map) << '\n';
}

// One character per part, with the outputs moved to the end. Binary inputs show a present part as
// '1', while the other inputs do the reverse and show an absent part as '1'. A binary 0 thus comes
// out as "1~".
std::string fmt_expanded_cube(const Geometry& g, const Set& c, const std::optional<Set>& phase) {
    std::string s;
    for (int v = 0; v < g.num_vars; ++v) {
        if (v == g.output) continue;
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i)
            s += v < g.num_binary_vars ? "~1"[c.Test(i) ? 1 : 0] : "1~"[c.Test(i) ? 1 : 0];
    }
    s += ' ';
    for (int j = 0; j < OutputCount(g); ++j) {
        int part = OutputBase(g) + j;
        // Each output picks its own map: outputs of phase 0 are written with the OFF-set
        // characters. Without a phase all count as 1.
        std::string_view map = !phase || phase->Test(part) ? kMapOn : kMapOff;
        s += map[c.Test(part) ? 1 : 0];
    }
    return s;
}

void print_expanded_cube(std::ostream& os, const Geometry& g, const Set& c, const std::optional<Set>& phase) {
    os << fmt_expanded_cube(g, c, phase) << '\n';
}

void fpr_header(std::ostream& os, const Geometry& g, const Pla& pla, int type) {
    // A plain ON-set cover goes without a .type line. Otherwise the letters follow the bits, so
    // all three give "fdr".
    if (type != kOnSet) {
        os << ".type ";
        if (type & kOnSet) os << 'f';
        if (type & kDcSet) os << 'd';
        if (type & kOffSet) os << 'r';
        os << '\n';
    }
    // With a second multi-valued variable .i and .o cannot describe the sizes, so .mv lists each
    // of them, the output included.
    if (g.num_mv_vars > 1) {
        os << ".mv " << g.num_vars << ' ' << g.num_binary_vars;
        for (int v = g.num_binary_vars; v < g.num_vars; ++v)
            os << ' ' << g.part_size[U(v)];
        os << '\n';
    } else {
        os << ".i " << g.num_binary_vars << '\n';
        if (g.output >= 0) os << ".o " << OutputCount(g) << '\n';
    }
    // One label stands for the whole line: part 1 is the name of the first binary variable. The
    // .ob and .label lines likewise look only at their first part.
    if (pla.HasLabels() && Labelled(pla, 1) && g.num_binary_vars > 0) {
        os << ".ilb";
        for (int v = 0; v < g.num_binary_vars; ++v)
            os << ' ' << LabelOf(pla, 2 * v + 1);
        os << '\n';
    }
    if (g.output >= 0 && Labelled(pla, OutputBase(g))) {
        os << ".ob";
        for (int j = 0; j < OutputCount(g); ++j)
            os << ' ' << LabelOf(pla, OutputBase(g) + j);
        os << '\n';
    }
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        if (v == g.output || !Labelled(pla, g.first_part[U(v)])) continue;
        os << ".label var=" << v;
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i)
            os << ' ' << LabelOf(pla, i);
        os << '\n';
    }
    if (pla.phase && g.output >= 0) {
        // Written as a comment, so reading the text back skips it and does not apply the phase a
        // second time.
        os << "#.phase ";
        for (int j = 0; j < OutputCount(g); ++j)
            os << (pla.phase->Test(OutputBase(g) + j) ? '1' : '0');
        os << '\n';
    }
}

void fprint_pla(Workspace& ws, std::ostream& os, Pla& pla, int type) {
    const Geometry& g = ws.g();
    // The constraint bits are requests on top of a format. Each is served and cleared, and if
    // nothing else was asked for, no cover is printed. They must be cleared before the exact
    // comparisons that follow.
    if (type & kConstraints) {
        output_symbolic_constraints(os, g, pla, false);
        type &= ~kConstraints;
        if (type == 0) return;
    }
    if (type & kSymbolicConstraints) {
        output_symbolic_constraints(os, g, pla, true);
        type &= ~kSymbolicConstraints;
        if (type == 0) return;
    }
    // The fold and equation formats write to the workspace's output, not to os.
    if (type == kFold) return pls_output(ws, pla);
    if (type == kEquation) return eqn_output(ws, pla);
    if (type == kStateTable) return statetab_output(os, g, pla);
    fpr_header(os, g, pla, type);
    // Counts just the covers printed below, so the .p line agrees with the number of terms.
    int count = 0;
    if (type & kOnSet) count += pla.F.Count();
    if (type & kDcSet) count += pla.D.Count();
    if (type & kOffSet) count += pla.R.Count();
    os << ".p " << count << '\n';
    // Pure ON-set output uses the plain map and ends in .e; mixed types need a map per cover to
    // tell the terms apart.
    if (type == kOnSet) {
        for (const Set& c : pla.F)
            print_cube(os, g, c, kMapPlain);
        os << ".e\n";
        return;
    }
    if (type & kOnSet)
        for (const Set& c : pla.F)
            print_cube(os, g, c, kMapOn);
    if (type & kDcSet)
        for (const Set& c : pla.D)
            print_cube(os, g, c, kMapDc);
    if (type & kOffSet)
        for (const Set& c : pla.R)
            print_cube(os, g, c, kMapOff);
    os << ".end\n";
}

void pls_label(const Geometry& g, const Pla& pla, std::ostream& os) {
    os << ".label";
    // The width of ".label". No newline ends the list, as pls_group begins with one.
    int column = 6;
    for (int i = 0; i < g.size; ++i) {
        const std::string& name = LabelOf(pla, i);
        int length = static_cast<int>(name.size());
        // Counts the blank and the name. At column 70 a name of 5 characters reaches 76 and moves
        // to a continued line.
        if (column + 1 + length >= 76) {
            os << " \\\n";
            column = 0;
        } else {
            os << ' ';
            ++column;
        }
        os << name;
        column += length;
    }
}

// Lists the part names of each input variable in parentheses, so that parts of one variable stay
// together. The outputs are left out.
void pls_group(const Geometry& g, const Pla& pla, std::ostream& os) {
    os << "\n.group";
    int column = 6;
    for (int v = 0; v < g.num_vars; ++v) {
        if (v == g.output) continue;
        os << " (";
        column += 2;
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i) {
            const std::string& name = LabelOf(pla, i);
            int length = static_cast<int>(name.size());
            // A name that would run past column 75 starts a new line after a backslash.
            if (column + length > 75) {
                os << " \\\n";
                column = 0;
            } else if (i != 0) {
                os << ' ';
                ++column;
            }
            os << name;
            column += length;
        }
        os << ')';
        ++column;
    }
    os << '\n';
}

void pls_output(Workspace& ws, Pla& pla) {
    const Geometry& g = ws.g();
    ws.out << ".option unmerged\n";
    // Both lists below print a name for each part, so missing ones are filled in first.
    makeup_labels(g, pla);
    pls_label(g, pla, ws.out);
    pls_group(g, pla, ws.out);
    ws.out << ".p " << pla.F.Count() << '\n';
    for (const Set& c : pla.F)
        print_expanded_cube(ws.out, g, c, pla.phase);
    ws.out << ".end\n";
}

// Writes each output as a sum of products, such as "f = (a&!b) | (c);". It needs binary inputs and
// an output variable, as other covers have no such form.
void eqn_output(Workspace& ws, Pla& pla) {
    const Geometry& g = ws.g();
    if (g.output < 0) Fatal("Cannot have no-output function for equation output mode");
    if (g.num_mv_vars > 1) Fatal("Must have binary-valued function for equation output mode");
    makeup_labels(g, pla);
    std::ostream& os = ws.out;
    for (int i = 0; i < OutputCount(g); ++i) {
        const std::string& out = LabelOf(pla, OutputBase(g) + i);
        os << out << " = ";
        // The 3 is the width of " = ".
        int column = static_cast<int>(out.size()) + 3;
        bool firstProduct = true;
        for (const Set& c : pla.F) {
            if (!c.Test(OutputBase(g) + i)) continue;
            os << (firstProduct ? "(" : " | (");
            column += firstProduct ? 1 : 4;
            firstProduct = false;
            bool firstLiteral = true;
            for (int v = 0; v < g.num_binary_vars; ++v) {
                bool zero = c.Test(2 * v), one = c.Test(2 * v + 1);
                // With both parts present the variable does not restrict the product, so it gives
                // no literal.
                if (zero == one) continue;
                // The name is taken from the part for value 1 in both cases, and value 0 is shown
                // by the '!' in front.
                const std::string& name = LabelOf(pla, 2 * v + 1);
                int length = static_cast<int>(name.size());
                if (column + length >= 73) {
                    os << "\n    ";
                    column = 4;
                }
                if (!firstLiteral) {
                    os << '&';
                    ++column;
                }
                firstLiteral = false;
                if (zero) {
                    os << '!';
                    ++column;
                }
                os << name;
                column += length;
            }
            os << ')';
            ++column;
        }
        os << ";\n\n";
    }
}

// Prints symbolic variables by name instead of by bits, which works only if a cube holds at most
// one value of each.
void statetab_print_cube(std::ostream& os, const Geometry& g, const Pla& pla, const Set& c,
                         std::string_view map) {
    for (int v = 0; v < g.num_binary_vars; ++v)
        os << "?01-"[(c.Test(2 * v) ? 1 : 0) | (c.Test(2 * v + 1) ? 2 : 0)];
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        os << ' ';
        if (v == g.output) {
            for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i)
                os << map[c.Test(i) ? 1 : 0];
            continue;
        }
        int found = -1;
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i) {
            if (!c.Test(i)) continue;
            // Two values have no single name to print, so the output stops with a fatal error. No
            // value at all is printed as '~', the mark the reader takes for an empty symbolic
            // variable.
            if (found >= 0) Fatal("more than 1 part in a symbolic variable\n");
            found = i;
        }
        if (found < 0)
            os << '~';
        else
            os << LabelOf(pla, found);
    }
    os << '\n';
}

void statetab_output(std::ostream& os, const Geometry& g, const Pla& pla) {
    for (const Set& c : pla.F)
        statetab_print_cube(os, g, pla, c, kMapOn);
    for (const Set& c : pla.D)
        statetab_print_cube(os, g, pla, c, kMapDc);
}

// For each multi-valued input, finds the groups of values that cubes of F use together, and how
// often. Groups are listed in order of first appearance.
void output_symbolic_constraints(std::ostream& os, const Geometry& g, Pla& pla, bool symbolic) {
    // A single multi-valued variable or none leaves no input to report on when that one is the
    // output.
    if (g.num_mv_vars < 2) return;
    makeup_labels(g, pla);
    for (int v = g.num_binary_vars; v < g.num_vars; ++v) {
        if (v == g.output) continue;
        int size = g.part_size[U(v)];
        std::vector<int> columns;
        for (int i = g.first_part[U(v)]; i <= g.last_part[U(v)]; ++i)
            columns.push_back(i);
        // Keeps only this variable's columns, so each cube shrinks to its set of values, numbered
        // from 0.
        SetFamily restricted = Permute(pla.F, columns);
        int unconstrained = 0;
        std::vector<Set> sets;
        std::vector<int> weight;
        for (const Set& s : restricted) {
            int n = s.Count();
            // A single value or all of them puts no demand on an encoding. For size 4 the sets
            // 0110, 0110, 1000 and 1111 give one group of weight 2 and an unconstrained weight of
            // 2.
            if (n == 1 || n == size) {
                ++unconstrained;
                continue;
            }
            bool merged = false;
            for (std::size_t k = 0; k < sets.size() && !merged; ++k)
                if (sets[k] == s) {
                    ++weight[k];
                    merged = true;
                }
            if (!merged) {
                sets.push_back(s);
                weight.push_back(1);
            }
        }
        if (symbolic) {
            os << "# Symbolic constraints for variable " << v << " (Symbolic form)\n";
            for (std::size_t k = 0; k < sets.size(); ++k) {
                os << "#   w=" << weight[k] << ": (";
                for (int i = 0; i < size; ++i)
                    if (sets[k].Test(i)) os << ' ' << LabelOf(pla, g.first_part[U(v)] + i);
                os << " )\n";
            }
        } else {
            os << "# Symbolic constraints for variable " << v << " (Numeric form)\n";
            os << "# unconstrained weight = " << unconstrained << '\n';
            os << "num_codes=" << size << '\n';
            for (std::size_t k = 0; k < sets.size(); ++k) {
                os << "weight=" << weight[k] << ": ";
                for (int i = 0; i < size; ++i)
                    if (sets[k].Test(i)) os << ' ' << i;
                os << '\n';
            }
        }
    }
}

namespace {

void Header(std::ostream& os, std::string_view name, int number, int count) {
    os << name << '[' << number << "]: ord(T)=" << count << '\n';
}

void Numbered(std::ostream& os, int n, const std::string& text) {
    // Room for the longest int, the dot, the blank and the terminating zero.
    char number[16];
    std::snprintf(number, sizeof number, "%4d. ", n);
    os << number << text << '\n';
}

}  // namespace

// The heading is printed on every call, the cubes only with verbose debugging. Level 0 gets a
// blank line in front to set a new recursion apart.
void debug_print(Workspace& ws, const CubeList& list, std::string_view name, int level) {
    const Geometry& g = ws.g();
    if (ws.settings.verbose_debug && level == 0) ws.out << '\n';
    Header(ws.out, name, level, list.Count());
    if (!ws.settings.verbose_debug) return;
    ws.out << "cofactor=" << fmt_cube(g, list.cof, kMapPlain) << '\n';
    int n = 0;
    for (const Set* p : list.cubes)
        Numbered(ws.out, ++n, fmt_cube(g, *p | list.cof, kMapPlain));
}

void debug1_print(Workspace& ws, const SetFamily& f, std::string_view name, int num) {
    Header(ws.out, name, num, f.Count());
    if (!ws.settings.verbose_debug) return;
    int n = 0;
    for (const Set& c : f)
        Numbered(ws.out, ++n, fmt_cube(ws.g(), c, kMapPlain));
}

void cprint(Workspace& ws, const SetFamily& f) {
    for (const Set& c : f)
        ws.out << fmt_cube(ws.g(), c, kMapPlain) << '\n';
}

// Prints raw bits from the family's own set size, without a geometry, so it also suits families
// whose sets are not cubes.
void sf_print(std::ostream& os, const SetFamily& f) {
    for (const Set& s : f) {
        for (int e = 0; e < f.SetSize(); ++e)
            os << (s.Test(e) ? '1' : '0');
        os << '\n';
    }
}

void sf_debug_print(Workspace& ws, const SetFamily& f, std::string_view name, int num) {
    Header(ws.out, name, num, f.Count());
    if (ws.settings.verbose_debug) sf_print(ws.out, f);
}

}  // namespace orvex::reducer::pla
