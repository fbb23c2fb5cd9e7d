// The reducer's input file: the group statements of the device, the input declarations of every
// signal, and one output declaration for every output that an equation gives.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "compiler/design/design.h"

namespace orvex::compiler {

inline constexpr std::string_view kLineEnd = "\r\n";

class EqnWriter {
  public:
    // `utilization` is the percentage of each group's product-term budget that the reducer may use.
    EqnWriter(const Design& design, int utilization) : design_(design), utilization_(utilization) {}

    // Output declarations after this carry ",red:off" while the switch is off.
    void SetReduce(bool on) { reduce_ = on; }
    bool Reduce() const { return reduce_; }

    // "Groupings" and one statement per group of the device.
    std::string Groupings() const;
    // "Declarations" and every pin, node and cell name as an input.
    std::string InputDeclarations() const;
    // Declares an output once; a second equation for it adds no declaration.
    void DeclareOutput(std::string_view name);
    const std::string& OutputDeclarations() const { return outputs_; }
    // VX: the equations that hold the output enables of input-only and output-only I/O cells, and
    // their declarations.
    std::string OutputEnableDefaults();

    // The output group of a declared output (as written in its declaration).
    int GroupOf(std::string_view name) const;
    bool PhaseMayFlip(std::string_view name) const;

  private:
    const Design& design_;
    int utilization_;
    bool reduce_ = true;
    std::set<std::string, std::less<>> declared_;
    std::string outputs_;
};

}  // namespace orvex::compiler
