// Starting the graphical screen: the launcher's driver and mode, or stand-alone the detected adapter
// with the mode from the settings file or from the first-run questions on the text screen; then the
// mouse, its handler and cursor, the mouse ranges and the user-interface font. A failure comes back
// as the lines to show on the text screen; the caller leaves graphics, shows them and ends the program.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/block/common_block.h"
#include "common/graphics/ui.h"
#include "platform/core/text_screen.h"

namespace orvex::common {

struct StartFailure {
    std::vector<std::string> lines;  // shown after leaving graphics, before the program ends
};

// One question of a first stand-alone start: Enter takes the default, 'Y' and 'N' answer.
struct FirstRunQuestion {
    const char* prompt;
    bool defaultYes;
    int lineEndsAfter;
    std::function<void(CommonBlock&, bool yes)> apply;
};

// The Program operation's three questions: colour, a 3-button mouse, the HVN-1 programmer.
std::vector<FirstRunQuestion> PgmFirstRunQuestions();

struct GraphicsStartup {
    bool chained = false;
    // Reads the settings file; true when it was whole.
    std::function<bool()> readSettings;
    std::vector<FirstRunQuestion> questions;
    std::string programName;  // for the line that says a window is needed
};

struct GraphicsSetup {
    int textRows = 50;  // for later text screens: 50 on a VGA, 25 on Hercules, else 43
};

[[nodiscard]] std::optional<StartFailure> StartGraphics(Ui& ui, platform::TextScreen& text,
                                                        CommonBlock& block, const GraphicsStartup& startup,
                                                        GraphicsSetup& setup);

// Stores the mode in the block and switches to it; a refused mode is the re-initialise failure.
[[nodiscard]] std::optional<StartFailure> SwitchGraphMode(Ui& ui, CommonBlock& block, int mode);
// Back to graphics after a text-mode interlude.
[[nodiscard]] std::optional<StartFailure> ReenterGraphMode(Ui& ui, CommonBlock& block);
// On Hercules the mouse driver is reset so that it works on the graphics page.
void HerculesMouseFix(Ui& ui);
// The suite's own graphics cursor.
void UseOwnMouseCursor(Ui& ui);
// Mouse ranges for a text screen after graphics.
void SetTextMouseRange(Ui& ui);

struct EmsPages {
    int total = 0, free = 0;
};
// There is no expanded memory on this PC.
bool EmsDriverLoaded();
EmsPages GetEmsPages();

}  // namespace orvex::common
