// The DOS shell of the graphical programs: leave graphics, run the command interpreter with the
// program out of the way, and come back to the program's screen when the user types EXIT.
#pragma once

#include <functional>
#include <optional>

#include "common/block/common_block.h"
#include "common/graphics/startup.h"
#include "common/graphics/ui.h"
#include "platform/core/text_screen.h"
#include "platform/files/file_system.h"

namespace orvex::common {

struct DosShellHooks {
    // Runs the command interpreter; 0 when it ran, else the swap-exec result.
    std::function<int()> runShell;
    // Draws the program's screen again.
    std::function<void()> redraw;
    // The design template in the SystemDir is made read-only while the shell runs (QVSIM, QVDOC).
    bool protectTemplate = false;
    // A text-mode program (HVN2) skips the graphics steps and shows the short failure text.
    bool graphical = true;
    const char* returnLine = "Type \"EXIT\" to return to ORVEX software.";
};

inline constexpr const char* kDesignTemplate = "ANEW5312.DSN";

// The shell itself; a refused graphics mode afterwards is the re-initialise failure.
[[nodiscard]] std::optional<StartFailure> DosShell(Ui& ui, platform::TextScreen& text,
                                                   platform::FileSystem& files, CommonBlock& block,
                                                   const platform::SavedTextMode& saved,
                                                   const DosShellHooks& hooks);
// The menu's command: the shell, then back to the working directory.
[[nodiscard]] std::optional<StartFailure> DosShellCommand(Ui& ui, platform::TextScreen& text,
                                                          platform::FileSystem& files, CommonBlock& block,
                                                          const platform::SavedTextMode& saved,
                                                          const DosShellHooks& hooks);
// The text for a shell that could not run, then a wait for a key; `full` adds the advice.
void ShowSwapError(Ui& ui, platform::TextScreen& text, bool full = true);

}  // namespace orvex::common
