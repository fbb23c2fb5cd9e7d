// What the Document screen brings to the graphical toolkit as data: its 26 palette slots with the
// roles the screens give them, and its menu bar.
#pragma once

#include "common/graphics/menus.h"
#include "common/graphics/palette.h"

namespace orvex::documenter {

const common::PaletteScheme& DocPaletteScheme();

// Slots of the Document screens beyond the toolkit's roles.
namespace slot {
inline constexpr int kInk = 1;           // traces, labels, drawings
inline constexpr int kBackground = 3;    // the screen's paper
inline constexpr int kOutline = 5;       // item outlines and selected boxes
inline constexpr int kBarText = 6;       // text on the title and status bars
inline constexpr int kBarFill = 8;       // title and status bars
inline constexpr int kLabel = 9;         // label text of the Document window
inline constexpr int kBoxFill = 11;      // item box fill
inline constexpr int kWaveName = 13;     // wave names
inline constexpr int kMissingFile = 14;  // the name of a file that does not exist
inline constexpr int kHighlight = 18;    // marks of selected cells and the zoom letter
inline constexpr int kPopupPanel = 21;
inline constexpr int kPopupText = 22;
inline constexpr int kHighlightFill = 23;
inline constexpr int kHighlightText = 24;
}  // namespace slot

// The menus, numbered 1..3: File, Operation, Utilities.
enum DocMenu : int { kFileMenu = 1, kOperationMenu = 2, kUtilitiesMenu = 3 };
common::MenuBarLayout DocMenuBar(bool chained);

}  // namespace orvex::documenter
