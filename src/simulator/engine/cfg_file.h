// The vector file as the Simulate operation reads and writes it: its error messages, and the rows
// of a design that reads its own file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/waves/cfg_file.h"
#include "platform/files/file_system.h"
#include "simulator/engine/waves.h"

namespace orvex::simulator {

using common::CfgBackupName;
using common::CfgFileDevice;
using common::CfgRead;
using common::CfgText;

// Writes the file through the safe replacement. On failure the old file stays and `message` holds
// "Error writing file ...".
[[nodiscard]] bool WriteCfgFile(platform::FileSystem& files, std::string_view name, const Waves& waves,
                                std::string_view deviceName, std::string& message);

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

// <base>.ext from the JEDEC name in hand: the name up to its first "." (or all of it), "." and ext.
std::string CfgFileNameFor(std::string_view jedecName, std::string_view ext = "CFG");

}  // namespace orvex::simulator
