// The design as it was fitted, written as a design source (.RED), and the pin and cell names that a
// VX design hands to the simulator (.INT).
#pragma once

#include <string>
#include <string_view>

#include "compiler/design/design.h"
#include "compiler/fit/fit.h"
#include "compiler/fit/fit_error.h"

namespace orvex::compiler::fit {

// Header, device with its options, declarations, then the fitted equations. Lines end in "\n".
std::string WriteReducedSource(const Design& design, const Fitted& fitted);

// The names of pins 1..N, of the logic control cells of groups A..D and their pin numbers, one a
// line; "-" for a name that is not given.
std::string WritePinNameFile(const Design& design);

// The pin-name file of a design: its name up to and including the first "." and "INT" (".INT" added
// to a name without one).
std::string PinNameFileName(std::string_view designName);

}  // namespace orvex::compiler::fit
