// The compile through the compiler library, and what it leaves in the CommonBlock.
#include "compiler/screens/compile_step.h"

#include <cstdio>

#include "common/format/time_text.h"
#include "compiler/block_names.h"
#include "compiler/compile.h"
#include "compiler/files.h"
#include "compiler/fit_stage.h"
#include "platform/core/clock.h"

namespace orvex::qvcom {
namespace {

namespace field = common::field;

// The date and time that the JEDEC header carries: the run's clock, which a script makes virtual.
compiler::JedecStamp Stamp(platform::Session* session) {
    // Without a session both keep their default values, and those are what the stamp shows.
    format::CalendarDate date;
    format::ClockTime time;
    if (session) {
        platform::Clock clock(*session);
        auto d = clock.Date();
        auto t = clock.Time();
        date = {d.weekday, d.month, d.day, d.year};
        time = {t.hour, t.minute, t.second, t.hundredths};
    }
    return {format::DateText(date), format::TimeText(time)};
}

}  // namespace

// Settings come from the request and the block; the result goes back both into the block and into
// the returned outcome.
CompileOutcome CompileDesign(platform::FileSystem& files, common::CommonBlock& block,
                             const CompileRequest& request, compiler::Progress& progress) {
    compiler::DosFiles access(files);
    compiler::ChildReducer reducer(request.session);
    // The stamp is taken here, so it carries the time before the compile starts, not when it ends.
    compiler::DeviceFitStage fit(Stamp(request.session));
    compiler::CompileSettings settings;
    // A design named in the request takes precedence over the block's.
    settings.designName = request.designFile.empty() ? block.Get(field::kDesignName) : request.designFile;
    settings.reductionOption = block.Get(field::kReduction);
    settings.parseOnly = request.parseOnly;
    settings.createMap = block.Get(field::kCreateMapFile) == "ON";
    settings.utilization = request.utilization;
    settings.keepIntermediateFiles = request.keepIntermediateFiles;
    auto result =
        compiler::CompileDesign(settings, block.Get(field::kDeviceName), access, reducer, fit, progress);

    // Runs whether or not the compile succeeded, so a failed result is handed to the block too.
    compiler::TakeDesignIntoBlock(result, block);

    CompileOutcome outcome;
    // A recorded error makes the outcome fail even when the result itself says ok.
    outcome.ok = result.ok && !result.diagnostics.Failed();
    if (result.checksum) {
        char text[8];
        // Pads with zeros to at least four upper-case hex digits: 0x1A3 becomes "01A3". Without a
        // checksum the outcome's text keeps its default.
        std::snprintf(text, sizeof text, "%04X", *result.checksum);
        outcome.checksum = text;
    }
    if (const auto& error = result.diagnostics.Error()) {
        // The leading true marks the error as present; with no error recorded, the outcome keeps
        // its default error.
        outcome.error = {true, error->number, error->line, error->token, result.diagnostics.Detail()};
    }
    return outcome;
}

}  // namespace orvex::qvcom
