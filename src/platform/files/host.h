// Small pieces of the host system shared by the file layer: errors from errno, and the user's state
// directory where the tables of drive letters and aliases are kept.
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/files/result.h"

namespace orvex::platform {

DosError DosErrorOf(int error);

// "ACTION NAME: REASON" with the DOS code that errno value maps to.
FileError ErrorFromErrno(int error, std::string_view action, std::string_view name);

FileError MakeError(DosError code, std::string_view action, std::string_view name, std::string_view reason);

// The absolute, lexically normal form of a host path, without a trailing separator.
std::filesystem::path NormalHostPath(const std::filesystem::path& path);

// The suite's installed data: share/orvex beside the directory of the running program (../share/orvex
// from bin).
std::filesystem::path InstalledDataDirectory();

// $XDG_STATE_HOME/orvex, else ~/.local/state/orvex.
FileResult<std::filesystem::path> UserStateDirectory();

}  // namespace orvex::platform
