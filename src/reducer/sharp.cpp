// The sharp product: the part of a cube that a cover does not hold.
#include "reducer/intersect.h"
#include "reducer/minimize.h"

namespace orvex::reducer {

namespace {

SetFamily Sharp(const Geometry& g, const Set& c, const SetFamily& cover, int first, int last) {
    // The range must hold at least one cube, since an empty one would split without end; cb_sharp
    // answers the empty cover itself.
    if (last - first == 1) return sharp(g, c, cover[first]);
    int middle = first + (last - first) / 2;
    return cv_intersect(g, Sharp(g, c, cover, first, middle), Sharp(g, c, cover, middle, last));
}

}  // namespace

SetFamily sharp(const Geometry& g, const Set& a, const Set& b) {
    SetFamily r(g.size);
    if (!cdist0(g, a, b)) {
        r.Add(a);
        return r;
    }
    // Each cube of the result is a with one variable cut down to the parts b lacks. With two
    // binary variables, a = {0, 1, 2, 3} and b = {0, 2} give {1, 2, 3} and {0, 1, 3}, which
    // overlap. If b holds all of a, the result is empty.
    for (int v = 0; v < g.num_vars; ++v) {
        const Set& mask = g.var_mask[static_cast<std::size_t>(v)];
        Set lacking = Difference(a & mask, b);
        if (lacking.Empty()) continue;
        Set c = Difference(a, mask);
        c |= lacking;
        r.Add(std::move(c));
    }
    return r;
}

SetFamily cb_sharp(const Geometry& g, const Set& c, const SetFamily& cover) {
    if (cover.Empty()) {
        SetFamily r(g.size, 1);
        r.Add(c);
        return r;
    }
    return Sharp(g, c, cover, 0, cover.Count());
}

}  // namespace orvex::reducer
