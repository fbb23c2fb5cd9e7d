/*
 * Turns covers into minterm tables and printed maps, and decides whether covers, outputs or whole
 * PLAs agree. The comparisons come down to one test, whether a cube list covers a cube:
 * check_equiv and verify apply it in both directions, and PLA_verify first brings the columns of
 * one PLA into the order of the other. The maps instead read the flat table that minterms fills.
 * For verify and the two PLA checks a true result means trouble, while check_equiv returns true
 * for agreement.
 */
#include "reducer/pla/check.h"

#include <array>
#include <cstdio>
#include <string>

#include "reducer/errors.h"
#include "reducer/intersect.h"
#include "reducer/minimize.h"
#include "reducer/pla/write.h"

namespace orvex::reducer::pla {

namespace {

constexpr std::size_t U(int i) {
    return static_cast<std::size_t>(i);
}

// Caps the table at 2^26 = 67108864 entries, one char each.
constexpr long long kMaxMinterms = 1LL << 26;

// Minterm offsets within a block of 256 input combinations, rows and columns in Gray order.
constexpr std::array<std::array<int, 16>, 16> MakeMapTable() {
    // The low two bits come from the column within a group of four and the next two from the row;
    // the higher bits pick the group. Row 1, column 2 gives gray[2] + 4 * gray[1] = 3 + 4 = 7, and
    // row 0, column 5 gives 1 + 16 = 17.
    constexpr int gray[4] = {0, 1, 3, 2};
    std::array<std::array<int, 16>, 16> t{};
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c) {
            int gc = gray[c / 4], gr = gray[r / 4];
            t[U(r)][U(c)] = gray[c % 4] + 4 * gray[r % 4] + 16 * (gc & 1) + 32 * (gr & 1) + 64 * (gc >> 1) +
                            128 * (gr >> 1);
        }
    return t;
}
constexpr auto kMapTable = MakeMapTable();

// Works from the last variable down to 0, multiplying the index by each variable's size, so
// variable 0 moves fastest. With sizes 2, 2, 3, parts 0, 1, 2 give 2, then 2 * 2 + 1 = 5, then 5 *
// 2 + 0 = 10. A variable with no part set yields no minterm.
void explode(const Geometry& g, const Set& c, int var, long long index, std::vector<char>& result) {
    const auto vi = U(var);
    index *= g.part_size[vi];
    for (int i = g.first_part[vi]; i <= g.last_part[vi]; ++i) {
        if (!c.Test(i)) continue;
        long long at = index + (i - g.first_part[vi]);
        if (var == 0)
            result[static_cast<std::size_t>(at)] = 1;
        else
            explode(g, c, var - 1, at, result);
    }
}

bool CoveredBy(Workspace& ws, const CubeList& list, const Set& c) {
    return cube_is_covered(ws.ctx, list, c);
}

void Line(Workspace& ws, const char* text) {
    ws.out << text;
    ws.out.flush();
}

}  // namespace

std::vector<char> minterms(const Geometry& g, const SetFamily& cover) {
    long long count = 1;
    for (int v = 0; v < g.num_vars; ++v) {
        count *= g.part_size[U(v)];
        // Testing after each factor stops the product long before it could overflow.
        if (count > kMaxMinterms) throw OutOfMemory{};
    }
    std::vector<char> result(static_cast<std::size_t>(count), 0);
    if (g.num_vars == 0) return result;
    for (const Set& c : cover)
        explode(g, c, g.num_vars - 1, 0, result);
    return result;
}

