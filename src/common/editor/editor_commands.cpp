// The editing core's commands: cursor moves, line edits, blocks, markers, files, search and errors.
#include <algorithm>

#include "common/editor/editor_core.h"

namespace orvex::editor {
namespace {

// Carries out the editor's commands on two copies of the text: all of it as bytes in text_, and
// the cursor's line in cells_, where zero cells are fillers. Execute picks a command by its slot
// number. Edits within one line go through EditLine; edits across lines or of blocks write the
// edit line back first, change text_ directly and then load the line again at the new place. That
// order matters, because Reload drops the edit line. Columns count from 1 and byte positions from
// 0, and CharsBefore leads from one to the other.
constexpr int kMaxColumn = 249;
// Room in the text that ReadBlock leaves free after reading a file.
constexpr std::size_t kReadReserve = 500;
constexpr std::string_view kDelimiters = "<>,[].*+-/$:=(){}^#\\';\t ";

std::string WithCrLf(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // A line feed that already follows a carriage return is left alone, so mixed input such as
        // "a\nb\r\n" becomes "a\r\nb\r\n".
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) out += '\r';
        out += bytes[i];
    }
    return out;
}

}  // namespace

bool EditorCore::IsDelimiter(std::uint8_t c) const {
    // A filler cell counts as a delimiter too, so the word commands cross a run of fillers as part
    // of the gap between words.
    return c == 0 || kDelimiters.find(static_cast<char>(c)) != std::string_view::npos;
}

std::size_t EditorCore::CharsBefore(int column) const {
    std::size_t n = 0;
    // Cell 0 is not part of the line. Fillers have no character behind them: with fillers in
    // columns 4 to 8, column 9 has three characters before it, not eight.
    for (int i = 1; i < column && i < static_cast<int>(cells_.size()); ++i)
        if (!IsFillerAt(i)) ++n;
    return n;
}

bool EditorCore::IsFillerAt(int column) const {
    return cells_[static_cast<std::size_t>(column)] == '\0';
}

std::size_t EditorCore::Commit() {
    WriteBack(true);
    return CursorPosition();
}

void EditorCore::Reload(std::size_t position) {
    // Both flags are cleared before the move so that the old edit line is neither reused nor
    // written over text that has changed under it. Pending edits must therefore be in text_
    // already, which is what Commit is for.
    lineLoaded_ = false;
    lineChanged_ = false;
    GoTo(position);
}

// The change works on plain characters without fillers and may move `at`, the cursor's index among
// them. Afterwards the column is worked out anew from that index, since an edit can shift what
// follows it on the screen.
void EditorCore::EditLine(const std::function<void(std::string& chars, std::size_t& at)>& change) {
    std::string chars = LineChars(true);
    std::size_t at = CharsBefore(col_);
    change(chars, at);
    // Kept so that a result SetLineChars refuses can be undone: the line goes back to what it was,
    // and the flags and the cursor are not touched.
    auto saved = cells_;
    if (!SetLineChars(chars)) {
        cells_ = saved;
        clock_.Beep();
        return;
    }
    modified_ = true;
    lineChanged_ = true;
    col_ = std::min(ColumnOf(chars, at), kMaxColumn);
}

