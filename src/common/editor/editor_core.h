// The editing core: one text in a window of the text screen, driven by keys. Printable keys go into
// the text; other keys are looked up as sequences in the caller's exit keys, then in the PC-key and
// control-key tables of the 63 commands. The line under the cursor is edited in a line buffer of 250
// cells in which a TAB is followed by filler cells up to the next multiple of 8.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/editor/editor_text.h"
#include "platform/core/clock.h"
#include "platform/core/keyboard.h"
#include "platform/core/text_screen.h"
#include "platform/files/result.h"

namespace orvex::editor {

namespace option {
inline constexpr unsigned kInsert = 0x01;
inline constexpr unsigned kIndent = 0x02;
inline constexpr unsigned kTabMode = 0x08;
inline constexpr unsigned kBlockShown = 0x10;
inline constexpr unsigned kResume = 0x20;      // a run goes on where the last one stopped
inline constexpr unsigned kFirstError = 0x40;  // a run starts at the first error
}  // namespace option

// The control character of a letter, as the keys queued for the core spell it: 'Q' gives ^Q.
inline std::string Ctrl(char letter) {
    return std::string(1, static_cast<char>(letter - '@'));
}

// Normal text, status line and prompts, marked block, messages.
struct EditorColours {
    std::uint8_t normal = 0x07, status = 0x70, block = 0x70, message = 0x70;
};

// What the core asks of its caller.
struct EditorHost {
    // Called at every keyboard poll: event 1 when the lock keys changed (flags masked with 70h), else 0.
    std::function<void(int event, int flags)> hook;
    // The full name of a block file, or nothing when the name is invalid.
    std::function<std::optional<std::string>(std::string_view name)> fullName;
    // Reads a whole file; its failure tells a file that could not be opened from one that failed to read.
    std::function<platform::FileResult<std::string>(const std::string& name)> readFile;
    std::function<bool(const std::string& name)> fileExists;
    // Writes a whole file; its failure tells a full disk from a file that cannot be made.
    std::function<platform::FileStatus(const std::string& name, std::string_view bytes)> writeFile;
    // Sends one byte to the printer; false stops printing.
    std::function<bool(std::uint8_t byte)> print;
    std::function<std::string(int number)> errorText;
};

// The message of a save that failed: a full disk fails while the file is written, anything else when it
// is made.
std::string SaveErrorText(const platform::FileError& error, std::string_view name);

// An exit key sequence: key bytes, an extended key as 0 and its scan code.
using KeySequence = std::string;
KeySequence Keys(std::initializer_list<platform::KeyCode> codes);

// The column (from 1) of the character at index n of a line, TABs reaching the next multiple of 8.
int ColumnOf(std::string_view chars, std::size_t n);

class EditorCore {
  public:
    EditorCore(platform::TextScreen& screen, platform::Keyboard& keyboard, platform::Clock& clock,
               EditorHost host, std::vector<KeySequence> exitKeys, std::size_t capacity = kEditorCapacity);

    // The window: the status line on row top, text rows below it down to bottom (screen cells from 1).
    void SetWindow(int left, int top, int right, int bottom);
    void SetColours(const EditorColours& colours) { colours_ = colours; }
    unsigned& options() { return options_; }

    // The text outside a run, without its closing ^Z. False when it does not fit.
    [[nodiscard]] bool Load(std::string text);
    std::string Text() const;
    // The bytes of a saved file: the text and its closing ^Z.
    std::string FileBytes() const { return Text() + '\x1A'; }
    EditorText& text() { return text_; }

    void Begin();
    // Edits until an exit sequence (its number) or ^K^D (-1). The keys are read before the keyboard.
    int Run(std::string_view keys = {});
    void QueueKeys(std::string_view keys) { queue_ += keys; }
    bool Modified() const { return modified_; }
    void SetModified(bool modified) { modified_ = modified; }
    std::string& fileName() { return fileName_; }
    // The cursor as an offset from the text start (kept between runs).
    std::size_t& cursor() { return cursorOffset_; }
    // The hardware cursor's screen cell during a run.
    int CursorColumn() const { return left_ + (col_ - 1 - hOffset_); }
    int CursorRow() const { return top_ + cursorRow_; }
    // Redraws the whole window and the status line.
    void Redraw();
    // The caller wrote a message over the status row: the next run keeps it until a key is pressed.
    void KeepStatusMessage() { messageShown_ = true; }

