/*
 * Tells whether two signal names differ by one leading "!": the lengths must differ by one, so
 * "!A" and "A" match while "A" and "A" do not.
 */
#include "compiler/fit/design.h"

namespace orvex::compiler::fit {

bool IsComplementOf(std::string_view name, std::string_view declared) {
    if (declared.empty()) return false;
    if (name.size() == declared.size() + 1 && name[0] == '!' && name.substr(1) == declared) return true;
    return declared.size() == name.size() + 1 && declared[0] == '!' && declared.substr(1) == name;
}

}  // namespace orvex::compiler::fit
