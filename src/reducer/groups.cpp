// The hand-over from the flattened covers to the minimiser: outputs shared by several groups get
// copies of their terms, and every group keeps only the inputs of its own input group.
#include <algorithm>

#include "reducer/design.h"

namespace orvex::reducer {

namespace {

// Terms are copied once for each output they feed, so a copy asserts just one output of this
// group. Input bits are carried over by position, so the owner's geometry and this one must still
// number the binary inputs alike. That holds only before split_inputs has removed columns.
void merge_output(Design& design, std::size_t index) {
    Group& group = design.groups[index];
    const Geometry& g = group.geometry;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    for (std::size_t k = 0; k < group.outputs.size(); ++k) {
        int slot = group.outputs[k];
        int first = group_of_outid(design, slot);
        // An output whose group is this one already has its terms here, and one without a group
        // has none to copy.
        if (first < 0 || static_cast<std::size_t>(first) == index) continue;
        const Group& owner = design.groups[static_cast<std::size_t>(first)];
        if (owner.stack.empty()) continue;
        // The test bit is counted in the owner's output part by the output's outorder, whereas the
        // copy is written at k, the output's place in this group. With base 8 and k = 2 the copy
        // gets bit 10, whatever bit the owner used.
        int part = owner.geometry.first_part[static_cast<std::size_t>(owner.geometry.output)] +
                   design.ids[slot].outorder;
        if (group.stack.empty()) group.stack.emplace_back(g.size, 10);
        for (const Set& c : owner.stack[0]) {
            if (!c.Test(part)) continue;
            Set copy(g.size);
            for (int p = 0; p < 2 * g.num_binary_vars; ++p)
                if (c.Test(p)) copy.Insert(p);
            copy.Insert(base + static_cast<int>(k));
            group.stack[0].Add(std::move(copy));
        }
    }
}

// Whether the cube restricts some input variable of the mask's positions.
bool DependsOn(const Geometry& g, const Set& c, const std::vector<char>& positions) {
    // Positions needs an entry for each binary variable; split_inputs sizes its masks by incount,
    // so incount must not be below num_binary_vars.
    for (int v = 0; v < g.num_binary_vars; ++v)
        if (positions[static_cast<std::size_t>(v)] && !FullIn(g, c, v)) return true;
    return false;
}

// Works in two steps: terms over foreign inputs alone are dropped if another group holds them,
// then the columns of the foreign inputs are cut out of the rest. A position is foreign when
// group.inputs has a negative entry for it.
void split_inputs(Design& design, Group& group, const std::vector<int>& inputBySlotOrder,
                  const Reporter& reporter) {
    const Geometry& g = group.geometry;
    std::vector<char> own(static_cast<std::size_t>(group.incount)),
        foreign(static_cast<std::size_t>(group.incount));
    bool anyForeign = false;
    for (int v = 0; v < group.incount; ++v) {
        own[static_cast<std::size_t>(v)] = group.inputs[static_cast<std::size_t>(v)] >= 0;
        foreign[static_cast<std::size_t>(v)] = !own[static_cast<std::size_t>(v)];
        anyForeign = anyForeign || foreign[static_cast<std::size_t>(v)];
    }
    // With no foreign input there is no column to cut, so the cover, the inputs and the geometry
    // stay as they are.
    if (!anyForeign) return;
    int base = g.first_part[static_cast<std::size_t>(g.output)];
    SetFamily kept(g.size, group.f.Count());
    for (Set& c : group.f) {
        bool onForeign = DependsOn(g, c, foreign);
        if (onForeign && !DependsOn(g, c, own)) {
            // Over another input group's inputs only: that group holds the term, when it exists
            // for every output of the term.
            int ingroup = -1;
            bool single = true;
            for (int v = 0; v < g.num_binary_vars; ++v) {
                if (!foreign[static_cast<std::size_t>(v)] || FullIn(g, c, v)) continue;
                // Variable v is the v-th used input slot in ascending order. If the used input
                // slots are 3, 5 and 9, v = 1 leads to slot 5.
                int slot = inputBySlotOrder[static_cast<std::size_t>(v)];
                int ig = design.ids[slot].group;
                // Each restricted foreign input is compared with the one before it. Groups 2, 2, 4
                // turn single off at the third input, and it stays off, so the term is not
                // dropped.
                if (ingroup >= 0 && ig != ingroup) single = false;
                ingroup = ig;
            }
            bool owned = single;
            for (int k = 0; k < group.outcount && owned; ++k) {
                if (!c.Test(base + k)) continue;
                bool found = false;
                for (const Group& other : design.groups)
                    if (other.ingroup == ingroup && other.outgroup == group.outgroup) found = true;
                owned = found;
            }
            if (owned) continue;
        }
        if (onForeign) reporter.logicError("Product term with mixed input group");
        kept.Add(std::move(c));
    }
    // The mask is in the old bit numbering, where input v takes bits 2v and 2v + 1: a foreign
    // input 3 clears bits 6 and 7. Output bits are left set, so the outputs survive the cut.
    Set keep = g.fullset;
    std::vector<int> inputs;
    for (int v = 0; v < group.incount; ++v) {
        if (foreign[static_cast<std::size_t>(v)]) {
            keep.Erase(2 * v);
            keep.Erase(2 * v + 1);
        } else {
            inputs.push_back(group.inputs[static_cast<std::size_t>(v)]);
        }
    }
    // The order matters: kept and keep are laid out for the old geometry, and g refers to
    // group.geometry itself. The geometry is therefore replaced last, once nothing needs the old
    // positions.
    group.f = Compress(kept, keep);
    group.inputs = std::move(inputs);
    group.incount = static_cast<int>(group.inputs.size());
    group.geometry = Geometry::ForGroup(group.incount, group.outcount);
}

}  // namespace

// Merging runs over all the groups before the first stack is moved out. In a single loop an
// earlier group's stack would already be empty when a later group came to copy from it, and
// merge_output would skip it without a word.
void stack_to_pla(Context& ctx, Design& design, const Reporter& reporter) {
    for (std::size_t i = 0; i < design.groups.size(); ++i)
        merge_output(design, i);
    std::vector<int> inputBySlotOrder;
    for (int s = 0; s < kIdSlots; ++s)
        if (design.ids.Used(s) && design.ids[s].dir == Direction::Input) inputBySlotOrder.push_back(s);
    for (Group& group : design.groups) {
        ctx.g = group.geometry;
        group.f = group.stack.empty() ? SetFamily(group.geometry.size) : std::move(group.stack[0]);
        group.stack.clear();
        if (!group.f.Empty()) split_inputs(design, group, inputBySlotOrder, reporter);
        // Made after split_inputs, which may have shrunk the geometry, so that d has the same set
        // size as f.
        group.d = SetFamily(group.geometry.size);
    }
}

}  // namespace orvex::reducer
