// The free-memory figure of the System Information windows.
#include "common/format/memory_text.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/shared_state.h"

namespace orvex::format {

long FreeProgramMemory(std::size_t arenaUsed) {
    constexpr std::size_t kProgramMemory = 655360;
    const std::size_t left =
        arenaUsed < platform::detail::kArenaSize ? platform::detail::kArenaSize - arenaUsed : 0;
    return static_cast<long>(std::min(kProgramMemory, left));
}

std::string MemAvailText(long memAvail, long extra) {
    char text[32];
    std::snprintf(text, sizeof text, "%6ld", memAvail + extra);
    return text;
}

}  // namespace orvex::format
