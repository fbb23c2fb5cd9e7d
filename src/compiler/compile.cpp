/*
 * Runs one compile from source text to output files, or only reads the header and declarations.
 * The parser, the translator and the fit stage work on the one Design and Diagnostics held in the
 * result, and a failure in an earlier step keeps the reduced source and the JEDEC file from being
 * written. The listing is different: once the source has been read, a compile that asks for it
 * writes it after a failure too.
 */
#include "compiler/compile.h"

#include "compiler/parse/declarations.h"

namespace orvex::compiler {
namespace {

std::string MapHeader(const std::string& previousDevice) {
    // The banner reads as a comment of a design source.
    const bool plcc = previousDevice == "VX5420";
    std::string text = "\"Orvex Version: 2.71\r\n***********************\r\n";
    text += plcc ? "*   PLCC FORMAT ONLY  *\r\n" : "*   DIP FORMAT ONLY   *\r\n";
    text += "***********************\r\n";
    return text;
}

}  // namespace

std::string CompileTimeText(std::chrono::milliseconds elapsed) {
    // Part seconds are cut off: 65,900 ms gives 65, shown as 1 min 5 sec.
    const long long seconds = elapsed.count() / 1000;
    std::string text = "Time = ";
    if (seconds >= 60) text += std::to_string(seconds / 60) + " min ";
    return text + std::to_string(seconds % 60) + " sec ";
}

CompileResult CompileDesign(const CompileSettings& settings, const std::string& previousDevice,
                            FileAccess& files, Reducer& reducer, FitStage& fit, Progress& progress) {
    const auto start = std::chrono::steady_clock::now();
    CompileResult result;
    result.deviceName = previousDevice;
    const bool compile = !settings.parseOnly;
    if (compile) progress.Write(1, 1, "Parsing...");
    auto source = files.Read(settings.designName);
    // A source that cannot be read leaves `ok` false, with no diagnostic recorded here and no
    // listing.
    if (!source) return result;

    Lexer lexer(std::move(*source));
    Diagnostics& diagnostics = result.diagnostics;
    Design& design = result.design;
    ParseContext context{lexer, design, diagnostics, progress, settings.parseOnly};
    bool parsed = ParseHeader(context) && !diagnostics.Aborted();
    parsed = parsed && ParseDeclarations(context) && !diagnostics.Aborted();

    std::optional<std::uint16_t> checksum;
    // The reader and the translator show their own "Abort" when they fail.
    bool abortShown = compile && !parsed;
    if (compile && parsed) {
        TranslateSettings translate{settings.designName, settings.reductionOption, settings.utilization,
                                    settings.keepIntermediateFiles};
        TranslateOutcome outcome = TranslateDesign(context, files, reducer, translate);
        abortShown = !outcome.ok;
        // Layout() follows design.device, so a successful parse has to have set it.
        pld::FuseMap fuses = pld::SelectionMap(design.Layout());
        FitJob job{design, settings.designName, files, diagnostics, progress, fuses, design.mapLines};
        bool fitted = outcome.ok && !diagnostics.Aborted() && fit.Fit(job);
        // Also reached when the translation failed and Fit never ran, so the tests below see
        // either failure.
        if (!fitted) diagnostics.MarkFailed();
        if (!diagnostics.Failed()) fit.WriteReducedSource(job);
        // Asked again because WriteReducedSource gets the diagnostics through the job and can
        // record a failure there.
        if (!diagnostics.Failed()) {
            checksum = fit.WriteJedec(job);
            // Reading *checksum for the final messages relies on this record making Failed() true.
            if (!checksum) diagnostics.Record(0, 44, "");
        }
    } else if (compile) {
        diagnostics.MarkFailed();
    }

    // The design's own device names the compile's result, after a failure too.
    if (design.device != nullptr) result.deviceName = std::string(design.device->name);

    if (compile) {
        if (settings.createMap) {
            std::string listing = MapHeader(design.device != nullptr ? result.deviceName : previousDevice);
            for (const std::string& line : design.mapLines)
                listing += line + "\r\n";
            // Write stands first in the condition, so it runs whatever failed before; its own
            // error is recorded only when nothing else has failed.
            if (!files.Write(ChangeExtension("MAP", settings.designName), listing) && !diagnostics.Failed())
                diagnostics.Record(0, 44, "");
        }
        if (diagnostics.Failed()) {
            if (!abortShown) progress.Write(11, 3, "Abort");
            return result;
        }
        result.checksum = checksum;
        progress.Write(11, 3, "OK");
        progress.Write(1, 4, "Checksum = " + pld::HexWord(*checksum));
        progress.Write(1, 5, "Compilation...OK");
        progress.Write(1, 6,
                       CompileTimeText(std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::steady_clock::now() - start)));
        result.ok = true;
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace orvex::compiler
