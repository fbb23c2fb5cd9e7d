// The fitters: the reducer's equations as product terms of a device's arrays, and the test vectors
// of the design as the JEDEC file carries them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "compiler/design/design.h"
#include "compiler/fit/configure.h"
#include "compiler/fit/fit_error.h"
#include "compiler/fit/listing.h"
#include "compiler/fit/red_file.h"
#include "pld/vectors.h"

namespace orvex::compiler::fit {

// The design as the fitters' callers know it.
using FitDesign = Design;

inline constexpr int kUnknownSignal = 23;
inline constexpr int kTooManyTerms = 24;
inline constexpr int kTrailingWord = 34;
inline constexpr int kTooManyVectors = 46;
inline constexpr int kBadExtension = 22;

// The equations as fitted, "Equations", an empty line and one equation a line group, for the
// reduced design source.
struct Fitted {
    std::string equations;
    // VX: slots whose I/O cell polarity a negative-phase ".COM" equation turned round.
    std::array<bool, kSlotCount + 1> polarityFlipped{};
};

// TERV devices: product terms, output-enable, preset, clear and clock rows.
[[nodiscard]] std::optional<FitError> FitTerv(const Design& design, const RedFile& red, Configuration& config,
                                              MapListing& listing, Fitted& fitted);

// VX parts: product terms on OR-array columns, shared terms, global rows and the B side copies.
[[nodiscard]] std::optional<FitError> FitVx(const Design& design, const RedFile& red, Configuration& config,
                                            MapListing& listing, Fitted& fitted);

// The vector sections into the buffer: every row starts from the one before, the first from the
// device's template; a column named with "!" gets its levels inverted.
[[nodiscard]] std::optional<FitError> ReadTestVectors(const Design& design, const RedFile& red,
                                                      pld::VectorBuffer& vectors, MapListing& listing);

// A whole fit: the design's configuration, its reduced equations by the device family's fitter,
// then its vectors (in a buffer of the compile's size).
struct FitResult {
    Configuration config;
    pld::VectorBuffer vectors;
    Fitted fitted;
    std::optional<FitError> error;
};

inline constexpr std::size_t kVectorBufferSize = 16001;

FitResult FitReducedDesign(const Design& design, std::string_view redFile, MapListing& listing);

// "0" and "1", "H" and "L" exchanged when `invert` is set.
char InvertVectorChar(char c, bool invert);

}  // namespace orvex::compiler::fit
