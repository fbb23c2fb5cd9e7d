/*
 * Writes the reduced equations as text, wrapping lines by a running column count. Both group
 * passes write through Output, which also clears the identifier's unwritten flag.
 * print_and_remove_no_red writes the outputs that are not to be reduced and takes them out of
 * their groups, so it has to run before print_groups, which writes the outputs still there.
 * Identifiers whose flag is still set at the end get a constant.
 */
#include "reducer/writer.h"

namespace orvex::reducer {

void EquationWriter::Variable(const std::string& name, bool positive) {
    // The break comes before the '!', which so stays with its name. At column 70 a name of three
    // characters would reach 73 and goes to a new line, indented by 4.
    if (col_ + static_cast<int>(name.size()) > 72) {
        out_ += "\r\n    ";
        col_ = 4;
    }
    if (!positive) {
        out_ += '!';
        ++col_;
    }
    out_ += name;
    col_ += static_cast<int>(name.size());
}

void EquationWriter::Op(char op) {
    out_ += ' ';
    out_ += op;
    out_ += ' ';
    col_ += 3;
    if (op == ';') {
        out_ += "\r\n";
        col_ = 0;
    }
}

int EquationWriter::Output(Design& design, const Group& group, int k, bool negative) {
    const Geometry& g = group.geometry;
    int slot = group.outputs[static_cast<std::size_t>(k)];
    Identifier& id = design.ids[slot];
    id.unwritten = false;
    Variable(id.name, !negative);
    Op('=');
    int part = g.first_part[static_cast<std::size_t>(g.output)] + k;
    int terms = 0;
    // Callers check first that some cube holds part, as otherwise the equation would have no right
    // side.
    for (const Set& c : group.f) {
        if (!c.Test(part)) continue;
        if (terms++ > 0) Op('#');
        bool literal = false;
        for (int v = 0; v < g.num_binary_vars; ++v) {
            // Parts 2v and 2v + 1 stand for the negated and the plain input; with both present the
            // input does not matter. Parts {0, 3, 4, 5} give !A & B for inputs A, B and C.
            bool zero = c.Test(2 * v), one = c.Test(2 * v + 1);
            if (zero && one) continue;
            if (literal) Op('&');
            literal = true;
            Variable(design.ids[group.inputs[static_cast<std::size_t>(v)]].name, one);
        }
        if (!literal) Variable("1", true);
    }
    Op(';');
    return terms;
}

void EquationWriter::Constant(const Identifier& id) {
    Variable(id.name, !id.bang);
    Op('=');
    Variable(id.negative ? "1" : "0", true);
    Op(';');
}

void print_and_remove_no_red(Design& design, EquationWriter& writer) {
    for (Group& group : design.groups) {
        const Geometry& g = group.geometry;
        int base = g.first_part[static_cast<std::size_t>(g.output)];
        Set keep = g.fullset;
        std::vector<int> outputs;
        int firstPol = group.first_pol_out;
        bool any = false;
        for (int k = 0; k < group.outcount; ++k) {
            int slot = group.outputs[static_cast<std::size_t>(k)];
            Identifier& id = design.ids[slot];
            if (id.reduce) {
                outputs.push_back(slot);
                continue;
            }
            any = true;
            keep.Erase(base + k);
            // k is the old index and is compared with the old boundary: with first_pol_out 3,
            // removing outputs 1 and 4 leaves 2.
            if (k < group.first_pol_out) --firstPol;
            bool holds = false;
            for (const Set& c : group.f)
                holds = holds || c.Test(base + k);
            // Without terms it is left to the constant lines, and only when an equation reached it.
            if (holds) group.maxterm -= writer.Output(design, group, k, id.negative != id.bang);
        }
        if (!any) continue;
        // Output needs the old outputs, geometry and columns, so these change together only after
        // the loop. g refers to group.geometry and shows the new one once that is assigned.
        SetFamily f = Compress(group.f, keep);
        group.outputs = std::move(outputs);
        group.outcount = static_cast<int>(group.outputs.size());
        group.first_pol_out = firstPol;
        group.geometry = Geometry::ForGroup(group.incount, group.outcount);
        // Cubes that served only red:off outputs are no terms of the group.
        group.f = SetFamily(group.geometry.size, f.Count());
        for (Set& c : f)
            if (!IsEmptyCube(group.geometry, c)) group.f.Add(std::move(c));
        group.d = SetFamily(group.geometry.size);
    }
}

void print_groups(Design& design, EquationWriter& writer) {
    for (Group& group : design.groups) {
        const Geometry& g = group.geometry;
        if (g.output < 0) continue;
        // Cubes with equal inputs become one cube with their outputs joined, so no output gets the
        // same product twice.
        group.f = DistMerge(std::move(group.f), g.var_mask[static_cast<std::size_t>(g.output)]);
        Set present = Union(group.f);
        int base = g.first_part[static_cast<std::size_t>(g.output)];
        for (int k = 0; k < group.outcount; ++k) {
            if (!present.Test(base + k)) continue;
            // An empty positive list means every output is positive.
            bool positive = group.positive.empty() || group.positive[static_cast<std::size_t>(k)];
            writer.Output(design, group, k, !positive);
        }
    }
    for (int s = 0; s < kIdSlots; ++s)
        if (design.ids.Used(s) && design.ids[s].unwritten) writer.Constant(design.ids[s]);
}

}  // namespace orvex::reducer
