// The vector file <design>.CFG (backup .CF): text with CR LF line ends holding the device, the wave
// rows, one line per vector (100 states, 100 raw mark bytes, the number) and the notes. The Simulate
// operation writes it and the Document operation prints it, so its form is fixed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/waves/waves.h"
#include "platform/files/file_system.h"

namespace orvex::common {

// The file's text.
std::string CfgText(const Waves& waves, std::string_view deviceName);

// The backup a vector file gets: <base>.CF; none for a file that is itself a .CF file.
std::optional<std::string> CfgBackupName(std::string_view name);

// Writes the file and its backup through the safe replacement; on failure the old file stays.
[[nodiscard]] platform::FileStatus SaveCfgFile(platform::FileSystem& files, std::string_view name,
                                               const Waves& waves, std::string_view deviceName);

enum class CfgRead {
    Missing,  // no file: nothing changed
    Read,
    Failed,  // the whole records read so far stay
};

struct CfgParse {
    CfgRead outcome = CfgRead::Missing;
    // The wave rows and WaveLast were taken from the file, and `deviceName` is the device its first
    // line names; before that point a failed read leaves the waves as they were.
    bool rowsRead = false;
    std::string deviceName;
    bool truncated = false;  // more vectors than the list holds: the rest are dropped
};

// Reads the file's text into the waves, its rows as they stand.
CfgParse ParseCfgText(std::string_view text, Waves& waves);
// Reads the file into the waves; Missing, changing nothing, when there is no file to read.
CfgParse LoadCfgFile(platform::FileSystem& files, std::string_view name, Waves& waves);

// The device that the file's first line names, without reading the rest; nothing when there is no
// file to read.
std::optional<std::string> CfgFileDevice(platform::FileSystem& files, std::string_view name);

}  // namespace orvex::common