void EditorCore::Execute(int slot) {
    auto& kept = text_.kept();
    // A page is one line less than the text rows, so one line stays in view from page to page; a
    // very small window still moves by one.
    int rows = std::max(TextRows() - 1, 1);
    // The sign of the count gives the direction, and the walk stops early at the first or last
    // line instead of failing.
    auto moveLines = [&](std::size_t from, int count) {
        for (; count > 0 && from < LastLineStart(); --count)
            from = text_.NextLine(from);
        for (; count < 0 && from > 0; ++count)
            from = text_.PreviousLine(from);
        return from;
    };
    switch (slot) {
        case 0:
            NewLine(options_ & option::kInsert);
            break;
        case 1:
            // Steps over fillers to the next real cell or column 1: from column 9 with fillers in
            // 4 to 8, the cursor lands on 3.
            while (col_ > 1 && (--col_, IsFillerAt(col_))) {
            }
            break;
        case 2:
            col_ = std::min(col_ + 1, kMaxColumn);
            break;
        case 3:
            WordLeft();
            break;
        case 4:
            WordRight();
            break;
        case 5:
            GoLine(text_.PreviousLine(lineStart_), col_);
            break;
        case 6:
            if (lineStart_ < LastLineStart()) GoLine(text_.NextLine(lineStart_), col_);
            break;
        case 7:
            if (kept.windowTop > 0) {
                kept.windowTop = text_.PreviousLine(kept.windowTop);
                // The window has moved but the cursor's line has not; when that line would drop
                // out at the bottom, the cursor goes one line up with the window. Slot 8 does the
                // same at the top.
                if (cursorRow_ + 1 > rows) GoLine(text_.PreviousLine(lineStart_), col_);
            }
            break;
        case 8:
            if (kept.windowTop < LastLineStart()) {
                kept.windowTop = text_.NextLine(kept.windowTop);
                if (cursorRow_ - 1 < 1) GoLine(text_.NextLine(lineStart_), col_);
            }
            break;
        case 9:
        case 10: {
            int step = slot == 9 ? -rows : rows;
            WriteBack();
            // Window and cursor line move by the same step, so the cursor keeps its row unless one
            // of the two is stopped by an end of the text.
            kept.windowTop = moveLines(kept.windowTop, step);
            GoLine(moveLines(lineStart_, step), col_);
            break;
        }
        case 11:
            col_ = 1;
            break;
        case 12:
            col_ = std::min(LastNonBlank() + 1, kMaxColumn);
            break;
        case 13:
            GoLine(kept.windowTop, col_);
            break;
        case 14:
            GoLine(moveLines(kept.windowTop, rows - 1), col_);
            break;
        case 15:
            WriteBack(), GoTo(0);
            break;
        case 16:
            // The last two bytes are the closing line end, so the cursor stops in front of them.
            // Search and PrintBlock end their range at the same place.
            WriteBack(), GoTo(text_.Size() - 2);
            break;
        case 19:
            StepError(false);
            break;
        case 20:
            StepError(true);
            break;
        case 21:
            WriteBack(), GoTo(kept.blockBegin);
            break;
        case 22:
            WriteBack(), GoTo(kept.blockEnd);
            break;
        case 23:
            WriteBack(), GoTo(kept.older);
            break;
        case 24:
        case 25:
        case 26:
        case 27:
            // Slots 24 to 27 go to the markers that slots 39 to 42 set: slot 41 stores markers[2]
            // and slot 26 returns to it.
            WriteBack(), GoTo(kept.markers[static_cast<std::size_t>(slot - 24)]);
            break;
        case 28:
            options_ ^= option::kInsert;
            break;
        case 29: {
            auto at = Commit();
            // The cursor stays in front of the new line end; NewLine, in contrast, goes on to the
            // position after it.
            if (InsertText(at, "\r\n")) Reload(at);
            break;
        }
        case 30:
            DeleteLine();
            break;
        case 31:
            // The smaller of the two sizes keeps resize from lengthening a line when the cursor
            // stands beyond its last character.
            EditLine([](std::string& chars, std::size_t& at) { chars.resize(std::min(at, chars.size())); });
            break;
        case 32:
            DeleteWordRight();
            break;
        case 33:
            EditLine([](std::string& chars, std::size_t& at) {
                if (at < chars.size()) chars.erase(at, 1);
            });
            break;
        case 34:
            Backspace();
            break;
        case 35:
            // The two ends are set independently and may be in the wrong order for a while;
            // BlockPresent sees no block until the begin lies before the end.
            kept.blockBegin = Commit(), options_ |= option::kBlockShown;
            break;
        case 36:
            kept.blockEnd = Commit(), options_ |= option::kBlockShown;
            break;
        case 37:
            MarkWord();
            break;
        case 38:
            options_ ^= option::kBlockShown;
            break;
        case 39:
        case 40:
        case 41:
        case 42:
            WriteBack();
            kept.markers[static_cast<std::size_t>(slot - 39)] = CursorPosition();
            break;
        case 43:
            CopyBlock(false);
            break;
        case 44:
            CopyBlock(true);
            break;
        case 45:
            DeleteBlock();
            break;
        case 46:
            ReadBlock();
            break;
        case 47:
            WriteBlock();
            break;
        case 49:
            PrintBlock();
            break;
        case 50:
            exit_ = -1;
            break;
        case 51:
            if (options_ & option::kTabMode)
                (void)InsertChar('\t');
            else
                Tabulate();
            break;
        case 52:
            options_ ^= option::kIndent;
            break;
        case 53:
            options_ ^= option::kTabMode;
            break;
        case 58:
            lineLoaded_ = false, LoadLine();
            break;
        case 59:
            Search(true, false);
            break;
        case 60:
            Search(true, true);
            break;
        case 61:
            Search(false, lastSubstitute_);
            break;
        case 62: {
            auto c = NextKey();
            if (c != ' ') (void)InsertChar(c);
            break;
        }
        default:
            break;
    }
}

