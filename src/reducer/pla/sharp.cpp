/*
 * Subtracts cubes from cubes and covers. The disjoint forms rest on dsharp, which splits one cube
 * by another: cb1_dsharp applies it to each cube of a cover, cb_dsharp repeats that for each cube
 * to be removed, and the cover forms gather the results. The recursive forms instead halve the
 * cover and intersect the two partial results.
 */
#include "reducer/pla/sharp.h"

#include <chrono>
#include <cstdio>

#include "reducer/intersect.h"
#include "reducer/minimize.h"

namespace orvex::reducer::pla {

namespace {

SetFamily One(const Geometry& g, const Set& c) {
    SetFamily r(g.size, 1);
    r.Add(c);
    return r;
}

using Single = SetFamily (*)(const Geometry&, const Set&, const Set&);

// Removing a union equals intersecting the results of removing its members, so each half of the
// range can be handled alone. The range includes both ends and must not be empty. The start time
// is passed down unchanged, so printed times count from the outermost call.
SetFamily Recur(Workspace& ws, const Set& c, const SetFamily& cover, int first, int last, int level,
                Single single, const char* name, std::chrono::steady_clock::time_point start) {
    const Geometry& g = ws.g();
    if (first == last) return single(g, c, cover[first]);
    int middle = (first + last) / 2;
    SetFamily left = Recur(ws, c, cover, first, middle, level + 1, single, name, start);
    SetFamily right = Recur(ws, c, cover, middle + 1, last, level + 1, single, name, start);
    SetFamily result = cv_intersect(g, left, right);
    if ((ws.settings.debug & 8192) && level < 4) {
        auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        char line[128];
        std::snprintf(line, sizeof line, "# %s[%d]: %4d = %4d x %4d, time = %.2f sec\n", name, level,
                      result.Count(), left.Count(), right.Count(), static_cast<double>(ms.count()) / 1000.0);
        ws.out << line;
        ws.out.flush();
    }
    return result;
}

}  // namespace

SetFamily dsharp(const Geometry& g, const Set& a, const Set& b) {
    // Cubes that share nothing leave a whole; splitting it would only add cubes.
    if (!cdist0(g, a, b)) return One(g, a);
    SetFamily r(g.size);
    Set handled = a;  // the variables already walked hold only what a shares with b
    for (int v = 0; v < g.num_vars; ++v) {
        const Set& mask = g.var_mask[static_cast<std::size_t>(v)];
        // The values of this variable that a has and b lacks. If no variable has any, a lies
        // inside b and the result stays empty.
        Set lacking = Difference(a & mask, b);
        if (!lacking.Empty()) {
            Set c = Difference(handled, mask);
            c |= lacking;
            r.Add(std::move(c));
        }
        // Narrowing after each step keeps the cubes disjoint. Taking 11 from -- gives 0- for the
        // first variable, then 10 for the second, since the first is by then held to 1.
        handled.Subtract(Difference(mask, b));
    }
    return r;
}

SetFamily cb1_dsharp(const Geometry& g, const SetFamily& cover, const Set& c) {
    SetFamily r(g.size);
    for (const Set& x : cover)
        r = FamilyUnion(std::move(r), dsharp(g, x, c));
    return r;
}

// Starts from c itself, so an empty cover returns c unchanged.
SetFamily cb_dsharp(const Geometry& g, const Set& c, const SetFamily& cover) {
    SetFamily r = One(g, c);
    for (const Set& t : cover)
        r = cb1_dsharp(g, r, t);
    return r;
}

SetFamily cb_recur_sharp(Workspace& ws, const Set& c, const SetFamily& cover, int first, int last,
                         int level) {
    // Recur reads cover[first] at once, so an empty cover is answered here.
    if (cover.Empty()) return One(ws.g(), c);
    return Recur(ws, c, cover, first, last, level, sharp, "SHARP", std::chrono::steady_clock::now());
}

SetFamily cb_recur_dsharp(Workspace& ws, const Set& c, const SetFamily& cover, int first, int last,
                          int level) {
    if (cover.Empty()) return One(ws.g(), c);
    return Recur(ws, c, cover, first, last, level, dsharp, "DSHARP", std::chrono::steady_clock::now());
}

SetFamily cv_sharp(const Geometry& g, const SetFamily& a, const SetFamily& b) {
    SetFamily r(g.size);
    for (const Set& c : a)
        r = FamilyUnion(std::move(r), cb_sharp(g, c, b));
    return r;
}

SetFamily cv_dsharp(const Geometry& g, const SetFamily& a, const SetFamily& b) {
    SetFamily r(g.size);
    for (const Set& c : a)
        r = FamilyUnion(std::move(r), cb_dsharp(g, c, b));
    return r;
}

// Each cube loses what the cubes gathered so far already cover, so the order matters and the first
// one stays whole. From 1- and -1 come 1- and 01.
SetFamily make_disjoint(const Geometry& g, const SetFamily& a) {
    SetFamily r(g.size);
    for (const Set& c : a)
        r.Append(cb_dsharp(g, c, r));
    return r;
}

}  // namespace orvex::reducer::pla
