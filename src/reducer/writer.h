// The RedFile text: one sum-of-products equation a line (CR LF), wrapped before column 72.
#pragma once

#include <string>
#include <vector>

#include "reducer/design.h"

namespace orvex::reducer {

class EquationWriter {
  public:
    explicit EquationWriter(std::string& out) : out_(out) {}

    // Writes the equation of output position k of the group from its F; answers the terms written.
    int Output(Design& design, const Group& group, int k, bool negative);
    // The line of an output that had an equation and got no term.
    void Constant(const Identifier& id);

  private:
    void Variable(const std::string& name, bool positive);
    void Op(char op);

    std::string& out_;
    int col_ = 0;
};

// The equations of the red:off outputs, which then leave their groups.
void print_and_remove_no_red(Design& design, EquationWriter& writer);
// The reduced equations and the constant lines.
void print_groups(Design& design, EquationWriter& writer);

}  // namespace orvex::reducer
