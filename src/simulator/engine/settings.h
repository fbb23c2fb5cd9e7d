// QVSIM.SAV: the settings a stand-alone Simulate run keeps in the system directory, 35 text lines of
// one value each, most of them fields of the CommonBlock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/block/common_block.h"
#include "platform/files/file_system.h"

namespace orvex::simulator {

inline constexpr std::string_view kSimSettingsName = "QVSIM.SAV";
inline constexpr std::size_t kSimSettingsLines = 35;

struct SimSettings {
    common::CommonBlock block;
    std::uint8_t extra1 = 1;  // kept only in the file
    std::uint8_t extra2 = 1;
};

std::vector<std::string> SimSettingsLines(const SimSettings& settings);
// False, changing nothing, for a file with fewer lines or a value that is not a number.
[[nodiscard]] bool ParseSimSettings(const std::vector<std::string>& lines, SimSettings& settings);

// In the system directory that the block names.
[[nodiscard]] bool ReadSimSettings(platform::FileSystem& files, SimSettings& settings);
[[nodiscard]] platform::FileStatus WriteSimSettings(platform::FileSystem& files, const SimSettings& settings);

// The stand-alone start: defaults, then the design name from the parameter (or "ANEW5312").
void SimStandaloneDefaults(common::CommonBlock& block);

// Enters the working directory; when that fails, the start directory becomes the working one.
void EnterWorkingDirectory(platform::FileSystem& files, common::CommonBlock& block);

}  // namespace orvex::simulator
