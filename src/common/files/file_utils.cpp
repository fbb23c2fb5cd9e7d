/*
 * Answers whether a file exists or could be made, and rewrites JEDEC files so that the old one can
 * live on under the extension JE. Both ways of keeping a backup take its name from
 * JedecBackupName, so they agree that a JE file gets none. Failures come back as a status.
 */
#include "common/files/file_utils.h"

namespace orvex::common {

bool IsDeviceName(std::string_view name) {
    return platform::IsDosDeviceName(name);
}

bool FileExists(platform::FileSystem& files, std::string_view name) {
    return files.FileExists(name);
}

bool CanCreateFile(platform::FileSystem& files, std::string_view name) {
    if (IsDeviceName(name)) return false;
    if (files.FileExists(name)) return true;
    // Appending nothing creates the file when that is possible; it is erased again straight away.
    if (!files.Append(name, {})) return false;
    (void)files.Erase(name);
    return true;
}

std::optional<std::string> JedecBackupName(std::string_view name) {
    if (platform::UpperAscii(platform::ExtensionOf(name)) == "JE") return std::nullopt;
    return platform::ChangeExtension(name, "JE");
}

platform::FileStatus BackupJedecFile(platform::FileSystem& files, bool doIt, std::string_view name) {
    if (!doIt || !files.FileExists(name)) return {};
    std::optional<std::string> backup = JedecBackupName(name);
    if (!backup) return {};
    // The older backup goes first to free the name; if that fails, the JEDEC file has not been
    // touched.
    if (files.FileExists(*backup)) {
        if (platform::FileStatus erased = files.Erase(*backup); !erased) return erased;
    }
    return files.Rename(name, *backup);
}

platform::FileStatus WriteJedecFile(platform::FileSystem& files, bool backup, std::string_view name,
                                    std::string_view bytes) {
    std::optional<std::string> backupName = backup ? JedecBackupName(name) : std::nullopt;
    if (!backupName) return files.Replace(name, bytes);
    return files.Replace(name, bytes, *backupName);
}

}  // namespace orvex::common
