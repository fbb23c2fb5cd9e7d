// TERV's file selector: a directory's names in pages of 64 (four columns of 16), with keys to move,
// to change drive, directory and mask, and to choose a file.
#pragma once

#include <optional>
#include <string>

#include "platform/files/file_system.h"
#include "tervutil/screen.h"

namespace orvex::tervutil {

enum class SelectorPurpose { Read, Optimize, Edit };

// What the selector keeps between uses (in TERV.SAV).
struct SelectorSettings {
    std::string directory;
    std::string mask;
    long position = 0;
};

struct ChosenFile {
    std::string path;  // the directory and name, whole
    std::string name;
};

// Nothing when the user leaves with Q.
std::optional<ChosenFile> SelectFile(TervScreen& screen, platform::FileSystem& files, SelectorPurpose purpose,
                                     SelectorSettings& settings);

}  // namespace orvex::tervutil
