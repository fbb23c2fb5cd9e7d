// The free-memory figure that the System Information windows show.
#pragma once

#include <cstddef>
#include <string>

namespace orvex::format {

// The memory left to a program of the run when `arenaUsed` bytes of the shared memory are taken: as
// much of it as a program could use, 640 Kbytes at most.
long FreeProgramMemory(std::size_t arenaUsed);

// The free memory plus `extra` as a decimal text six wide.
std::string MemAvailText(long memAvail, long extra);

}  // namespace orvex::format