  private:
    enum class Lookup { None, Prefix, Exit, Command };
    struct Found {
        Lookup kind = Lookup::None;
        int number = 0;
    };

    // Keys.
    std::uint8_t NextKey();
    bool KeyWaiting();
    void PollHook();
    Found Match(const KeySequence& sequence) const;
    // Reads one key sequence: a printable character (kind None, number the byte), a command or an exit.
    Found ReadCommand(std::string& typed);

    // The line buffer.
    void LoadLine();
    void WriteBack(bool toCursor = false);
    std::string LineChars(bool toCursor) const;
    bool SetLineChars(const std::string& chars);
    int LastNonBlank() const;
    // The number of characters (fillers not counted) left of a column of the line buffer.
    std::size_t CharsBefore(int column) const;
    bool IsFillerAt(int column) const;
    std::uint8_t CellAt(int column) const {
        return static_cast<std::uint8_t>(cells_[static_cast<std::size_t>(column)]);
    }
    // Writes the line back and gives the cursor's position, blanks up to the cursor kept.
    std::size_t Commit();
    // After a change of the text itself: the line buffer is loaded afresh at a position.
    void Reload(std::size_t position);
    void EditLine(const std::function<void(std::string& chars, std::size_t& at)>& change);
    std::size_t CursorPosition() const;
    void GoTo(std::size_t position);
    void GoLine(std::size_t lineStart, int column);
    void SkipFiller();
    std::size_t LastLineStart() const;

    // Editing.
    bool InsertChar(std::uint8_t c);
    bool InsertText(std::size_t at, std::string_view bytes);
    void Execute(int slot);
    void NewLine(bool move);
    void Tabulate();
    int NextWordColumn(int column) const;
    void WordLeft();
    void WordRight();
    void DeleteWordRight();
    void Backspace();
    void DeleteLine();
    bool BlockPresent() const;
    void CopyBlock(bool move);
    void DeleteBlock();
    void MarkWord();
    void ReadBlock();
    void WriteBlock();
    void PrintBlock();
    void Search(bool ask, bool substitute);
    bool Substitute(EditorText::Match match, bool& interrupted);
    void StepError(bool forward);

    // Screen.
    void Scroll();
    void DrawRows();
    void DrawRow(int row, std::size_t lineStart, bool cursorLine);
    void DrawStatus();
    void Message(std::string_view text, bool waitEscape);
    std::optional<std::string> Prompt(std::string_view label, std::string& previous, std::size_t maxLength);
    bool AskYesNo(std::string_view question);
    int TextRows() const { return bottom_ - top_; }
    int Width() const { return right_ - left_; }
    bool IsDelimiter(std::uint8_t c) const;

    platform::TextScreen& screen_;
    platform::Keyboard& keyboard_;
    platform::Clock& clock_;
    EditorHost host_;
    std::vector<KeySequence> exitKeys_;
    EditorText text_;
    EditorColours colours_;
    unsigned options_ = option::kInsert | option::kIndent;
    int left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;

    std::string queue_;
    std::optional<std::uint8_t> pendingScan_;
    int lastLockFlags_ = -1;
    std::optional<int> exit_;
    bool modified_ = false;
    std::string fileName_;
    std::size_t cursorOffset_ = 0;
    bool running_ = false;

    std::string cells_;  // index 1..250; 0 = filler
    bool lineLoaded_ = false, lineChanged_ = false;
    std::size_t lineStart_ = 0;
    int col_ = 1;
    int cursorRow_ = 1;
    int hOffset_ = 0;
    bool messageShown_ = false;

    std::string findString_, replaceString_, optionString_, blockFile_;
    bool lastSubstitute_ = false;
};

}  // namespace orvex::editor
