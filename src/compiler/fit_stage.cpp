#include "compiler/fit_stage.h"

#include <sstream>

#include "compiler/fit/jedec_file.h"
#include "compiler/fit/reduced_source.h"

namespace orvex::compiler {
namespace {

template <std::size_t N>
std::vector<std::string> GivenWords(const std::array<std::string, N>& words) {
    std::vector<std::string> given;
    for (const std::string& word : words)
        if (!word.empty()) given.push_back(word);
    return given;
}

fit::GbcStatement GbcOf(const std::string& text) {
    std::istringstream words(text);
    fit::GbcStatement statement;
    words >> statement.group >> statement.clock >> statement.source;
    return statement;
}

void AppendListing(std::string_view text, std::vector<std::string>& lines) {
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

fit::FitDesign ToFitDesign(const Design& design) {
    fit::FitDesign out;
    out.device = design.device;
    out.keyword = design.keyword;
    out.title = design.title;
    for (std::size_t i = 1; i < design.slots.size(); ++i) {
        const Slot& from = design.slots[i];
        fit::Slot& to = out.slots[i];
        to.pinName = from.pinName;
        to.cellName = from.cellName;
        to.lccLabel = from.lccLabel;
        if (from.HasIoc()) to.ioc = GivenWords(from.ioc);
        to.inc = from.inc;
        if (from.HasLcc()) to.lcc = GivenWords(from.lcc);
    }
    out.options.autoSecure = design.options.autoSecure;
    out.options.zeroPower = design.options.zeroPower;
    out.options.productTermClock = design.options.pTermClock;
    out.options.invertedClock = design.options.invertedClock;
    out.options.pullUp = design.options.pullUp;
    out.options.signature = design.options.signature.value_or("");
    out.global = design.global;
    for (const std::string& text : design.gbcTexts)
        out.gbc.push_back(GbcOf(text));
    return out;
}

std::string DosLines(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
        out += text[i];
    }
    return out;
}

bool DeviceFitStage::Fit(FitJob& job) {
    design_ = ToFitDesign(job.design);
    const std::optional<std::string> red = job.files.Read(ChangeExtension("RED", job.designName));
    if (!red) {
        job.diagnostics.MarkFailed();
        return false;
    }
    fit::MapListing listing(true);
    result_ = fit::FitReducedDesign(design_, *red, listing);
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
    job.fuses = result_.config.fuses;
    return true;
}

void DeviceFitStage::WriteReducedSource(FitJob& job) {
    const std::string text = fit::WriteReducedSource(design_, result_.fitted);
    if (!job.files.Write(ChangeExtension("RED", job.designName), DosLines(text)))
        job.diagnostics.Record(0, 44, "");
}

std::optional<std::uint16_t> DeviceFitStage::WriteJedec(FitJob& job) {
    const pld::Layout& layout = design_.Layout();
    const std::string jedName = ChangeExtension("JED", job.designName);
    const std::string_view backup = fit::BackupExtension(layout);
    if (!backup.empty() && job.files.Exists(jedName)) {
        const std::string backupName = ChangeExtension(backup.substr(1), job.designName);
        const std::optional<std::string> old = job.files.Read(jedName);
        job.files.Remove(backupName);
        if (!old || !job.files.Write(backupName, *old)) return std::nullopt;
    }
    const fit::JedecHeader header{jedName, stamp_.date, stamp_.time, design_.title,
                                  design_.options.autoSecure};
    const pld::JedecText jedec = fit::WriteCompilerJedec(layout, header, job.fuses, result_.vectors);
    if (!job.files.Write(jedName, jedec.text)) return std::nullopt;
    if (!layout.terv) {
        const std::string names = fit::WritePinNameFile(design_);
        if (!job.files.Write(fit::PinNameFileName(job.designName), DosLines(names))) return std::nullopt;
    }
    return jedec.checksum;
}

}  // namespace orvex::compiler
