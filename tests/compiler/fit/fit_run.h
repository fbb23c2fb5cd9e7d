// What a fit of a reduced design leaves, kept together for the tests' checks: the configuration and the
// listing, the fitted terms, the test vectors, or the error that stopped it.
#pragma once

#include <optional>

#include "compiler/fit/fit.h"
#include "pld/vectors.h"

namespace orvex::compiler::fit {

struct FitRun {
    Configuration config;
    std::optional<FitError> error;
    MapListing listing{true};
    Fitted fitted;
    pld::VectorBuffer vectors{0, 16000};
};

}  // namespace orvex::compiler::fit
