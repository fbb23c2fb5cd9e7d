// The graphical file selector: a framed panel with drive buttons and the drive's free space, the
// working directory, an editable mask, pages of 32 names in four columns, page buttons and, when
// saving, a New button that asks for a name. Each program gives its own mask, title, default
// extension, reserved name and the name its New field starts with.
#pragma once

#include <string>

#include "common/block/common_block.h"
#include "common/graphics/ui.h"
#include "common/selector/file_selector.h"
#include "platform/files/file_system.h"

namespace orvex::common {

enum class SelectorMode { Read = 1, SaveAs = 2 };

struct FileRequest {
    std::string mask;
    int index = 0;  // kept between calls, so that the dialog reopens at the same entry
    platform::Rect rect;
    SavedImage upper, lower;
};

struct SelectorProfile {
    std::string fileKind;  // in the title after "Read " or "SaveAs ", e.g. "DSN"; may be empty
    std::string defaultExtension = "JED";
    std::string reservedName = "ANEW5312.DSN";  // never overwritten; empty for none
    std::string initialNewName;                 // what the New field starts with
    std::string escapeMessage;                  // shown when the New field is left with Esc; may be empty
    bool splitBackground = true;                // the screen under the dialog kept in two halves
};

// The Program operation's request: 464 x 160 pixels around the screen centre.
FileRequest InitFileRequest(const Ui& ui, std::string mask = "*.JE*");
void SaveSelectorBackground(Ui& ui, FileRequest& request, bool split = true);
void RestoreSelectorBackground(Ui& ui, FileRequest& request);

struct SelectorOutcome {
    int result = 0;    // 0 cancelled, else the mode
    std::string name;  // the chosen name; the caller stores it
};

// Runs the dialog. The working directory (+1150) becomes the directory where the user took a file;
// a cancelled dialog leaves it, and the current directory, as they were.
SelectorOutcome RunFileSelector(Ui& ui, platform::FileSystem& files, CommonBlock& block, SelectorMode mode,
                                FileRequest& request, const SelectorProfile& profile = {});

}  // namespace orvex::common
