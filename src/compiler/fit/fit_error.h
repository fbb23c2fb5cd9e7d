// The failures a fit can end in.
#pragma once

#include <string>
#include <string_view>

namespace orvex::compiler::fit {

// A failure of the fit. Numbered failures are the compile's error messages; a failure without a
// number has its text in `message` (and in the listing when that is on).
struct FitError {
    int number = 0;
    std::string token;
    int line = 0;
    std::string message;
};

// The message of a TERV fit that meets a name no declaration gives, in an equation or a vector.
inline std::string UndefinedVariableText(std::string_view name) {
    return "ERROR! Variable \"" + std::string(name) + "\" is not defined.";
}

}  // namespace orvex::compiler::fit