void EditorCore::NewLine(bool insert) {
    // In overwrite mode the text is not changed: the cursor only goes to the start of the next
    // line, and on the last line it stays where it is.
    if (!insert) {
        if (lineStart_ < LastLineStart()) GoLine(text_.NextLine(lineStart_), 1);
        return;
    }
    auto at = Commit();
    // Read before the blanks are erased below, because they may be the very ones at the start of
    // the line.
    bool indented = text_.Bytes()[lineStart_] == ' ';
    // The blanks in front of the cursor would trail the first half.
    while (at > lineStart_ && text_.Bytes()[at - 1] == ' ') {
        text_.Erase(at - 1, 1);
        --at;
    }
    if (!InsertText(at, "\r\n")) return;
    Reload(at + 2);
    // The cursor is now in column 1 below the split line, so Tabulate brings it under that line's
    // first word. After "   abc" the new line begins in column 4.
    if (indented && (options_ & option::kIndent)) Tabulate();
}

int EditorCore::NextWordColumn(int column) const {
    // The first line has nothing above it; 0 is never beyond the cursor, so Tabulate does nothing.
    if (lineStart_ == 0) return 0;
    auto above = text_.PreviousLine(lineStart_);
    std::string line = text_.Bytes().substr(above, text_.LineEnd(above) - above);
    // The line above as cells, TABs expanded to blanks.
    std::string cells;
    for (char c : line) {
        // A TAB gives at least one blank and fills up to a multiple of 8: after "a" it adds seven,
        // and the next character is in column 9.
        if (c == '\t') do
                cells += ' ';
            while (cells.size() % 8 != 0);
        else
            cells += c;
    }
    int n = static_cast<int>(cells.size());
    int i = column;  // 1-based column: cells[i - 1]
    // Leaves the word under the column, then the blanks after it. With "ab  cd" above, column 1
    // gives 5; when no further word follows, the result is the column just after the line's end,
    // or the given column if that is already beyond it.
    while (i <= n && cells[static_cast<std::size_t>(i - 1)] != ' ')
        ++i;
    while (i <= n && cells[static_cast<std::size_t>(i - 1)] == ' ')
        ++i;
    return i;
}

void EditorCore::Tabulate() {
    int target = NextWordColumn(col_);
    if (target <= col_) return;
    // Overwrite mode moves the cursor without adding blanks.
    if (!(options_ & option::kInsert)) {
        col_ = std::min(target, kMaxColumn);
        return;
    }
    int count = target - col_;
    EditLine([&](std::string& chars, std::size_t& at) {
        // The line may be shorter than the cursor's place, and inserting beyond the end of a
        // string is an error, so it is filled up first.
        while (chars.size() < at)
            chars += ' ';
        chars.insert(at, static_cast<std::size_t>(count), ' ');
        at += static_cast<std::size_t>(count);
    });
}

void EditorCore::WordLeft() {
    if (col_ == 1) {
        if (lineStart_ == 0) return;
        GoLine(text_.PreviousLine(lineStart_), 1);
        col_ = std::min(LastNonBlank() + 1, kMaxColumn);
        return;
    }
    --col_;
    // First back over the gap, then to the first character of the word. In "ab cd", column 5 leads
    // to 4, and column 4 leads to 1.
    while (col_ > 1 && IsDelimiter(CellAt(col_)))
        --col_;
    while (col_ > 1 && !IsDelimiter(CellAt(col_ - 1)))
        --col_;
}

void EditorCore::WordRight() {
    int last = LastNonBlank();
    if (col_ <= last) {
        // Out of the present word, then over the delimiters: in "ab, cd" column 1 leads to 5. If
        // nothing but delimiters is left, the search goes on in the next line.
        while (col_ <= last && !IsDelimiter(CellAt(col_)))
            ++col_;
        while (col_ <= last && IsDelimiter(CellAt(col_)))
            ++col_;
        if (col_ <= last) return;
    }
    if (lineStart_ >= LastLineStart()) {
        col_ = std::min(last + 1, kMaxColumn);
        return;
    }
    GoLine(text_.NextLine(lineStart_), 1);
    last = LastNonBlank();
    while (col_ <= last && IsDelimiter(CellAt(col_)))
        ++col_;
    // A next line that is empty or holds only delimiters leaves the cursor at its start, so one
    // command never passes more than one line end.
    if (col_ > last) col_ = 1;
}

