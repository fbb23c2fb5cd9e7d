#include "support/support.h"

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace orvex::test {
namespace fs = std::filesystem;

ScratchDir::ScratchDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        fs::path candidate =
            fs::temp_directory_path() / ("orvex-test-" + std::to_string(random() % 100000000));
        if (fs::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a scratch directory");
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t CountOf(std::string_view text, std::string_view part) {
    std::size_t count = 0;
    if (part.empty()) return count;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++count;
    return count;
}

void WriteFile(const fs::path& path, std::string_view contents) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

namespace {
fs::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr)
        throw std::runtime_error(std::string(name) + " is not set; run the tests through ctest");
    return value;
}
}  // namespace

fs::path BinDir() {
    return FromEnvironment("ORVEX_BIN");
}
fs::path DataDir() {
    return FromEnvironment("ORVEX_DATA");
}
fs::path SourceDir() {
    return FromEnvironment("ORVEX_SOURCE");
}

}  // namespace orvex::test

namespace orvex::test {
namespace {

std::string Quoted(std::string_view text) {
    std::string out = "'";
    for (char c : text) {
        if (c == '\'') {
            out += "'\\''";
        } else {
            out += c;
        }
    }
    return out + "'";
}

}  // namespace

RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment, const std::filesystem::path& directory,
                     std::string_view input) {
    ScratchDir io;
    WriteFile(io / "in", input);
    std::string command;
    if (!directory.empty()) command += "cd " + Quoted(directory.string()) + " && ";
    command += "env";
    // env takes its -u options only before the first setting.
    for (const auto& setting : environment)
        if (setting.find('=') == std::string::npos) command += " -u " + Quoted(setting);
    for (const auto& setting : environment)
        if (setting.find('=') != std::string::npos) command += " " + Quoted(setting);
    command += " " + Quoted(program.string());
    for (const auto& argument : arguments)
        command += " " + Quoted(argument);
    command += " <" + Quoted((io / "in").string()) + " >" + Quoted((io / "out").string()) + " 2>" +
               Quoted((io / "err").string());
    int status = std::system(("sh -c " + Quoted(command)).c_str());
    RunResult result;
    // The shell gives 128 + N for a program that signal N ended.
    result.exitCode = status == -1 ? -1 : (status >> 8) & 0xFF;
    result.out = ReadFile(io / "out");
    result.err = ReadFile(io / "err");
    return result;
}

ScriptedRun::ScriptedRun() {
    fs::create_directories(Work());
}

void ScriptedRun::ClearWork() const {
    fs::remove_all(Work());
    fs::create_directories(Work());
}

RunResult ScriptedRun::Run(const fs::path& program, std::string_view script,
                           const std::vector<std::string>& arguments,
                           const std::vector<std::string>& environment) const {
    WriteFile(dir_ / "script.txt", script);
    return RunFile(program, dir_ / "script.txt", arguments, environment);
}

RunResult ScriptedRun::RunFile(const fs::path& program, const fs::path& script,
                               const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) const {
    std::vector<std::string> settings{"ORVEX_SCRIPT=" + script.string(), "ORVEX_DISPLAY", "KRBORVEX",
                                      "HOME=" + (dir_ / "home").string()};
    settings.insert(settings.end(), environment.begin(), environment.end());
    return RunProgram(program, arguments, settings, Work());
}

}  // namespace orvex::test
