// The System Information panel of the graphical programs: the version, the working directory and the
// program's own lines (its files, the free memory, the EMS use) in a framed panel 300 pixels wide that
// stays until a key or a click. The programs differ only in what the parameters say.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/format/memory_text.h"
#include "common/graphics/boxes.h"
#include "common/graphics/ui.h"

namespace orvex::common {

// How a working directory longer than 21 characters is shown.
enum class LongDirectory {
    Continued,  // its first 21 characters after "Directory   : ", the rest on the next line
    OwnLine,    // "Directory   :" alone, the directory (at most 36 characters) on the next line
};

struct SystemInfoPanel {
    platform::Point corner;  // the top-left corner
    std::string directory;   // the working directory, whole; the panel shows what it holds
    LongDirectory longDirectory = LongDirectory::Continued;
    // The lines under the directory, 10 pixels apart.
    std::vector<std::string> lines;
    // The panel's height below the first of `lines`.
    int bottom = 46;
    bool shadow = true;  // a shadow 4 pixels right of and below the panel
    int titleColour = 0;
    BoxSlot slot = BoxSlot::SaveUnder;
    bool menuBarEnds = true;  // a move onto the menu bar closes the panel too
};

struct PanelText {
    int x = 0, y = 0;
    std::string text;
    bool operator==(const PanelText&) const = default;
};

struct SystemInfoLayout {
    platform::Rect rect;
    std::vector<PanelText> texts;  // the title is not among them: it stands on the top edge
};

// Where each line goes for characters `charWidth` pixels wide. A directory line is cut to what fits
// inside the frame, so that no text runs over it.
SystemInfoLayout LayOutSystemInfo(const SystemInfoPanel& panel, int charWidth);

using format::FreeProgramMemory;

// Draws the panel, waits for a key or a click, and puts the screen back.
void ShowSystemInformation(Ui& ui, const SystemInfoPanel& panel);

}  // namespace orvex::common
