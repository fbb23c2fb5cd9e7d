// The vector file <design>.CFG (backup .CF): text with CR LF line ends holding the device, the wave
// rows, one line per vector (100 states, 100 raw mark bytes, the number) and the notes. The
// documenter reads it too, so its form is fixed.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {

// The file's text.
std::string CfgText(const Waves& waves, std::string_view deviceName);

// The backup a vector file gets: <base>.CF; none for a file that is itself a .CF file.
std::optional<std::string> CfgBackupName(std::string_view name);

// Writes the file through the safe replacement. On failure the old file stays and `message` holds
// "Error writing file ...".
[[nodiscard]] bool WriteCfgFile(platform::FileSystem& files, std::string_view name, const Waves& waves,
                                std::string_view deviceName, std::string& message);

enum class CfgRead {
    Missing,  // no file: nothing changed
    Read,
    Failed,  // "Error reading file ...": the whole records read so far stay
};

struct CfgReadResult {
    CfgRead outcome = CfgRead::Missing;
    std::string deviceName;  // the device the waves belong to
    bool truncated = false;  // "Error! Not enough memory, truncate to vector n. "
    std::string message;     // the error text of a failed read
};

// Reads the file into the waves. Under `remap` (the launcher's design reading its own file) each
// row keeps the design's name and alternative designation for its pin, a pin the design lacks
// becomes a note row, and the launcher's device holds; otherwise the file's first line names it.
CfgReadResult ReadCfgText(std::string_view text, std::string_view fileName, bool remap,
                          std::string_view currentDevice, Waves& waves);
CfgReadResult ReadCfgFile(platform::FileSystem& files, std::string_view name, bool remap,
                          std::string_view currentDevice, Waves& waves);

// The device that the file's first line names, without reading the rest; nothing when there is no
// file to read.
std::optional<std::string> CfgFileDevice(platform::FileSystem& files, std::string_view name);

// <base>.ext from the JEDEC name in hand: the name up to its first "." (or all of it), "." and ext.
std::string CfgFileNameFor(std::string_view jedecName, std::string_view ext = "CFG");

}  // namespace orvex::simulator
