// What the launcher does to the CommonBlock between two operation programs: its start values, the
// DeviceNumber each program expects, the B variants that QVPGM reports, and the design name to go on with.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/block/common_block.h"
#include "common/files/system_dir.h"

namespace orvex::launcher {

// The program that performs an operation, or nullopt for Quit and for Design, which is not delivered.
std::optional<std::string_view> ProgramFor(common::Operation operation);

// The block a run starts with: Compile first, VX5312 and ANEW5312.DSN, the screen centre, and the
// directories of the run.
common::CommonBlock StartBlock(const common::SuiteDirectories& directories);

// The DeviceNumber of a DeviceName, 0 for a device that has none.
std::uint8_t DeviceNumberFor(std::string_view deviceName);

// Sets +19 for the program about to start. QVDOC takes the layout of the plain TERV26MX12 and TERV24NK12
// from it, so it gets their B numbers.
void SetDeviceNumberFor(common::Operation operation, common::CommonBlock& block);

// After QVPGM: DeviceNumbers 5, 6 and 7 name the B variants of TERV24NK12, TERV26MX12 and TERV26MX12L.
// Beside any other name the number is stale and the name stays.
void TakeProgrammerVariant(common::CommonBlock& block);

}  // namespace orvex::launcher
