// Small file helpers every program shares: extensions, a device-safe existence test, a trial creation,
// and the backup of a JEDEC file that is about to be rewritten.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "platform/files/names.h"

namespace orvex::common {

using platform::AddDefaultExt;
using platform::FindExtension;

// True for a name DOS opens as a device (LPT1, PRN, CON, NUL ...), in any directory.
bool IsDeviceName(std::string_view name);

// The name is no device and a file that opens for reading.
bool FileExists(platform::FileSystem& files, std::string_view name);

// True when the file exists, or when a file of that name can be made: a trial file is made and erased
// again. An existing file is left untouched; a device name is never a file.
bool CanCreateFile(platform::FileSystem& files, std::string_view name);

// The backup a JEDEC file gets before it is rewritten: the name with the extension JE (X.JED and X.JEX
// both back up to X.JE). None for a file that is itself a .JE file.
std::optional<std::string> JedecBackupName(std::string_view name);

// Gives an existing JEDEC file its backup name, replacing an older backup. Nothing happens unless `doIt`,
// nor when the file is missing or is itself a .JE file.
[[nodiscard]] platform::FileStatus BackupJedecFile(platform::FileSystem& files, bool doIt,
                                                   std::string_view name);

// Writes a JEDEC file through the safe replacement, the old file becoming the backup when `backup`.
[[nodiscard]] platform::FileStatus WriteJedecFile(platform::FileSystem& files, bool backup,
                                                  std::string_view name, std::string_view bytes);

}  // namespace orvex::common
