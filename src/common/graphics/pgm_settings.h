// QVPGM.SAV, the Program operation's settings file in the SystemDir: eighteen lines, one value a line.
// A file that is missing, short or holds a number that is not one counts as missing: the defaults stay
// and the first-run questions are asked.
#pragma once

#include <string>
#include <vector>

#include "common/block/common_block.h"
#include "platform/files/file_system.h"

namespace orvex::common {

inline constexpr const char* kPgmSettingsName = "QVPGM.SAV";
inline constexpr std::size_t kPgmSettingsLines = 18;

// The Program operation's B-variant flag travels beside the block.
struct PgmSettings {
    bool variant = false;
};

// The file's lines for the block.
std::vector<std::string> PgmSettingsLines(const CommonBlock& block, const PgmSettings& settings);
// Takes the lines into the block; false, with the block untouched, when they are not a whole file.
bool ApplyPgmSettingsLines(const std::vector<std::string>& lines, CommonBlock& block, PgmSettings& settings);

// Reads the file from the SystemDir, then changes to the working directory, falling back to the start
// directory when it cannot be entered. True when a whole file was read.
bool ReadPgmSettings(platform::FileSystem& files, CommonBlock& block, PgmSettings& settings);
// Writes the file into the SystemDir and changes to the working directory.
[[nodiscard]] platform::FileStatus WritePgmSettings(platform::FileSystem& files, CommonBlock& block,
                                                    const PgmSettings& settings);

// A name in a DOS directory.
std::string JoinDosPath(const std::string& directory, const std::string& name);
// Changes to the working directory; when it cannot be entered, the start directory becomes the
// working directory. False when that fell back.
bool EnterWorkingDirectory(platform::FileSystem& files, CommonBlock& block);

}  // namespace orvex::common