// Map k starts at k * inputs, which holds only when all inputs are binary and the output, if there
// is one, is the last variable. More than 8 inputs give further blocks of 256 cells: 10 inputs
// print 4 blocks per output.
void map(Workspace& ws, const SetFamily& cover) {
    const Geometry& g = ws.g();
    std::vector<char> set = minterms(g, cover);
    int n = g.num_binary_vars;
    long long inputs = 1LL << n;
    int outputs = g.output < 0 ? 1 : g.part_size[U(g.output)];
    long long blocks = inputs <= 256 ? 1 : inputs / 256;
    std::ostream& os = ws.out;
    for (int k = 0; k < outputs; ++k) {
        os << "\n\nOutput space # " << k << '\n';
        long long base = k * inputs;
        for (long long b = 0; b < blocks; ++b) {
            for (int r = 0; r < 16; ++r) {
                bool printed = false;
                for (int c = 0; c < 16; ++c) {
                    long long index = kMapTable[U(r)][U(c)] + 256 * b;
                    if (index < inputs) {
                        os << (set[static_cast<std::size_t>(base + index)] ? '1' : '.');
                        printed = true;
                    }
                    if ((c + 1) % 4 == 0) os << ' ';
                    if ((c + 1) % 8 == 0) os << "  ";
                }
                if (printed) os << '\n';
                if ((r + 1) % 4 == 0) {
                    // With few inputs the remaining rows are out of range. For 4 inputs, row 4
                    // starts at 32, which is not below 16, so the map ends after four rows.
                    if (r != 15 && kMapTable[U(r + 1)][0] + 256 * b >= inputs) break;
                    os << '\n';
                }
                if ((r + 1) % 8 == 0) os << '\n';
            }
        }
    }
}

// Compares functions, not cubes: each cover must hold every cube of the other.
bool check_equiv(Workspace& ws, const SetFamily& f1, const SetFamily& f2) {
    const Geometry& g = ws.g();
    CubeList l1 = cube1list(g, f1), l2 = cube1list(g, f2);
    for (const Set& c : f2)
        if (!CoveredBy(ws, l1, c)) return false;
    for (const Set& c : f1)
        if (!CoveredBy(ws, l2, c)) return false;
    return true;
}

void find_equiv_outputs(Workspace& ws, Pla& pla) {
    const Geometry& g = ws.g();
    makeup_labels(g, pla);
    if (g.output < 0) return;
    int base = g.first_part[U(g.output)];
    int outputs = g.part_size[U(g.output)];
    std::vector<SetFamily> on, off;
    for (int i = 0; i < outputs; ++i) {
        off.push_back(cof_output(g, pla.R, base + i));
        // ON is taken as all that is not OFF, so don't-cares count as ON here.
        on.push_back(complement(ws.ctx, cube1list(g, off.back())));
    }
    struct Test {
        bool firstOn, secondOn;
        const char* text;
    };
    static constexpr std::array<Test, 4> kTests{{
        {true, true, "# Outputs %d and %d (%s and %s) are equivalent\n"},
        {true, false, "# Outputs %d and NOT %d (%s and %s) are equivalent\n"},
        {false, true, "# Outputs NOT %d and %d (%s and %s) are equivalent\n"},
        {false, false, "# Outputs NOT %d and NOT %d (%s and %s) are equivalent\n"},
    }};
    bool any = false;
    for (int i = 0; i < outputs; ++i)
        for (int j = i + 1; j < outputs; ++j)
            for (const Test& t : kTests) {
                if (!check_equiv(ws, t.firstOn ? on[U(i)] : off[U(i)], t.secondOn ? on[U(j)] : off[U(j)]))
                    continue;
                const std::string& a = pla.label[U(base + i)];
                const std::string& b = pla.label[U(base + j)];
                // The first call only measures. The length excludes the closing zero, so one char
                // is added for it and popped again.
                int length = std::snprintf(nullptr, 0, t.text, i, j, a.c_str(), b.c_str());
                std::string text(U(length + 1), '\0');
                std::snprintf(text.data(), text.size(), t.text, i, j, a.c_str(), b.c_str());
                text.pop_back();
                ws.out << text;
                any = true;
                // The first matching pair of phases is reported, and the others are skipped for
                // these two outputs.
                break;
            }
    if (!any) ws.out << "# No outputs are equivalent\n";
}

bool verify(Workspace& ws, const SetFamily& f, const SetFamily& fold, const SetFamily& dold) {
    const Geometry& g = ws.g();
    bool verbose = ws.settings.verbose_debug;
    // Looks for cubes that the union of a and b does not hold. The message appears once; without
    // verbose output the first failure ends the scan.
    auto check = [&](const SetFamily& cubes, const SetFamily& a, const SetFamily& b, const char* message) {
        CubeList list = cube2list(g, a, b);
        bool differs = false;
        for (const Set& c : cubes) {
            if (CoveredBy(ws, list, c)) continue;
            if (!differs) ws.out << message;
            differs = true;
            if (!verbose) break;
            ws.out << fmt_cube(g, c, kMapPlain) << '\n';
        }
        return differs;
    };
    // Both directions run before the results are joined, so a failure in the first does not hide
    // one in the second.
    bool first = check(f, fold, dold, "some minterm in F is not covered by Fold u Dold\n");
    bool second = check(fold, f, dold, "some minterm in Fold is not covered by F u Dold\n");
    return first || second;
}