void EditorCore::DeleteWordRight() {
    // Behind the last character there is no word to delete, so the line end goes instead and the
    // next line is joined on. The last line has no next one and is left alone.
    if (col_ > LastNonBlank()) {
        if (lineStart_ >= LastLineStart()) return;
        auto at = Commit();
        text_.Erase(text_.LineEnd(lineStart_), 2);
        modified_ = true;
        Reload(at);
        return;
    }
    EditLine([&](std::string& chars, std::size_t& at) {
        auto c = static_cast<std::uint8_t>(chars[at]);
        std::size_t end = at + 1;
        // A run of blanks goes as a whole, a word goes up to its next delimiter, and any other
        // delimiter goes alone. In "foo  bar", column 1 leaves "  bar", and column 4 leaves
        // "foobar".
        if (c == ' ') {
            while (end < chars.size() && chars[end] == ' ')
                ++end;
        } else if (!IsDelimiter(c)) {
            while (end < chars.size() && !IsDelimiter(static_cast<std::uint8_t>(chars[end])))
                ++end;
        }
        chars.erase(at, end - at);
    });
}

void EditorCore::Backspace() {
    if (col_ > 1) {
        int target = col_ - 1;
        while (target > 1 && IsFillerAt(target))
            --target;
        // Beyond the end of the line there is no character to remove, so only the cursor moves.
        if (target > LastNonBlank()) {
            col_ = target;
            return;
        }
        EditLine([&](std::string& chars, std::size_t& at) {
            // The index is taken from the target column, not the cursor's, so the character in
            // front goes together with its fillers and the cursor ends where it stood.
            at = CharsBefore(target);
            if (at < chars.size()) chars.erase(at, 1);
        });
        return;
    }
    if (lineStart_ == 0) return;
    // In column 1 the line is joined to the one above. Pending edits must reach the text first,
    // because Reload drops them.
    WriteBack();
    auto previous = text_.PreviousLine(lineStart_);
    auto join = text_.LineEnd(previous);
    text_.Erase(join, 2);
    modified_ = true;
    Reload(join);
}

void EditorCore::DeleteLine() {
    WriteBack();
    auto start = lineStart_;
    bool last = start >= LastLineStart();
    // The last line loses only its characters and keeps its line end, so the text still closes
    // with one; other lines go with theirs.
    auto end = last ? text_.LineEnd(start) : text_.NextLine(start);
    if (end > start) {
        text_.Erase(start, end - start);
        modified_ = true;
    }
    int column = col_;
    // Makes GoLine load the line that has moved up instead of keeping the deleted one.
    lineLoaded_ = false;
    lineStart_ = std::min(start, LastLineStart());
    GoLine(lineStart_, column);
}

bool EditorCore::BlockPresent() const {
    const auto& kept = text_.kept();
    return (options_ & option::kBlockShown) && kept.blockBegin < kept.blockEnd;
}

void EditorCore::CopyBlock(bool move) {
    if (!BlockPresent()) return;
    auto at = Commit();
    auto& kept = text_.kept();
    // Copies of the marks as they were before the insertion; the sums below count from these.
    auto begin = kept.blockBegin, end = kept.blockEnd;
    // A block cannot be put inside itself.
    if (at > begin && at < end) return;
    std::string block = text_.Bytes().substr(begin, end - begin);
    if (!InsertText(at, block)) return;
    if (move) {
        // The copy goes in before the original goes out, so an original behind the cursor has been
        // pushed on by its own length: a block at 10 to 14 with the cursor at 4 is then erased at
        // 14.
        auto oldBegin = begin < at ? begin : begin + block.size();
        text_.Erase(oldBegin, block.size());
        auto newBegin = at < begin ? at : at - block.size();
        kept.blockBegin = newBegin;
        kept.blockEnd = newBegin + block.size();
        Reload(newBegin);
    } else {
        kept.blockBegin = at;
        kept.blockEnd = at + block.size();
        Reload(at);
    }
}

