// The failures a fit can end in.
#pragma once

#include <string>

namespace orvex::compiler::fit {

// A failure of the fit. Numbered failures are the compile's error messages; a failure without a
// number has its text in `message` (and in the listing when that is on).
struct FitError {
    int number = 0;
    std::string token;
    int line = 0;
    std::string message;
};

}  // namespace orvex::compiler::fit
