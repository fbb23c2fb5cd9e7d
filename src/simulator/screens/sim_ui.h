// What the Simulate screen brings to the graphical toolkit as data: its 22 palette slots and the roles
// of its wave window, and its menu bar.
#pragma once

#include "common/graphics/menus.h"
#include "common/graphics/palette.h"
#include "common/graphics/ui.h"

namespace orvex::simulator {

// The Simulate screen's palette: the toolkit's roles in slots 1..15, the wave window's in 16..22.
const common::PaletteScheme& SimPaletteScheme();

enum class WaveRole : int {
    Ink = 16,          // driven levels, labels, the frame of the window
    Name = 17,         // row names
    Expectation = 18,  // expected levels and high impedance
    Internal = 19,     // rows that are not device pins
    Selection = 20,    // highlighted rows and mode buttons
    Block = 21,        // a selected block
    Grid = 22,         // grid dots and the position box
};

// The menus, numbered 1..4: File, Simulate, Operation (only when chained), Utilities.
enum SimMenu : int { kFileMenu = 1, kSimulateMenu = 2, kOperationMenu = 3, kUtilitiesMenu = 4 };
common::MenuBarLayout SimMenuBar(bool chained, bool displayOn);
// The last item of the Simulate menu.
std::string SimulateDisplayItem(bool on);

// "Please wait.." on a bar that the next redraw covers.
void ShowPleaseWait(common::Ui& ui);
// "Exceed max wave number, command ignored." for two seconds, covered by the next redraw.
void ShowExceedMaxWave(common::Ui& ui);

}  // namespace orvex::simulator
