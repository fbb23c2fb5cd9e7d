// The stops of the road: the programs' runs and the reading back of what they leave.
#include "road_kit.h"

#include <cstdlib>
#include <sstream>

#include "hardware/chip_cells.h"
#include "hardware/chip_file.h"
#include "hardware/hvn2_chip.h"
#include "hardware/socket_chip.h"
#include "pld/jedec_reader.h"
#include "pld/logic/chip.h"
#include "pld/vectors.h"
#include "programmer/engine/conversions.h"

namespace orvex::road {

namespace fs = std::filesystem;

std::optional<JedecFile> ReadJedecFile(const fs::path& file, std::string& error) {
    if (!fs::exists(file)) {
        error = file.filename().string() + " was not written";
        return std::nullopt;
    }
    const std::string text = test::ReadFile(file);
    JedecFile jedec;
    // QF is known only after the read, so the fuses first go into a map of fixed size.
    jedec.fuses = pld::FuseMap(30001);
    pld::VectorBuffer vectors(0, 32000);
    const pld::JedecReadResult read = pld::ReadJedec(text, {}, jedec.fuses, vectors);
    if (!read.qf || !read.qp) {
        error = file.filename().string() + " has no QF or QP field";
        return std::nullopt;
    }
    jedec.qf = *read.qf;
    jedec.qp = *read.qp;
    // The map kept is sized to QF, so its Size() agrees with the file's own count.
    pld::FuseMap fuses(jedec.qf);
    for (std::size_t f = 0; f < jedec.qf; ++f)
        fuses.Set(f, jedec.fuses.Get(f));
    jedec.fuses = std::move(fuses);
    // The buffer numbers its vectors from 1, so vector n lands at index n - 1; FailingVectors adds
    // the 1 back.
    for (std::size_t n = 1; n <= vectors.Count(); ++n)
        jedec.vectors.emplace_back(vectors.Vector(n));
    // The file's checksum stays as text beside the one counted from the fuses, so that a test can
    // compare the two.
    jedec.checksumText = read.checksumText.value_or("");
    jedec.fuseChecksum = pld::FuseChecksum(jedec.fuses, jedec.qf);
    return jedec;
}

std::optional<std::size_t> FirstDifference(const pld::FuseMap& a, const pld::FuseMap& b, std::size_t qf) {
    // The size test comes before Get, so no map is read past its end. With maps of 4 and 6 fuses
    // and a `qf` of 6, fuse 5 set in the longer one gives 5; if fuses 4 and 5 are both clear
    // there, they count as equal.
    auto at = [](const pld::FuseMap& map, std::size_t f) { return f < map.Size() && map.Get(f); };
    for (std::size_t f = 0; f < qf; ++f)
        if (at(a, f) != at(b, f)) return f;
    return std::nullopt;
}

std::vector<std::size_t> FailingVectors(pld::LayoutId layout, const pld::FuseMap& fuses,
                                        const std::vector<std::string>& vectors) {
    const auto chip = pld::logic::MakeChip(layout, fuses);
    // Vector numbers start at 1, so 0 cannot be mistaken for one, and a check for an empty list
    // still fails.
    if (!chip) return {0};
    // One reset serves the whole list: the same chip takes every vector, so the order of the
    // vectors matters for registered logic.
    chip->Reset();
    std::vector<std::size_t> failed;
    for (std::size_t n = 0; n < vectors.size(); ++n) {
        // Step works on a copy, which leaves the caller's vectors as they were.
        std::string vector = vectors[n];
        if (chip->Step(vector, pld::logic::StepMode::Compare).failed) failed.push_back(n + 1);
    }
    return failed;
}

namespace {

// The fuses of the chip's own layout turned into those of the device it was named as.
pld::FuseMap DeviceLayoutFuses(const pld::Device& device, const pld::FuseMap& chipFuses) {
    using pld::LayoutId;
    // Only these four layouts need their map collapsed; the two logic arrays share one function
    // and differ in its flag. Any other map passes through unchanged.
    switch (device.layout) {
        case LayoutId::Terv26Mx12:
            return programmer::engine::CollapseMx12Map(chipFuses);
        case LayoutId::Terv24Nk12:
            return programmer::engine::CollapseNk12Map(chipFuses);
        case LayoutId::Terv461:
            return programmer::engine::CollapseLogicArrayMap(chipFuses, false);
        case LayoutId::Terv463:
            return programmer::engine::CollapseLogicArrayMap(chipFuses, true);
        default:
            return chipFuses;
    }
}

}  // namespace

std::optional<SocketContents> ReadSocket(const fs::path& file, std::string_view deviceName, bool hvn2,
                                         std::string& error) {
    const pld::Device* device = pld::FindDevice(deviceName);
    auto chip = hvn2 ? hardware::MakeHvn2Chip(deviceName) : hardware::MakeHvn1Chip(deviceName);
    // Both are needed: the device gives the layout to convert to, the chip model takes the file's
    // contents.
    if (device == nullptr || !chip) {
        error = std::string(deviceName) + " has no chip model";
        return std::nullopt;
    }
    if (!fs::exists(file)) {
        error = file.filename().string() + " was not written";
        return std::nullopt;
    }
    // An empty string means that the file loaded, so this also clears whatever `error` held
    // before.
    error = hardware::LoadChipFile(file, *chip);
    if (!error.empty()) return std::nullopt;
    SocketContents contents;
    // `chipFuses` belongs with `chipLayout` when the logic is run, while `fuses` is the map to
    // compare with a JEDEC file.
    contents.chipFuses = chip->Cells().Fuses();
    contents.chipLayout = chip->Cells().Geometry().logicLayout;
    contents.fuses = DeviceLayoutFuses(*device, contents.chipFuses);
    contents.secured = chip->Secured();
    return contents;
}

// The base settings of every run. Callers append theirs behind these, so ORVEX_HVN1=model follows
// the bare ORVEX_HVN1. Both home and state lie in the scratch directory, which keeps the runs away
// from the user's own settings.
std::vector<std::string> Bench::Environment() const {
    return {"ORVEX_DISPLAY",
            "ORVEX_SESSION",
            "ORVEX_DRIVES",
            "KRBORVEX",
            "ORVEX_COM1",
            "ORVEX_COM2",
            "ORVEX_HVN1",
            "ORVEX_SOCKET",
            "ORVEX_SCRIPT",
            "HOME=" + (dir_ / "home").string(),
            "XDG_STATE_HOME=" + (dir_ / "state").string()};
}

test::RunResult Bench::Launcher(std::string_view design, std::string_view exampleScript,
                                std::string_view socket) const {
    return RunLauncher(design, test::SourceDir() / "examples" / "scripts" / exampleScript, socket);
}

test::RunResult Bench::LauncherScript(std::string_view design, const std::string& script) const {
    // Each call overwrites the script of the one before.
    const fs::path file = dir_ / "orvex.script";
    test::WriteFile(file, script);
    return RunLauncher(design, file, {});
}

test::RunResult Bench::RunLauncher(std::string_view design, const fs::path& script,
                                   std::string_view socket) const {
    std::vector<std::string> environment = Environment();
    environment.push_back("ORVEX_SCRIPT=" + script.string());
    // The programmer model and its chip are set together or not at all.
    if (!socket.empty()) {
        environment.push_back("ORVEX_HVN1=model");
        environment.push_back("ORVEX_SOCKET=" + std::string(socket));
    }
    return test::RunProgram(test::BinDir() / "orvex", {std::string(design)}, environment, Path());
}

test::RunResult Bench::Hvn2(const std::vector<std::string>& arguments, std::string_view socket,
                            const std::string& script) const {
    // The closing keys are joined straight onto the script, so a script that isn't empty must end
    // in a newline and leave the program where Alt-Q works. They also mean that Program always
    // gets a script here.
    return Program("hvn2", arguments, script + "key Alt-Q\nkey Y\n",
                   {"ORVEX_COM1=hvn2", "ORVEX_SOCKET=" + std::string(socket)});
}

test::RunResult Bench::Program(std::string_view name, const std::vector<std::string>& arguments,
                               const std::string& script, const std::vector<std::string>& more,
                               std::string_view input) const {
    std::vector<std::string> environment = Environment();
    if (!script.empty()) {
        // The script is named after the program, so hvn2 uses hvn2.script and a later run of it
        // replaces the file.
        const fs::path file = dir_ / (std::string(name) + ".script");
        test::WriteFile(file, script);
        environment.push_back("ORVEX_SCRIPT=" + file.string());
    }
    environment.insert(environment.end(), more.begin(), more.end());
    return test::RunProgram(test::BinDir() / name, arguments, environment, Path(), input);
}

namespace {

std::optional<fs::path> OnPath(std::string_view program) {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::istringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / program;
        // An empty entry, as between the colons of "/usr/bin::/bin", is skipped; joined with the
        // name it would give a path relative to the current directory. The first match wins, as in
        // a shell.
        if (!folder.empty() && fs::exists(candidate)) return candidate;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> RendersWhole(const fs::path& file, std::string& error) {
    const std::optional<fs::path> interpreter = OnPath("gs");
    if (!interpreter) return std::nullopt;
    // BATCH and NOPAUSE let the interpreter run through all pages and exit without waiting for a
    // key; nullpage discards the output.
    const test::RunResult run = test::RunProgram(
        *interpreter, {"-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=nullpage", file.string()});
    // Both streams are kept even when the run succeeds, so a filled `error` is no sign of failure;
    // the result decides.
    error = run.out + run.err;
    // The exit code alone does not settle it: a run that ends with 0 but prints "Error" counts as
    // failed.
    return run.exitCode == 0 && error.find("Error") == std::string::npos;
}

}  // namespace orvex::road
