/*
 * Runs the steps of a fit in order and stops at the first error, leaving in the FitResult what was
 * filled until then. Configuration comes before the equations because the family's fitter goes on
 * working in the same Configuration; a problem found while parsing travels to the fitter inside
 * the RedFile.
 */
#include "compiler/fit/fit.h"

namespace orvex::compiler::fit {

FitResult FitReducedDesign(const Design& design, std::string_view redFile, MapListing& listing) {
    FitResult result;
    if (!design.device) {
        result.error = FitError{kNoDevice, design.keyword, 0, {}};
        return result;
    }
    result.vectors = pld::VectorBuffer(design.Layout().pinCount, kVectorBufferSize);
    result.error = ConfigureDesign(design, result.config);
    if (result.error) return result;
    const RedFile red = ParseRedFile(redFile);
    result.error = design.Layout().terv ? FitTerv(design, red, result.config, listing, result.fitted)
                                        : FitVx(design, red, result.config, listing, result.fitted);
    if (!result.error) result.error = ReadTestVectors(design, red, result.vectors, listing);
    return result;
}

}  // namespace orvex::compiler::fit
