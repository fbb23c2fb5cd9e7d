// The suite's directories: where a program started, where it works, and the system directory that holds
// the settings files, templates and help. A data file that the system directory lacks is read from the
// installed data; what the suite writes always goes to the system directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace orvex::common {

inline constexpr const char* kSystemDirVariable = "KRBORVEX";

// DOS paths, as the CommonBlock's string[80] fields hold them.
struct SuiteDirectories {
    std::string working;
    std::string start;
    std::string system;
};

// Working and start directory: the current directory of the current drive. The system directory: the
// value of KRBORVEX (a DOS path or a host path) with every blank removed, or the start directory when the
// variable is missing or empty. A value of blanks only gives an empty system directory, the current one.
platform::FileResult<SuiteDirectories> FindSuiteDirectories(platform::FileSystem& files,
                                                            std::optional<std::string_view> systemVariable);
// The same with KRBORVEX read from the environment.
platform::FileResult<SuiteDirectories> FindSuiteDirectories(platform::FileSystem& files);

// The DOS name of a file in the system directory: where the suite writes it.
std::string SystemFileName(std::string_view systemDir, std::string_view name);

// The DOS name to read a data file of the suite from: the system directory's when it is there, else
// the installed one; the system directory's name when neither exists, so that the error names it.
std::string FindSuiteFile(platform::FileSystem& files, std::string_view systemDir, std::string_view name);

}  // namespace orvex::common
