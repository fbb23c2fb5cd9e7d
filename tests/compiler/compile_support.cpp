/*
 * Compiles a source in a scratch directory with the child-process reducer and the device fitters,
 * then gathers what the run left. Workspace owns the directory and the file access; Compile writes
 * the source, clears old results, runs CompileDesign and reads the output files back. The fuses
 * are kept twice, once as the fit stage held them and once as decoded from the JEDEC text, so
 * tests can compare the two. The window texts and the error text serve the checks and their
 * failure messages.
 */
#include "compile_support.h"

#include <gtest/gtest.h>

#include "platform/files/file_system.h"
#include "pld/jedec_reader.h"
#include "support/support.h"

namespace orvex::compiler::test {

// The whole line must match, unlike PlacedText::Has, which accepts a part of a text.
bool WindowText::Shows(std::string_view text) const {
    for (const std::string& line : lines)
        if (line == text) return true;
    return false;
}

// The stored text starts with its place, so a search for "11,3 Abort" checks column and row as
// well as the words.
bool PlacedText::Has(std::string_view text) const {
    for (const std::string& t : texts)
        if (t.find(text) != std::string::npos) return true;
    return false;
}

std::string ErrorText(const Compiled& compiled) {
    // A compile can fail without an error number, for example when the fitter refuses the design;
    // the listing is then the only explanation.
    const auto& error = compiled.result.diagnostics.Error();
    if (!error) return "no error number\n" + compiled.map;
    const std::string& detail = compiled.result.diagnostics.Detail();
    return std::to_string(error->number) + " '" + error->token + "' line " + std::to_string(error->line) +
           (detail.empty() ? "" : " " + detail) + "\n" + compiled.map;
}

namespace {

// The fit stage of a compile, keeping the map that went into the JEDEC file.
class RecordingFitStage : public DeviceFitStage {
  public:
    using DeviceFitStage::DeviceFitStage;
    // The copy is made after the base class has done its work and whether or not it returned a
    // checksum.
    std::optional<std::uint16_t> WriteJedec(FitJob& job) override {
        const std::optional<std::uint16_t> checksum = DeviceFitStage::WriteJedec(job);
        written = job.fuses;
        return checksum;
    }
    // Stays empty when the compile stops before the JEDEC step.
    std::optional<pld::FuseMap> written;
};

}  // namespace

// Members are destroyed in reverse order, so the file access goes before the file system it was
// built on, and the directory goes after both.
struct Workspace::State {
    orvex::test::ScratchDir dir;
    // Taken before the constructor body opens the file system, so it is the directory the test
    // process started in.
    std::filesystem::path home = std::filesystem::current_path();
    std::optional<platform::FileSystem> system;
    std::optional<DosFiles> files;
};

Workspace::Workspace() : state_(std::make_unique<State>()) {
    std::filesystem::create_directories(state_->dir.Path() / "work");
    auto system = platform::FileSystem::Open({state_->dir.Path() / "state", "", state_->dir.Path() / "work"});
    if (!system) throw std::runtime_error(system.error().message);
    state_->system.emplace(std::move(*system));
    state_->files.emplace(*state_->system);
}

Workspace::~Workspace() {
    // This runs before state_ is destroyed, so the process has left the scratch directory by the
    // time its ScratchDir goes.
    std::filesystem::current_path(state_->home);
}

FileAccess& Workspace::Files() {
    return *state_->files;
}

Compiled Workspace::Compile(const std::string& source, const std::string& option, const std::string& name) {
    Compiled out;
    FileAccess& files = Files();
    EXPECT_TRUE(files.Write(name, source));
    // A second compile under the same name would otherwise pick up the first one's files when it
    // fails early.
    for (const char* extension : {"JED", "RED", "MAP", "INT"})
        files.Remove(ChangeExtension(extension, name));
    ChildReducer reducer;
    RecordingFitStage fit(JedecStamp{"Tuesday, December 29, 2026", "04:00:00"});
    CompileSettings settings{name, option, false, true, utilization, false};
    out.result = CompileDesign(settings, "", files, reducer, fit, out.window);
    out.writtenFuses = fit.written;
    out.writtenVectors = fit.Result().vectors;
    out.jed = files.Read(ChangeExtension("JED", name)).value_or("");
    out.red = files.Read(ChangeExtension("RED", name)).value_or("");
    out.map = files.Read(ChangeExtension("MAP", name)).value_or("");
    out.pinNames = files.Read(ChangeExtension("INT", name)).value_or("");
    // A source without a device keyword leaves no device, and without one there is no layout to
    // size the fuse map.
    if (!out.jed.empty() && out.result.design.device != nullptr) {
        const pld::Layout& layout = out.result.design.Layout();
        pld::FuseMap fuses(layout.fuseCount);
        pld::VectorBuffer vectors(layout.pinCount, 16001);
        const pld::JedecReadResult read = pld::ReadJedec(out.jed, pld::JedecReadStyle{}, fuses, vectors);
        out.fuses = std::move(fuses);
        // Vectors are numbered from 1, hence the inclusive end.
        for (std::size_t k = 1; k <= vectors.Count(); ++k)
            out.vectors.emplace_back(vectors.Vector(k));
        if (read.checksumText && *read.checksumText == pld::HexWord(read.computedChecksum))
            out.fileSum = read.computedChecksum;
    }
    return out;
}

}  // namespace orvex::compiler::test
