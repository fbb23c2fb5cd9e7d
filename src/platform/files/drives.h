// Drive letters: C: is the host's root, and a directory whose DOS path would not fit gets a letter of its
// own. Letters are recorded in the user's state directory and never given to another directory, so that
// a name a settings file keeps means the same directory in every later run; the programs a run starts
// inherit its letters through the environment variable ORVEX_DRIVES.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/files/result.h"
#include "platform/files/state_file.h"

namespace orvex::platform {

inline constexpr const char* kDrivesVariable = "ORVEX_DRIVES";

class DriveTable {
  public:
    // The letters of the inherited variable (its value, "D=/dir;E=/dir", possibly empty), then those of
    // the table file that do not clash with them. The process environment is set to the result.
    static FileResult<DriveTable> Load(StateFile file, std::string_view inherited);

    // The host directory that is the drive's root; none for a letter that is not in use.
    std::optional<std::filesystem::path> Root(char letter) const;

    // The drive whose root holds an absolute, normal host path most deeply, and the path below it.
    struct Place {
        char letter;
        std::filesystem::path below;
    };
    Place Locate(const std::filesystem::path& absolute) const;

    // The letter of the directory, given out now when it has none; the process environment follows.
    FileResult<char> Assign(const std::filesystem::path& directory);

    // Letters in use, C first.
    std::vector<char> Letters() const;

    std::string VariableValue() const;

  private:
    explicit DriveTable(StateFile file) : file_(std::move(file)) {}
    void Add(char letter, const std::filesystem::path& root);
    void Publish() const;

    std::vector<std::pair<char, std::filesystem::path>> drives_;  // in the order they became known
    StateFile file_;
};

}  // namespace orvex::platform
