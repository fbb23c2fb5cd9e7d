// The compile's back half on the fitters of compiler/fit: the reducer's equations are fitted into
// the map that the design's declarations configure, and the .RED, .JED and (VX) .INT files are
// written from the fit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "compiler/compile.h"
#include "compiler/fit/fit.h"

namespace orvex::compiler {

// The date and time texts a JEDEC header carries.
struct JedecStamp {
    std::string date;
    std::string time;
};

class DeviceFitStage : public FitStage {
  public:
    explicit DeviceFitStage(JedecStamp stamp) : stamp_(std::move(stamp)) {}

    [[nodiscard]] bool Fit(FitJob& job) override;
    void WriteReducedSource(FitJob& job) override;
    [[nodiscard]] std::optional<std::uint16_t> WriteJedec(FitJob& job) override;

    // The last fit, for callers that look further (the test vectors, the fitted equations).
    const fit::FitResult& Result() const { return result_; }

  private:
    JedecStamp stamp_;
    fit::FitResult result_;
};

// Lines ended by "\n" as a DOS text file writes them, ended by CR LF (lines that end in CR LF
// already stay as they are).
std::string DosLines(std::string_view text);

}  // namespace orvex::compiler
