/*
 * Runs the fit of a reduced design and writes its results to files. Fit comes first: it keeps its
 * result in result_, from which WriteReducedSource takes the fitted equations and WriteJedec the
 * test vectors, while the fuses travel through the job. Fit replaces that result on each run that
 * finds a .RED file.
 */
#include "compiler/fit_stage.h"

#include "compiler/fit/jedec_file.h"
#include "compiler/fit/reduced_source.h"

namespace orvex::compiler {
namespace {

// A newline at the very end adds no empty line, but one inside does: "a\n\nb\n" gives "a", "" and
// "b".
void AppendListing(std::string_view text, std::vector<std::string>& lines) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

std::string DosLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only a bare newline gets a carriage return, so "a\nb\r\n" becomes "a\r\nb\r\n".
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool DeviceFitStage::Fit(FitJob& job) {
    const std::optional<std::string> red = job.files.Read(ChangeExtension("RED", job.designName));
    if (!red) {
        job.diagnostics.MarkFailed();
        return false;
    }
    fit::MapListing listing(true);
    result_ = fit::FitReducedDesign(job.design, *red, listing);
    // Copied before the error is looked at, so a failed fit still leaves its map.
    AppendListing(listing.Text(), job.mapLines);
    if (const auto& error = result_.error) {
        if (error->number != 0) {
            job.diagnostics.Record(error->line, error->number, error->token);
        } else {
            job.progress.WriteLine("");
            job.progress.WriteLine(error->message);
            job.diagnostics.MarkFailed();
        }
        return false;
    }
    // The job's fuses change on success alone.
    job.fuses = result_.config.fuses;
    return true;
}

void DeviceFitStage::WriteReducedSource(FitJob& job) {
    const std::string text = fit::WriteReducedSource(job.design, result_.fitted);
    if (!job.files.Write(ChangeExtension("RED", job.designName), DosLines(text)))
        job.diagnostics.Record(0, 44, "");
}

std::optional<std::uint16_t> DeviceFitStage::WriteJedec(FitJob& job) {
    const pld::Layout& layout = job.design.Layout();
    const std::string jedName = ChangeExtension("JED", job.designName);
    const fit::JedecHeader header{jedName, stamp_.date, stamp_.time, job.design.title,
                                  job.design.options.autoSecure};
    const pld::JedecText jedec = fit::WriteCompilerJedec(layout, header, job.fuses, result_.vectors);
    // A device the compiler writes no file for leaves the old file and its backup as they are.
    if (jedec.text.empty()) return std::nullopt;
    // The backup is complete before the new file is written, so if the old file cannot be read or
    // saved, it stays in place.
    const std::string_view backup = fit::BackupExtension(layout);
    if (!backup.empty() && job.files.Exists(jedName)) {
        // The extension is passed on without its first character, the dot.
        const std::string backupName = ChangeExtension(backup.substr(1), job.designName);
        const std::optional<std::string> old = job.files.Read(jedName);
        job.files.Remove(backupName);
        if (!old || !job.files.Write(backupName, *old)) return std::nullopt;
    }
    if (!job.files.Write(jedName, jedec.text)) return std::nullopt;
    if (!layout.terv) {
        const std::string names = fit::WritePinNameFile(job.design);
        if (!job.files.Write(fit::PinNameFileName(job.designName), DosLines(names))) return std::nullopt;
    }
    return jedec.checksum;
}

}  // namespace orvex::compiler
