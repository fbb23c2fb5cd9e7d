// Start values of the CommonBlock: the directories of a run, and QVPGM's defaults for a stand-alone run.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "common/block/common_block.h"
#include "common/files/system_dir.h"

namespace orvex::common {

// The working, start and system directories of the run into the block.
void FindSystemDir(CommonBlock& block, const SuiteDirectories& directories);

// The pins that the LCC-to-pin table names by default: 2..11 and 14..23.
void SetDefaultCellPins(CommonBlock& block);

// QVPGM's stand-alone block: device 5312, the design named by a single argument, default printer and
// programmer port. The caller clears the reserved range and reads the settings file.
void InitPgmDefaults(CommonBlock& block, std::span<const std::string> arguments,
                     const SuiteDirectories& directories);

}  // namespace orvex::common
