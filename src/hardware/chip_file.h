// The file that keeps a modelled chip's cells across runs: the device it belongs to, whether it is
// secured, and every cell. A file of another device, or a damaged one, is refused and left as it is.
#pragma once

#include <filesystem>
#include <string>

#include "hardware/socket_chip.h"

namespace orvex::hardware {

// A relative chip file is taken from the directory in which the first program of the run started,
// since the programs change directory.
std::filesystem::path ResolveChipFile(const std::filesystem::path& file,
                                      const std::filesystem::path& startDirectory);

// Fills the chip from the file; a missing file leaves the chip erased. Returns the reason for a
// refusal, empty on success.
[[nodiscard]] std::string LoadChipFile(const std::filesystem::path& file, SocketChip& chip);
// Replaces the file through a file beside it, so that a failed write loses nothing.
[[nodiscard]] std::string SaveChipFile(const std::filesystem::path& file, const SocketChip& chip);

}  // namespace orvex::hardware
