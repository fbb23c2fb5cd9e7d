/*
 * Works out the suite's directories from the current directory and an environment variable, and
 * finds files of the suite through them. FindSuiteDirectories supplies the system directory, which
 * callers pass on to FindSuiteFile. That looks there first and then in the installed data
 * directory.
 */
#include "common/files/system_dir.h"

#include <algorithm>
#include <cstdlib>

#include "platform/files/host.h"
#include "platform/files/names.h"

namespace orvex::common {

platform::FileResult<SuiteDirectories> FindSuiteDirectories(platform::FileSystem& files,
                                                            std::optional<std::string_view> systemVariable) {
    platform::FileResult<std::string> current = files.CurrentDirectory();
    if (!current) return current.error();
    SuiteDirectories directories{*current, *current, *current};
    // A missing or empty variable leaves the current directory as the system directory.
    if (!systemVariable || systemVariable->empty()) return directories;
    std::string value(*systemVariable);
    value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
    // A value of nothing but blanks gives an empty directory instead, and SystemFileName then
    // returns the bare name.
    if (value.empty()) {
        directories.system.clear();
        return directories;
    }
    platform::FileResult<std::string> system = files.FromArgument(value);
    if (!system) return system.error();
    directories.system = *system;
    return directories;
}

platform::FileResult<SuiteDirectories> FindSuiteDirectories(platform::FileSystem& files) {
    const char* value = std::getenv(kSystemDirVariable);
    return FindSuiteDirectories(files,
                                value != nullptr ? std::optional<std::string_view>(value) : std::nullopt);
}

std::string SystemFileName(std::string_view systemDir, std::string_view name) {
    std::string full(systemDir);
    if (!full.empty() && full.back() != '\\' && full.back() != ':') full.push_back('\\');
    return full.append(name);
}

std::string FindSuiteFile(platform::FileSystem& files, std::string_view systemDir, std::string_view name) {
    std::string own = SystemFileName(systemDir, name);
    if (files.FileExists(own)) return own;
    platform::FileResult<std::string> installed = files.DosPathOf(platform::InstalledDataDirectory(), true);
    if (installed) {
        std::string candidate = SystemFileName(*installed, name);
        if (files.FileExists(candidate)) return candidate;
    }
    // Found in neither place, the file is still named in the system directory, so the result does
    // not prove that it exists.
    return own;
}

}  // namespace orvex::common