// Labels a, b, c against c, a, x give columns 2, 0, -1: part 2 moves to 0, part 0 to 1, and part 2
// of the result is clear in every cube. Empty labels match nothing, the first of equal labels
// wins, and columns of PLA1 without a match are dropped.
void PLA_permute(Pla& pla1, const Pla& pla2) {
    std::vector<int> columns;
    for (const std::string& l : pla2.label) {
        int found = -1;
        for (std::size_t i = 0; i < pla1.label.size() && found < 0 && !l.empty(); ++i)
            if (pla1.label[i] == l) found = static_cast<int>(i);
        columns.push_back(found);
    }
    auto permute = [&](const SetFamily& f) {
        SetFamily r(static_cast<int>(columns.size()), f.Count());
        for (const Set& s : f) {
            Set t(r.SetSize());
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (columns[i] >= 0 && s.Test(columns[i])) t.Insert(static_cast<int>(i));
            r.Add(std::move(t));
        }
        return r;
    };
    pla1.F = permute(pla1.F);
    pla1.R = permute(pla1.R);
    pla1.D = permute(pla1.D);
    std::vector<std::string> labels;
    labels.reserve(columns.size());
    // Copied, not moved, since two columns may name the same old label.
    for (int c : columns)
        labels.push_back(c >= 0 ? pla1.label[U(c)] : std::string());
    pla1.label = std::move(labels);
}

bool PLA_verify(Workspace& ws, Pla& pla1, const Pla& pla2) {
    if (!pla1.HasLabels() || !pla2.HasLabels()) {
        ws.err << "Warning: cannot permute columns without names\n";
        return true;
    }
    // Before the permutation too: it would drop the columns one PLA has beyond the other.
    if (pla1.F.SetSize() != pla2.F.SetSize()) {
        ws.err << "PLA_verify: PLA's are not the same size\n";
        return true;
    }
    PLA_permute(pla1, pla2);
    // The new size is the number of PLA2's labels, so it is compared with PLA2's cube size again.
    if (pla1.F.SetSize() != pla2.F.SetSize()) {
        ws.err << "PLA_verify: PLA's are not the same size\n";
        return true;
    }
    return verify(ws, pla2.F, pla1.F, pla1.D);
}

bool check_consistency(Workspace& ws, const Pla& pla) {
    const Geometry& g = ws.g();
    bool faulty = false;
    auto overlap = [&](const SetFamily& a, const SetFamily& b, const char* both, const char* disjoint) {
        SetFamily common = cv_intersect(g, a, b);
        if (common.Empty()) return Line(ws, disjoint);
        Line(ws, both);
        faulty = true;
        if (ws.settings.verbose_debug) cprint(ws, common);
    };
    overlap(pla.F, pla.D, "Some minterm(s) belong to both the ON-SET and DC-SET !\n",
            "ON-SET and DC-SET are disjoint\n");
    overlap(pla.F, pla.R, "Some minterm(s) belong to both the ON-SET and OFF-SET !\n",
            "ON-SET and OFF-SET are disjoint\n");
    overlap(pla.R, pla.D, "Some minterm(s) belong to both the OFF-SET and DC-SET !\n",
            "DC-SET and OFF-SET are disjoint\n");
    // The three sets together must be a tautology; if not, the complement of the same list is the
    // unspecified part.
    CubeList all = cube2list(g, pla.F, pla.D);
    for (const Set& c : pla.R)
        all.cubes.push_back(&c);
    if (tautology(ws.ctx, all)) {
        Line(ws, "Union of ON-SET, OFF-SET and DC-SET is the universe\n");
    } else {
        Line(ws, "There are minterms left unspecified !\n");
        faulty = true;
        if (ws.settings.verbose_debug) cprint(ws, complement(ws.ctx, all));
    }
    return faulty;
}

}  // namespace orvex::reducer::pla
