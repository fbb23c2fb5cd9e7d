// The editor's window around the editing core: where it stands on the screen, the key bar with its
// prompts and messages, the hint row, the frame of the full-screen editor and its help screen. The
// programs differ in where the editor stands, which keys leave it and how the text is loaded and saved;
// they say so in the layout and in their handler of the exit keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/editor/editor_core.h"
#include "common/text/input.h"
#include "common/text/windows.h"

namespace orvex::editor {

struct ShellLayout {
    text::Rect core;       // the core's window: its status row on top, then the text rows
    int keyBarRow = 25;    // screen row of the key bar
    int keyBarColumn = 1;  // its first column
    int keyBarWidth = 74;  // blanks written before a text
    int hintRow = 1;       // screen row of the mouse hint
    bool frame = false;    // the full-screen editor's frame and title
    std::uint8_t keyBarAttr = 0x07, promptAttr = 0x0F, hintAttr = 0x07, messageAttr = 0x4E;
    std::uint8_t buttonAttr = 0x1E;
    // The mouse cell display on the hint row (column 0: none). The cell is the mouse's character cell
    // less the origin, its row 0 the core's status row; with overTextOnly it shows only over the text.
    int mouseCellColumn = 0;
    int originColumn = 0, originRow = 0;
    bool mouseCellOverTextOnly = false;
    // The lock keys ("CL NL SL") at this cell (row 0: none).
    int lockKeysColumn = 0, lockKeysRow = 0;
    std::uint8_t lockKeysAttr = 0x07;
};

// One help line: parts of text, each in the normal text attribute or the highlight (key) attribute.
struct HelpPart {
    std::string text;
    int style = 0;  // 0 text, 1 key name, 2 warning
};
using HelpLine = std::vector<HelpPart>;

class EditorShell {
  public:
    EditorShell(text::TextWindows& windows, text::Devices& devices, EditorCore& core, ShellLayout layout);

    const ShellLayout& layout() const { return layout_; }
    void ShowKeyBar(std::string_view text, std::uint8_t attr);
    void ShowKeyLine(std::string_view text) { ShowKeyBar(text, layout_.keyBarAttr); }
    void ShowHint(std::string_view text);
    // The message, ". Press Esc", the warning sound, and a wait for Esc.
    void MessageWaitEsc(std::string_view text);
    // A question on the key bar: 'Y', 'N' or 27.
    char AskYesNo(std::string_view question);
    // A name typed behind a prompt on the key bar: up to maxLength characters from '!' to '~';
    // nothing when Esc ends it.
    std::optional<std::string> ReadName(std::string_view prompt, std::size_t maxLength);
    // The editor's idle hook. Holding the support button (the right one, or the middle one of a
    // three-button mouse) is mouse mode: the hint row shows five buttons, and a left click on a button,
    // on the rows around the text (scrolling) or in the text (cursor keys toward the cell) becomes keys.
    // With three buttons a right click leaves the editor. Every other mouse event is taken and dropped.
    void OnIdle(bool threeButtons, bool helpAvailable);
    void ShowMouseHint(bool threeButtons);
    // The mouse cell of a position in driver units, when the layout has a display for it.
    void ShowMouseCell(int x, int y);
    // Caps Lock (40h), Num Lock (20h) and Scroll Lock (10h) of the keyboard flags.
    void ShowLockKeys(int flags);
    // The core's hook: the mouse support, and the lock keys when they changed.
    void OnHook(int event, int flags, bool threeButtons, bool helpAvailable);
    void DrawFrame(std::string_view title, std::uint8_t frameAttr, std::uint8_t titleAttr);
    // The help screen in a framed window; waits for a key or a left click and restores the cells.
    void ShowHelp(const text::Rect& area, std::string_view title, const std::vector<HelpLine>& lines,
                  const std::array<std::uint8_t, 3>& attrs, std::uint8_t frameAttr, std::uint8_t titleAttr);

  private:
    platform::KeyCode ReadKey();

    void ShowButtons(bool helpAvailable);

    text::TextWindows& windows_;
    text::Devices& devices_;
    EditorCore& core_;
    ShellLayout layout_;
    bool mouseMode_ = false;
    int lockFlags_ = -1;  // as last shown
};

// The help text of the design editor and the JEDEC editor, one table for both.
const std::vector<HelpLine>& EditorHelpLines(bool withContinueLine);

}  // namespace orvex::editor
