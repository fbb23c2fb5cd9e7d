// The shared kit of the tests: scratch directories, whole-file reads and writes, and the
// locations of the built programs and their data.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::test {

// A fresh directory that is removed with everything in it when the value goes.
class ScratchDir {
  public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};

std::string ReadFile(const std::filesystem::path& path);
void WriteFile(const std::filesystem::path& path, std::string_view contents);
// How often `part` stands in `text`, counted without overlaps.
std::size_t CountOf(std::string_view text, std::string_view part);

// Where the build put the programs, their data and the source tree (set by the test runner).
std::filesystem::path BinDir();
std::filesystem::path DataDir();
std::filesystem::path SourceDir();

}  // namespace orvex::test

namespace orvex::test {

struct RunResult {
    int exitCode = -1;  // 128 + the signal for a program that a signal ended
    std::string out;    // standard output
    std::string err;    // standard error
};

// Runs a program to its end in `directory` with the environment changed by `environment` ("NAME=value" sets,
// "NAME" alone unsets), standard input from `input`, and gives its exit code and output.
RunResult RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                     const std::vector<std::string>& environment = {},
                     const std::filesystem::path& directory = {}, std::string_view input = {});

// A place for scripted runs of a real program, as a person at its screen runs it: the program works in
// Work(), and its script and a home directory of its own lie beside, so that no setting of the machine's
// user takes part. No display is chosen and no system directory is set.
class ScriptedRun {
  public:
    ScriptedRun();

    const ScratchDir& Dir() const { return dir_; }
    std::filesystem::path Work() const { return dir_ / "work"; }
    // Leaves the working directory empty, for the next row of a table of cases.
    void ClearWork() const;

    // Writes `script` beside the working directory and runs `program` on it. `environment` sets further
    // variables, or unsets them by a bare name.
    RunResult Run(const std::filesystem::path& program, std::string_view script,
                  const std::vector<std::string>& arguments = {},
                  const std::vector<std::string>& environment = {}) const;
    // Runs `program` on a script file as it stands, such as one of the examples.
    RunResult RunFile(const std::filesystem::path& program, const std::filesystem::path& script,
                      const std::vector<std::string>& arguments = {},
                      const std::vector<std::string>& environment = {}) const;

  private:
    ScratchDir dir_;
};

}  // namespace orvex::test