void EditorCore::DeleteBlock() {
    auto& kept = text_.kept();
    if (!(options_ & option::kBlockShown) || kept.blockBegin > kept.blockEnd) return;
    WriteBack();
    int column = col_;
    auto begin = kept.blockBegin;
    text_.Erase(begin, kept.blockEnd - begin);
    modified_ = true;
    auto start = text_.LineStart(begin);
    // Equal marks mean that no block is present until a new one is set.
    kept.blockBegin = kept.blockEnd = start;
    lineLoaded_ = false;
    GoLine(start, column);
}

void EditorCore::MarkWord() {
    int last = LastNonBlank();
    // A cursor beyond the end of the line takes the last word; the 1 covers an empty line.
    int column = std::min(col_, std::max(last, 1));
    while (column > 1 && IsDelimiter(CellAt(column)))
        --column;
    while (column > 1 && !IsDelimiter(CellAt(column - 1)))
        --column;
    int end = column;
    // `end` is the column after the word. In "ab cd" with the cursor on the blank, the walk goes
    // back to column 1 and `end` becomes 3, which marks bytes 0 to 2 of the line. A line with no
    // word up to the cursor gives an empty block.
    while (end <= last && !IsDelimiter(CellAt(end)))
        ++end;
    WriteBack();
    auto& kept = text_.kept();
    kept.blockBegin = lineStart_ + CharsBefore(column);
    kept.blockEnd = lineStart_ + CharsBefore(end);
    options_ |= option::kBlockShown;
    col_ = column;
}

void EditorCore::ReadBlock() {
    while (true) {
        auto answer = Prompt("Read block from file", blockFile_, 64);
        if (!answer || answer->empty()) return;
        auto name = host_.fullName ? host_.fullName(*answer) : std::optional<std::string>(*answer);
        if (!name) return;
        platform::FileResult<std::string> bytes =
            host_.readFile ? host_.readFile(*name)
                           : platform::FileError{platform::DosError::kFileNotFound, "no files"};
        // A read error ends the command, while a file that could not be had for another reason
        // brings the prompt back for a new name.
        if (!bytes && bytes.error().code == platform::DosError::kReadFault) {
            Message("Error reading file " + *name, true);
            return;
        }
        if (!bytes) {
            Message("File " + *name + " not found", true);
            continue;
        }
        // The text ends at the first 0x1A, the DOS end-of-file character that WriteBlock appends;
        // without one, the whole file is taken.
        auto end = bytes->find('\x1A');
        std::string data = WithCrLf(std::string_view(*bytes).substr(0, end));
        auto at = Commit();
        modified_ = true;
        // The first test keeps the subtraction from wrapping below zero. With 1500 bytes free, a
        // block of 999 fits and one of 1000 is refused.
        if (text_.Free() <= kReadReserve || data.size() >= text_.Free() - kReadReserve) {
            Message("ERROR: Out of space", true);
            return;
        }
        if (!InsertText(at, data)) return;
        auto& kept = text_.kept();
        kept.blockBegin = at;
        kept.blockEnd = at + data.size();
        options_ |= option::kBlockShown;
        Reload(at);
        return;
    }
}

void EditorCore::WriteBlock() {
    if (!BlockPresent()) return;
    while (true) {
        auto answer = Prompt("Write block to file", blockFile_, 64);
        if (!answer || answer->empty()) return;
        auto name = host_.fullName ? host_.fullName(*answer) : std::optional<std::string>(*answer);
        if (!name) return;
        // A refusal asks for another name, unless the editor is being left.
        if (host_.fileExists && host_.fileExists(*name) && !AskYesNo("Overwrite old " + *name + " (Y/N)? ")) {
            if (exit_) return;
            continue;
        }
        // Written back only after the prompts, just before the bytes are taken, so the block
        // includes the latest edits of the cursor's line.
        WriteBack();
        const auto& kept = text_.kept();
        std::string block = text_.Bytes().substr(kept.blockBegin, kept.blockEnd - kept.blockBegin) + '\x1A';
        platform::FileStatus written =
            host_.writeFile ? host_.writeFile(*name, block) : platform::FileError{.message = "no files"};
        if (written) return;
        // A full disk ends the write. A file is replaced only once written whole, so an old one stays.
        if (written.error().code == platform::DosError::kDiskFull) {
            Message("Disk full", true);
            return;
        }
        Message("Unable to create " + *name, true);
    }
}

