// The JEDEC editor: the JEDEC data in memory shown as text in a full-screen, framed editor, and taken
// back when the user leaves with Esc or ^K^Q. F2 saves the text to the JEDEC file (its old version
// becoming the backup); F10 leaves and drops the edits. Programmers call it from a text screen of
// any height; what they keep of a file is a JedecData, and their changed flag tells them whether the
// data in memory differs from the file.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/editor/jedec_text.h"
#include "common/text/input.h"
#include "common/text/windows.h"
#include "platform/files/file_system.h"

namespace orvex::editor {

struct JedecEditorSettings {
    bool threeButtons = false;     // the middle button holds mouse mode and a right click leaves
    bool colour = true;            // more than four colours
    std::uint8_t helpText = 0x70;  // the help screen's text, and its key names
    std::uint8_t helpKey = 0x70;
    std::uint8_t helpTitle = 0;  // 0: 5Fh on a colour screen, else 70h
    // The warning that vectors were left out sounds three two-tone pairs, not one beep.
    bool twoToneWarning = false;
    // Sends one byte of a printed block; false stops printing. None: the block prints nowhere.
    std::function<bool(std::uint8_t byte)> print;
};

struct JedecEditOutcome {
    bool takenOver = false;    // the data now holds the edited text
    bool savedToDisk = false;  // the text was written to the file during this use
};

// One editing use of the data, named `fileName` (JED is the default extension). The data changes
// only when the text is taken over; `changed` is set when modified text is taken over and cleared
// when the text was saved.
JedecEditOutcome EditJedecText(text::TextWindows& windows, text::Devices& devices,
                               platform::FileSystem& files, const JedecEditorSettings& settings,
                               std::string_view fileName, JedecData& data, bool& changed);

// The file name the editor saves to: the name completed and upper-cased; none for an invalid name.
std::optional<std::string> JedecEditorFileName(platform::FileSystem& files, std::string_view name);

}  // namespace orvex::editor
