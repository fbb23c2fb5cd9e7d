// Start values of the CommonBlock: the directories of a run, and QVPGM's defaults for a stand-alone run.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/block/common_block.h"

namespace orvex::common {

// The SystemDir that KRBORVEX asks for: its value with every blank removed, or nullopt when it is unset
// or empty, which means the start directory. A value of blanks only gives the empty string.
std::optional<std::string> SystemDirSetting(std::optional<std::string_view> krborvex);

// Sets the working and start directories to `currentDir` and the SystemDir to `systemDir`, or to the
// start directory when there is none.
void FindSystemDir(CommonBlock& block, std::string_view currentDir,
                   const std::optional<std::string>& systemDir);

// The pins that the LCC-to-pin table names by default: 2..11 and 14..23.
void SetDefaultCellPins(CommonBlock& block);

// QVPGM's stand-alone block: device 5312, the design named by a single argument, default printer and
// programmer port. The caller clears the reserved range and reads the settings file.
void InitPgmDefaults(CommonBlock& block, std::span<const std::string> arguments, std::string_view currentDir,
                     const std::optional<std::string>& systemDir);

}  // namespace orvex::common