void EditorCore::PrintBlock() {
    WriteBack();
    Message("Printing", false);
    const auto& kept = text_.kept();
    bool block = BlockPresent();
    auto begin = block ? kept.blockBegin : 0, end = block ? kept.blockEnd : text_.Size() - 2;
    for (auto i = begin; i < end; ++i) {
        if (!host_.print || !host_.print(static_cast<std::uint8_t>(text_.Bytes()[i]))) break;
        if (keyboard_.KeyWaitingDuringWork()) {
            (void)keyboard_.ReadCode();
            break;
        }
    }
    messageShown_ = false;
}

void EditorCore::Search(bool ask, bool substitute) {
    if (ask) {
        auto find = Prompt("Find", findString_, 30);
        if (!find) return;
        findString_ = *find;
        if (substitute) {
            auto replace = Prompt("Replace with", replaceString_, 30);
            if (!replace) return;
            replaceString_ = *replace;
        }
        auto options = Prompt("Options", optionString_, 10);
        if (!options) return;
        optionString_ = *options;
        lastSubstitute_ = substitute;
    }
    auto position = Commit();
    auto options = SearchOptions::Parse(optionString_);
    auto& kept = text_.kept();
    bool all = options.global || options.local;
    kept.rangeLow = options.local ? kept.blockBegin : 0;
    kept.rangeHigh = options.local ? kept.blockEnd : text_.Size() - 2;
    if (findString_.empty() && all) {
        Message("Search string not found", true);
        return;
    }
    std::size_t at = all ? (options.backward ? kept.rangeHigh : kept.rangeLow) : position;
    std::size_t last = position;
    int count = options.count;
    text_.tracked().push_back(&at);
    text_.tracked().push_back(&last);
    bool done = false, interrupted = false;
    while (!done) {
        auto match = text_.Find(findString_, options, at, kept.rangeLow, kept.rangeHigh);
        if (!match) break;
        std::size_t next = options.backward ? match->begin : std::max(match->end, match->begin + 1);
        if (substitute) {
            bool replaced = Substitute(*match, interrupted);
            if (interrupted || exit_) break;
            if (replaced && !options.backward) next = match->begin + replaceString_.size();
            if (replaced && options.backward) next = match->begin;
        }
        last = options.backward ? match->begin : (substitute ? next : match->end);
        at = next;
        if (!all && --count == 0) done = true;
        if (!options.backward && at > kept.rangeHigh) break;
    }
    text_.tracked().pop_back();
    text_.tracked().pop_back();
    if (interrupted || exit_) return;
    Reload(last);
    if (!done && !all) Message("Search string not found", true);
}

bool EditorCore::Substitute(EditorText::Match match, bool& interrupted) {
    auto options = SearchOptions::Parse(optionString_);
    if (!(options.noQuestion && KeyWaiting())) {
        Reload(match.begin);
        Scroll();
        Redraw();
    }
    if (!options.noQuestion) {
        screen_.ScrollRegion(left_, top_, right_, top_, 0, colours_.normal);
        screen_.WriteText(left_, top_, "Replace (", colours_.status);
        screen_.WriteText(left_ + 9, top_, "Y", colours_.normal);
        screen_.WriteText(left_ + 10, top_, "/", colours_.status);
        screen_.WriteText(left_ + 11, top_, "N", colours_.normal);
        screen_.WriteText(left_ + 12, top_, "): ", colours_.status);
        screen_.SetCursor(CursorColumn(), CursorRow());
        auto c = NextKey();
        if (c == 0) (void)NextKey();
        if (c == 0x15) {
            interrupted = true;
            Message("*** INTERRUPTED", true);
            return false;
        }
        if (c != 'Y' && c != 'y' && c != 0x19) return false;
    }
    text_.Erase(match.begin, match.end - match.begin);
    modified_ = true;
    if (!InsertText(match.begin, replaceString_)) {
        interrupted = true;
        return false;
    }
    lineLoaded_ = false;
    return true;
}

void EditorCore::StepError(bool forward) {
    auto offset = Commit();
    const auto& errors = text_.errors();
    const EditorError* found = nullptr;
    for (const auto& e : errors) {
        if (forward && (e.position > offset || (offset == 0 && e.position == 0))) {
            found = &e;
            break;
        }
        if (!forward && e.position < offset) found = &e;
    }
    if (!found) {
        Message("*** No Errors Found", true);
        return;
    }
    auto error = *found;
    Reload(error.position);
    Message("Error " + std::to_string(error.number) + ": " +
                (host_.errorText ? host_.errorText(error.number) : ""),
            false);
}

}  // namespace orvex::editor
