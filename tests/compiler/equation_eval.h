// A small evaluator of the reducer's input file, written apart from the translator: it reads the
// equations of the "Equations" part and evaluates an output for given signal values.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace orvex::compiler::test {

using Values = std::map<std::string, bool>;

class EquationSet {
  public:
    // The equations between "Equations" and "TEST_VECTORS" (or the end) of the text.
    explicit EquationSet(const std::string& eqnText);

    bool Has(const std::string& output) const { return equations_.contains(output); }
    // The OR of every equation of the output; a name missing from `values` fails the test.
    bool Eval(const std::string& output, const Values& values) const;
    std::vector<std::string> Outputs() const;

  private:
    std::map<std::string, std::vector<std::string>> equations_;
};

}  // namespace orvex::compiler::test
