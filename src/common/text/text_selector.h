// The text-mode file selector on a dialog window: drive buttons, the directory, the mask, a page of
// 32 names and the page buttons, drawn over the selector model and driven by the mouse and the keys.
// The programs differ in the rows of the dialog, the mask, whether the selection is kept, a [New]
// button and letter keys for the buttons; the layout says which.
#pragma once

#include <functional>

#include "common/selector/file_selector.h"
#include "common/text/input.h"
#include "common/text/windows.h"
#include "platform/files/file_system.h"

namespace orvex::text {

struct TextSelectorLayout {
    Rect window;  // the dialog window, frame included; the rows below count from its inside
    int driveRow = 1, directoryRow = 3, maskRow = 5, firstListRow = 7, buttonRow = 16;
    int messageColumn = 27, messageRow = 5;  // "NO FILES WITH THIS MASK"
    int pageColumn = 46;
    bool showFreeSpace = true;
    bool allowNew = false;    // a [New] button (and the N key)
    bool letterKeys = false;  // A to I choose a drive button, M edits the mask, N asks for a new file
    std::uint8_t label = 0x13, listNormal = 0x1E, listHighlight = 0x3F;
};

enum class SelectorEnd { Chosen, Left, NewFile };

// Runs the selector in the dialog window that is open. `leaves`, when set, ends it (as Left) when the
// mouse reaches a place of the caller's, such as a menu title.
SelectorEnd RunTextSelector(TextWindows& windows, Devices& devices, platform::FileSystem& files,
                            selector::FileSelectorModel& model, const TextSelectorLayout& layout,
                            const std::function<bool(int x, int y)>& leaves = nullptr);

}  // namespace orvex::text
