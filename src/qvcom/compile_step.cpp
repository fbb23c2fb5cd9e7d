// The compile through the compiler library, and what it leaves in the CommonBlock.
#include "qvcom/compile_step.h"

#include <cstdio>

#include "compiler/compile.h"
#include "compiler/files.h"

namespace orvex::qvcom {
namespace {

namespace field = common::field;

// The back half of a compile, until the fitter is part of this build: the fit fails, saying so.
class MissingFit : public compiler::FitStage {
  public:
    bool Fit(compiler::FitJob& job) override {
        job.progress.WriteLine("");
        job.progress.WriteLine("No fitter in this build");
        job.diagnostics.MarkFailed();
        return false;
    }
    void WriteReducedSource(compiler::FitJob&) override {}
    std::optional<std::uint16_t> WriteJedec(compiler::FitJob&) override { return std::nullopt; }
};

}  // namespace

CompileOutcome CompileDesign(platform::FileSystem& files, common::CommonBlock& block,
                             const CompileRequest& request, compiler::Progress& progress) {
    compiler::DosFiles access(files);
    compiler::ChildReducer reducer(request.session);
    MissingFit fit;
    compiler::CompileSettings settings;
    settings.designName = request.designFile.empty() ? block.Get(field::kDesignName) : request.designFile;
    settings.reductionOption = block.Get(field::kReduction);
    settings.parseOnly = request.parseOnly;
    settings.createMap = block.Get(field::kCreateMapFile) == "ON";
    settings.utilization = request.utilization;
    settings.keepIntermediateFiles = request.keepIntermediateFiles;
    auto result =
        compiler::CompileDesign(settings, block.Get(field::kDeviceName), access, reducer, fit, progress);

    block.Set(field::kDeviceName, result.deviceName);
    const auto& design = result.design;
    for (int pin = 1; pin <= field::kPinNames.count && pin < static_cast<int>(design.slots.size()); ++pin)
        block.Set(field::kPinNames[pin], design.slots[static_cast<std::size_t>(pin)].pinName);
    for (int cell = 1; cell <= 24; ++cell) {
        block.Set(field::kCellNames[cell], design.lccNames[static_cast<std::size_t>(cell)]);
        block.Set(field::kCellPins[cell],
                  static_cast<std::uint8_t>(design.lccPins[static_cast<std::size_t>(cell)]));
    }

    CompileOutcome outcome;
    outcome.ok = result.ok && !result.diagnostics.Failed();
    if (result.checksum) {
        char text[8];
        std::snprintf(text, sizeof text, "%04X", *result.checksum);
        outcome.checksum = text;
    }
    if (const auto& error = result.diagnostics.Error()) {
        outcome.error = {true, error->number, error->line, error->token, result.diagnostics.Detail()};
    }
    return outcome;
}

}  // namespace orvex::qvcom
