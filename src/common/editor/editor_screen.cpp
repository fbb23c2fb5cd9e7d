// The editing core's window: text rows, scrolling, the status line, messages and prompts.
#include <algorithm>

#include "common/editor/editor_core.h"

namespace orvex::editor {

// Moves the window just far enough to show the cursor, and sets cursorRow_ and hOffset_, from
// which the drawing and the hardware cursor take their places. It must run after each cursor move
// and before DrawRows.
void EditorCore::Scroll() {
    auto& kept = text_.kept();
    // The cursor keeps off the last text row, so a line below it stays in view: with 24 text rows
    // it goes down to row 23.
    int rows = std::max(TextRows() - 1, 1);
    if (lineStart_ < kept.windowTop) kept.windowTop = lineStart_;
    // An edit can leave the window top inside a line, while the counting below needs a line start.
    kept.windowTop = text_.LineStart(kept.windowTop);
    int row = 1;
    std::size_t line = kept.windowTop;
    // Counting stops soon after the window is left, so a distant cursor does not cost a walk
    // through the whole text.
    while (line < lineStart_ && row <= rows + 1) {
        line = text_.NextLine(line);
        ++row;
    }
    if (row > rows) {
        // The cursor line goes on the last row but one.
        std::size_t top = lineStart_;
        // Going back rows - 1 lines puts the cursor on row number rows; the start of the text ends
        // the walk early.
        for (int i = 1; i < rows && top > 0; ++i)
            top = text_.PreviousLine(top);
        kept.windowTop = top;
        row = 1;
        for (line = top; line < lineStart_; line = text_.NextLine(line))
            ++row;
    }
    cursorRow_ = row;
    int width = std::max(Width(), 1);
    // With Width() = 79 and column 80 the offset becomes 1, and the cursor stands one cell before
    // the right edge.
    if (col_ - 1 - hOffset_ >= width) hOffset_ = col_ - 1 - width + 1;
    if (col_ - 1 < hOffset_) hOffset_ = col_ - 1;
}

// Builds the row in memory, blank at first, and then writes it in full, so old characters behind a
// short line vanish. The cursor line is taken from the line buffer, because its changes may not be
// in the text yet; a lineStart of npos gives an empty row.
void EditorCore::DrawRow(int row, std::size_t lineStart, bool cursorLine) {
    int width = Width() + 1;
    std::vector<platform::TextCell> cells(static_cast<std::size_t>(width), {' ', colours_.normal});
    bool block = (options_ & option::kBlockShown) && text_.kept().blockBegin < text_.kept().blockEnd;
    auto put = [&](int column, std::uint8_t c, std::uint8_t attr) {
        // Turns a column of the line into a cell of the row; cells scrolled out on either side are
        // dropped.
        int x = column - 1 - hOffset_;
        if (x >= 0 && x < width) cells[static_cast<std::size_t>(x)] = {c, attr};
    };
    auto shown = [&](std::uint8_t c, std::size_t position) -> platform::TextCell {
        // The end of the block is exclusive, so an empty block colours nothing.
        bool inBlock = block && position >= text_.kept().blockBegin && position < text_.kept().blockEnd;
        std::uint8_t attr = inBlock ? colours_.block : colours_.normal;
        if (c == 0xFF) return {0x01, attr};
        // A control character appears as its letter in the status colour, 0x01 as 'A'; inside the
        // block the block colour wins.
        if (c < 0x20)
            return {static_cast<std::uint8_t>(c + 0x40), inBlock ? colours_.block : colours_.status};
        return {c, attr};
    };
    if (lineStart != std::string::npos) {
        const auto& bytes = text_.Bytes();
        if (cursorLine) {
            // The blanks behind the line's last character are no text: they stand for no position
            // of the block, which may begin on the next line.
            const int last = LastNonBlank();
            std::size_t n = 0;
            for (int column = 1; column < static_cast<int>(cells_.size()); ++column) {
                auto c = CellAt(column);
                if (column > last) {
                    put(column, ' ', colours_.normal);
                } else if (IsFillerAt(column) || c == '\t') {
                    put(column, ' ', shown(' ', lineStart + n).attribute);
                } else {
                    auto cell = shown(c, lineStart + n);
                    put(column, cell.character, cell.attribute);
                }
                // A TAB counts as one character however many cells it covers, so n follows the
                // characters and not the columns.
                if (!IsFillerAt(column)) ++n;
            }
        } else {
            auto end = text_.LineEnd(lineStart);
            int column = 1;
            for (auto i = lineStart; i < end && column - 1 - hOffset_ < width; ++i) {
                auto c = static_cast<std::uint8_t>(bytes[i]);
                if (c == '\t') {
                    // The test comes last because a TAB covers at least one cell: at column 9 the
                    // condition already holds, yet the TAB fills columns 9 to 16.
                    do
                        put(column++, ' ', shown(' ', i).attribute);
                    while ((column - 1) % 8 != 0);
                } else {
                    auto cell = shown(c, i);
                    put(column++, cell.character, cell.attribute);
                }
            }
        }
    }
    for (int x = 0; x < width; ++x)
        screen_.Write(left_ + x, top_ + row, cells[static_cast<std::size_t>(x)]);
}

void EditorCore::DrawRows() {
    std::size_t line = text_.kept().windowTop;
    for (int row = 1; row <= TextRows(); ++row) {
        // Once the last line is drawn, line becomes npos and the remaining rows are cleared. The
        // line buffer is used only while it is loaded; otherwise cells_ may belong to another
        // line.
        bool exists = line != std::string::npos && line <= LastLineStart() && line < text_.Size();
        DrawRow(row, exists ? line : std::string::npos, exists && line == lineStart_ && lineLoaded_);
        if (exists) line = line >= LastLineStart() ? std::string::npos : text_.NextLine(line);
    }
}

void EditorCore::Redraw() {
    DrawRows();
    DrawStatus();
}

void EditorCore::DrawStatus() {
    // A message shares this row and stays until Run sees the next key.
    if (messageShown_) return;
    screen_.ScrollRegion(left_, top_, right_, top_, 0, colours_.status);
    auto at = [&](int column, std::string_view text) {
        // A text that would start right of the window is left out.
        if (left_ + column <= right_) screen_.WriteText(left_ + column, top_, text, colours_.status);
    };
    int w = Width();
    at(6, "Line ");
    at(11, std::to_string(text_.LineNumber(lineStart_)));
    at(16, "Col ");
    at(20, std::to_string(hOffset_ + (col_ - 1 - hOffset_) + 1));
    if (options_ & option::kInsert) at(24, "Insert");
    if ((options_ & option::kIndent) && w >= 36) at(31, "Indent");
    if ((options_ & option::kTabMode) && w >= 40) at(38, "Tab");
    if (w >= 55 && !fileName_.empty()) {
        auto slash = fileName_.find_last_of("\\/");
        std::string name = slash == std::string::npos ? fileName_ : fileName_.substr(slash + 1);
        // The directories are dropped but the drive stays: C:\WORK\A.TXT is shown as C:A.TXT.
        std::string drive = fileName_.size() >= 2 && fileName_[1] == ':' ? fileName_.substr(0, 2) : "";
        at(42, drive + name);
    }
}

// With waitEscape the call blocks until ESC, swallowing other keys, queued ones too, and then
// restores the status line. Without it the call returns at once and messageShown_ protects the
// text from DrawStatus.
void EditorCore::Message(std::string_view text, bool waitEscape) {
    // The rows are drawn only in a run, when the text has its closing CR LF.
    if (running_) DrawRows();
    screen_.ScrollRegion(left_, top_, right_, top_, 0, colours_.normal);
    std::string shown(text);
    if (waitEscape) shown += ". Press <ESC>";
    screen_.WriteText(left_, top_, shown.substr(0, static_cast<std::size_t>(Width()) + 1), colours_.message);
    if (waitEscape) {
        while (NextKey() != 27) {
        }
        messageShown_ = false;
        DrawStatus();
    } else {
        messageShown_ = true;
    }
}

// Reads an answer on the status row, with previous as the proposal. Enter returns the answer and
// stores it in previous for the next time; nullopt means that the user broke off, and previous is
// then unchanged.
std::optional<std::string> EditorCore::Prompt(std::string_view label, std::string& previous,
                                              std::size_t maxLength) {
    DrawRows();
    messageShown_ = false;
    screen_.ScrollRegion(left_, top_, right_, top_, 0, colours_.normal);
    std::string head = std::string(label) + ": ";
    screen_.WriteText(left_, top_, head, colours_.status);
    int start = left_ + static_cast<int>(head.size());
    std::string typed;
    // While fresh is set the proposal is only displayed: the first typed character replaces it,
    // whereas a deletion takes it over and shortens it.
    bool fresh = true;
    auto show = [&](const std::string& text) {
        screen_.ScrollRegion(start, top_, right_, top_, 0, colours_.normal);
        std::string echo;
        for (unsigned char c : text) {
            if (c < 0x20) {
                echo += '^';
                echo += static_cast<char>(c + 0x40);
            } else {
                echo += static_cast<char>(c);
            }
        }
        screen_.WriteText(start, top_,
                          echo.substr(0, static_cast<std::size_t>(std::max(right_ - start + 1, 0))),
                          colours_.normal);
        // The cursor stops at the right edge when the answer is longer than the room for it.
        screen_.SetCursor(std::min(start + static_cast<int>(echo.size()), right_), top_);
    };
    show(previous);
    while (true) {
        std::string sequence;
        auto found = ReadCommand(sequence);
        if (found.kind == Lookup::Exit) {
            // An exit key ends the prompt and the run too, since Run loops until exit_ has a
            // value.
            exit_ = found.number;
            return std::nullopt;
        }
        auto append = [&](char c) {
            if (fresh) typed.clear(), fresh = false;
            if (typed.size() < maxLength) typed += c;
        };
        if (found.kind == Lookup::None) {
            if (found.number >= 0x20)
                append(static_cast<char>(found.number));
            else if (!sequence.empty() && sequence[0] == 0x15) {
                Message("*** INTERRUPTED", true);
                return std::nullopt;
            } else if (!sequence.empty() && sequence[0] == 0x12) {
                typed = previous, fresh = false;
            }
        } else if (!sequence.empty() && sequence[0] == 0x12) {
            typed = previous, fresh = false;
        } else {
            switch (found.number) {
                case 0:
                    if (fresh) typed = previous;
                    previous = typed;
                    DrawStatus();
                    return typed;
                case 2:
                    if (fresh) typed.clear(), fresh = false;
                    // Fetches the old answer one character at a time: with previous "hello" and
                    // "he" typed, the result is "hel".
                    if (typed.size() < previous.size()) typed += previous[typed.size()];
                    break;
                case 4:
                    typed = previous, fresh = false;
                    break;
                case 3:
                    typed.clear(), fresh = false;
                    break;
                case 1:
                case 34:
                case 35:
                    if (fresh) typed = previous, fresh = false;
                    if (!typed.empty()) typed.pop_back();
                    break;
                case 62:
                    // The next byte is taken as it is, without a lookup, so control characters can
                    // be entered; show displays them with a caret.
                    append(static_cast<char>(NextKey()));
                    break;
                default:
                    break;
            }
        }
        show(fresh ? previous : typed);
    }
}

bool EditorCore::AskYesNo(std::string_view question) {
    DrawRows();
    screen_.ScrollRegion(left_, top_, right_, top_, 0, colours_.normal);
    screen_.WriteText(left_, top_, question, colours_.status);
    while (true) {
        auto c = NextKey();
        // An extended key sends a second byte, which must be dropped: scan code 0x4E would
        // otherwise pass for 'N'.
        if (c == 0) {
            (void)NextKey();
            continue;
        }
        if (c == 'Y' || c == 'y' || c == 'N' || c == 'n') {
            screen_.WriteText(left_ + static_cast<int>(question.size()), top_,
                              std::string(1, static_cast<char>(c)), colours_.normal);
            return c == 'Y' || c == 'y';
        }
    }
}

}  // namespace orvex::editor
