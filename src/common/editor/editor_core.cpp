// The editing core: keys, the line buffer, commands, blocks, search and the window.
#include "common/editor/editor_core.h"

#include <algorithm>

#include "platform/core/ascii.h"

namespace orvex::editor {
namespace {

// Cells are numbered from 1, so a line buffer holds kCells + 1 bytes and index 0 is not a column.
constexpr int kCells = 250;       // cells 1..249 of a line; 250 is always blank
constexpr int kLastTyped = 248;   // the last cell a typed character may take
constexpr int kSplitCells = 242;  // a line loaded too long is split behind this cell
// InsertText warns when an insertion leaves fewer free bytes than this.
constexpr std::size_t kWarnFree = 500;
constexpr std::uint8_t kFiller = 0;

// The two key tables of the 63 commands; an empty entry is a slot without a key in that table.
const std::array<KeySequence, 63>& PcKeys() {
    // Built once, on the first call. The index of an entry is the command number that Match
    // returns and Run passes to Execute, so the two keys of one command must sit at the same index
    // here and in ControlKeys.
    static const std::array<KeySequence, 63> table = [] {
        std::array<KeySequence, 63> t{};
        // The braces build a string of exactly two bytes; a string literal that begins with a zero
        // byte would come out empty.
        auto ext = [](int scan) { return KeySequence{'\0', static_cast<char>(scan)}; };
        t[0] = "\r";
        t[1] = ext(0x4B), t[2] = ext(0x4D), t[3] = ext(0x73), t[4] = ext(0x74);
        t[5] = ext(0x48), t[6] = ext(0x50), t[9] = ext(0x49), t[10] = ext(0x51);
        t[11] = ext(0x47), t[12] = ext(0x4F), t[13] = ext(0x77), t[14] = ext(0x75);
        t[15] = ext(0x84), t[16] = ext(0x76), t[19] = ext(0x12), t[20] = ext(0x2D);
        t[28] = ext(0x52), t[33] = ext(0x53), t[34] = "\b", t[35] = ext(0x41), t[36] = ext(0x42);
        return t;
    }();
    return table;
}

const std::array<KeySequence, 63>& ControlKeys() {
    static const std::array<KeySequence, 63> table = [] {
        std::array<KeySequence, 63> t{};
        auto c = [](char a) { return static_cast<char>(a - '@'); };
        // A letter after ^Q or ^K is stored as its control code while a digit stays as it is:
        // q('S') is 0x11 0x13, q('0') is 0x11 0x30.
        auto q = [&](char a) { return KeySequence{c('Q'), a >= 'A' ? c(a) : a}; };
        auto k = [&](char a) { return KeySequence{c('K'), a >= 'A' ? c(a) : a}; };
        // The order is that of slots 0 to 10: 'S' at index 1 gives ^S the same command as scan
        // code 0x4B in PcKeys.
        const char singles[] = {'M', 'S', 'D', 'A', 'F', 'E', 'X', 'W', 'Z', 'R', 'C'};
        for (int i = 0; i <= 10; ++i)
            t[static_cast<std::size_t>(i)] = KeySequence(1, c(singles[i]));
        t[11] = q('S'), t[12] = q('D'), t[13] = q('E'), t[14] = q('X'), t[15] = q('R'), t[16] = q('C');
        t[21] = q('B'), t[22] = q('K'), t[23] = q('P');
        // Each pass fills one slot in either group: i = 2 puts ^Q2 into slot 26 and ^K2 into slot
        // 41.
        for (int i = 0; i < 4; ++i) {
            t[24 + static_cast<std::size_t>(i)] = q(static_cast<char>('0' + i));
            t[39 + static_cast<std::size_t>(i)] = k(static_cast<char>('0' + i));
        }
        t[28] = KeySequence(1, c('V')), t[29] = KeySequence(1, c('N')), t[30] = KeySequence(1, c('Y'));
        t[31] = q('Y'), t[32] = KeySequence(1, c('T')), t[33] = KeySequence(1, c('G')), t[34] = "\x7F";
        t[35] = k('B'), t[36] = k('K'), t[37] = k('T'), t[38] = k('H'), t[43] = k('C'), t[44] = k('V');
        t[45] = k('Y'), t[46] = k('R'), t[47] = k('W'), t[49] = k('P'), t[50] = k('D');
        t[51] = KeySequence(1, c('I')), t[52] = q('I'), t[53] = KeySequence{c('O'), c('T')};
        t[58] = q('L'), t[59] = q('F'), t[60] = q('A'), t[61] = KeySequence(1, c('L'));
        t[62] = KeySequence(1, c('P'));
        return t;
    }();
    return table;
}

// Later bytes of a sequence compare without regard to case or the Ctrl key.
std::uint8_t Fold(std::uint8_t b) {
    // A small letter, a capital and its control code end as the same byte: 'k' (0x6B) becomes 'K'
    // (0x4B) and then 0x0B, and 0x0B itself passes unchanged. Thus ^K followed by b, B or ^B finds
    // one entry.
    b = static_cast<std::uint8_t>(platform::UpperAscii(static_cast<char>(b)));
    if (b >= 'A' && b <= 'Z') b = static_cast<std::uint8_t>(b - '@');
    return b;
}

}  // namespace

std::string SaveErrorText(const platform::FileError& error, std::string_view name) {
    const bool whileWriting =
        error.code == platform::DosError::kDiskFull || error.code == platform::DosError::kWriteFault;
    return (whileWriting ? "Error while writing output to " : "Unable to create output file ") +
           std::string(name);
}

// The column of the character at index n of a line's characters (n = size: just behind them).
int ColumnOf(std::string_view chars, std::size_t n) {
    int column = 1;
    // A TAB at column 3 adds 8 - 2 = 6 and leads to column 9; any other character adds 1.
    for (std::size_t i = 0; i < n && i < chars.size(); ++i)
        column += chars[i] == '\t' ? 8 - (column - 1) % 8 : 1;
    // An index behind the characters counts one column for each missing one, as if blanks stood
    // there: "ab" with n = 5 gives 3 + 3 = 6.
    return column + static_cast<int>(n > chars.size() ? n - chars.size() : 0);
}

namespace {

// Prefix means that the keys so far begin an entry and at least one more byte is needed.
enum class Compare { No, Prefix, Full };

Compare CompareSequence(const KeySequence& typed, const KeySequence& entry) {
    if (entry.empty() || typed.size() > entry.size()) return Compare::No;
    for (std::size_t i = 0; i < typed.size(); ++i) {
        auto t = static_cast<std::uint8_t>(typed[i]), e = static_cast<std::uint8_t>(entry[i]);
        // The first byte and a scan code behind a zero byte must match exactly. Folding a scan
        // code would make 0x4B equal to 0x0B, which are different keys.
        bool plain = i == 0 || entry[i - 1] == '\0';
        if (plain ? t != e : Fold(t) != Fold(e)) return Compare::No;
    }
    return typed.size() == entry.size() ? Compare::Full : Compare::Prefix;
}

std::string ControlName(const std::string& keys) {
    std::string shown;
    for (unsigned char c : keys) {
        if (c < 0x20) {
            shown += '^';
            shown += static_cast<char>(c + 0x40);
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

}  // namespace

// A key without an ASCII code becomes a zero byte and its scan code, the form used in PcKeys, so
// that exit keys and commands go through the same comparison.
KeySequence Keys(std::initializer_list<platform::KeyCode> codes) {
    KeySequence keys;
    for (auto code : codes) {
        if (platform::key::Ascii(code) != 0) {
            keys += static_cast<char>(platform::key::Ascii(code));
        } else {
            keys += '\0';
            keys += static_cast<char>(platform::key::Scan(code));
        }
    }
    return keys;
}

EditorCore::EditorCore(platform::TextScreen& screen, platform::Keyboard& keyboard, platform::Clock& clock,
                       EditorHost host, std::vector<KeySequence> exitKeys, std::size_t capacity)
    : screen_(screen),
      keyboard_(keyboard),
      clock_(clock),
      host_(std::move(host)),
      exitKeys_(std::move(exitKeys)),
      text_(capacity + 1),
      cells_(kCells + 1, ' ') {
    // text_ receives the address of lineStart_, not its value, so it can adjust the line start
    // when its bytes move.
    text_.tracked().push_back(&lineStart_);
}

// The width is cut to the columns of the screen, and the height is at least the status row and two
// text rows: top = 1 with bottom = 1 gives bottom_ = 3.
void EditorCore::SetWindow(int left, int top, int right, int bottom) {
    left_ = left, top_ = top, right_ = std::min(right, left + platform::TextScreen::kColumns - 1);
    bottom_ = std::max(bottom, top + 2);
}

bool EditorCore::Load(std::string text) {
    // The longest text accepted is Capacity() - 2 bytes, which leaves the length of the CR LF that
    // Run appends. With a capacity of 100, 98 bytes pass and 99 are refused.
    if (text.size() + 1 > text_.Capacity() - 1) return false;
    if (!text_.Assign(std::move(text))) return false;
    cursorOffset_ = 0;
    return true;
}

std::string EditorCore::Text() const {
    auto bytes = text_.Bytes();
    // During a run the last two bytes are the CR LF that Run appended, not text of the caller.
    // Changes still in the line buffer appear here only after WriteBack.
    if (running_ && bytes.size() >= 2) bytes.resize(bytes.size() - 2);
    return bytes;
}

void EditorCore::Begin() {
    modified_ = false;
    // The error list is taken aside and put back, so that it outlives the reset of the kept
    // positions such as the window top and the block bounds.
    auto errors = text_.errors();
    text_.kept() = {};
    text_.errors() = std::move(errors);
}

// Keys ----------------------------------------------------------------------------------------------

void EditorCore::PollHook() {
    if (!host_.hook) return;
    int flags = keyboard_.LockFlags() & 0x70;
    // lastLockFlags_ starts at -1, which no masked value equals, so the first poll reports a
    // change.
    bool changed = flags != lastLockFlags_;
    lastLockFlags_ = flags;
    host_.hook(changed ? 1 : 0, flags);
}

bool EditorCore::KeyWaiting() {
    return !queue_.empty() || keyboard_.KeyWaitingDuringWork();
}

// Gives one byte at a time, queued keys before the keyboard. With a hook it polls until a key
// arrives from either source; without one it goes straight to the blocking ReadKey.
std::uint8_t EditorCore::NextKey() {
    if (!queue_.empty()) {
        auto c = static_cast<std::uint8_t>(queue_.front());
        queue_.erase(0, 1);
        return c;
    }
    PollHook();
    // The queue first: asking the keyboard waits for the next input, which must not hold up keys that
    // the hook has just pushed.
    while (host_.hook && queue_.empty() && !keyboard_.KeyPressed())
        PollHook();
    // The call ends in the first branch, since the queue is not empty, so the recursion is one
    // level deep.
    if (!queue_.empty()) return NextKey();  // the hook pushed keys
    return static_cast<std::uint8_t>(keyboard_.ReadKey());
}

// The exit keys come first and win over a command with the same keys. A prefix found in one table
// also ends the search, but the next byte starts a new search over all tables, so ^K can begin
// both an exit sequence and a command.
EditorCore::Found EditorCore::Match(const KeySequence& sequence) const {
    auto search = [&](const auto& table, Lookup full) -> Found {
        for (std::size_t i = 0; i < table.size(); ++i) {
            auto result = CompareSequence(sequence, table[i]);
            if (result == Compare::Full) return {full, static_cast<int>(i)};
            if (result == Compare::Prefix) return {Lookup::Prefix, 0};
        }
        return {};
    };
    if (auto found = search(exitKeys_, Lookup::Exit); found.kind != Lookup::None) return found;
    if (auto found = search(PcKeys(), Lookup::Command); found.kind != Lookup::None) return found;
    return search(ControlKeys(), Lookup::Command);
}

EditorCore::Found EditorCore::ReadCommand(std::string& typed) {
    typed.clear();
    auto first = NextKey();
    if (first >= 0x20 && first <= 0x7E) return {Lookup::None, first};
    typed += static_cast<char>(first);
    while (true) {
        auto found = Match(typed);
        if (found.kind == Lookup::Exit || found.kind == Lookup::Command) return found;
        if (found.kind == Lookup::None) {
            // Bytes from 0x80 up that begin no sequence count as text, while 0x7F is found as a
            // command before this point. The number -1 marks keys without a meaning, which Run
            // ignores.
            if (typed.size() == 1 && first >= 0x7F) return {Lookup::None, first};
            return {Lookup::None, -1};
        }
        // An unfinished sequence is shown only when the user pauses, and not for an extended key,
        // whose scan code follows by itself.
        if (!KeyWaiting() && typed[0] != '\0') {
            std::string shown = ControlName(typed);
            screen_.WriteText(left_, top_, shown, colours_.normal);
        }
        typed += static_cast<char>(NextKey());
    }
}

// The line buffer --------------------------------------------------------------------------------------

std::size_t EditorCore::LastLineStart() const {
    // During a run the text ends in the appended CR LF, so the last line is the one that holds the
    // byte at Size() - 2. For "ab", CR LF, "cd", CR LF that is offset 6, in the line starting at
    // 4.
    return text_.LineStart(text_.Size() >= 2 ? text_.Size() - 2 : 0);
}

// Rebuilds the cells from the characters of a line and tells whether they fit. The early false
// leaves cells_ as it was, but the false of the last check comes after the cells were replaced, so
// a caller that must keep the old line saves it first.
bool EditorCore::SetLineChars(const std::string& chars) {
    std::string cells(kCells + 1, ' ');
    int column = 1;
    for (unsigned char c : chars) {
        if (column > kCells - 1) return false;
        cells[static_cast<std::size_t>(column++)] = static_cast<char>(c);
        // A TAB at column 1 takes cell 1 and fillers 2 to 8; the next character goes to cell 9.
        if (c == '\t')
            while ((column - 1) % 8 != 0 && column <= kCells)
                cells[static_cast<std::size_t>(column++)] = static_cast<char>(kFiller);
    }
    cells_ = std::move(cells);
    return LastNonBlank() <= kLastTyped;
}

// A filler differs from a blank, so for a line ending in a TAB this is the last cell the TAB
// covers. An empty line gives 0.
int EditorCore::LastNonBlank() const {
    for (int i = kCells; i >= 1; --i)
        if (cells_[static_cast<std::size_t>(i)] != ' ') return i;
    return 0;
}

// Turns cells back into text: fillers are dropped and a TAB is one byte again. Blanks at the end
// are lost unless toCursor asks for those left of the cursor: "ab" with the cursor in column 6
// gives "ab" and three blanks.
std::string EditorCore::LineChars(bool toCursor) const {
    int last = LastNonBlank();
    if (toCursor) last = std::max(last, col_ - 1);
    std::string chars;
    for (int i = 1; i <= last; ++i)
        if (cells_[static_cast<std::size_t>(i)] != static_cast<char>(kFiller))
            chars += cells_[static_cast<std::size_t>(i)];
    return chars;
}

void EditorCore::LoadLine() {
    if (lineLoaded_) return;
    auto end = text_.LineEnd(lineStart_);
    std::string chars = text_.Bytes().substr(lineStart_, end - lineStart_);
    if (!SetLineChars(chars)) {
        // Keep the first cells and break the line behind them; this split may use the reserve.
        std::size_t keep = 0;
        for (int column = 1; keep < chars.size() && column <= kSplitCells; ++keep) {
            column += chars[keep] == '\t' ? 8 - (column - 1) % 8 : 1;
            // A TAB that would reach past the limit goes to the new line whole. At column 241 it
            // would lead to 249, so the split falls in front of it.
            if (column > kSplitCells + 1) break;
        }
        // lineLoaded_ is still false here, so the redraw inside Message takes this line from the
        // text and not from the unfinished buffer.
        Message("Line too long - CR inserted", true);
        text_.InsertUnchecked(lineStart_ + keep, "\r\n");
        modified_ = true;
        chars.resize(keep);
        (void)SetLineChars(chars);
    }
    lineLoaded_ = true;
    lineChanged_ = false;
}

void EditorCore::WriteBack(bool toCursor) {
    if (!lineLoaded_) return;
    // An unchanged line is left alone, so blanks at its end stay in the text until the line is
    // edited. With toCursor, a cursor behind the last character is reason enough to write, because
    // the blanks up to it are wanted.
    if (!lineChanged_ && !(toCursor && col_ - 1 > LastNonBlank())) return;
    auto end = text_.LineEnd(lineStart_);
    const std::string old = text_.Bytes().substr(lineStart_, end - lineStart_);
    std::string chars = LineChars(toCursor);
    std::size_t prefix = 0;
    // Only the part that differs is replaced. From "abcd" to "abXd" the prefix is 2 and the suffix
    // 1, so one byte is erased and one inserted.
    while (prefix < old.size() && prefix < chars.size() && old[prefix] == chars[prefix])
        ++prefix;
    std::size_t suffix = 0;
    // The suffix may not reach into the prefix, or bytes would be counted twice: from "aa" to
    // "aaa" the prefix is 2, the suffix 0, and one byte is inserted.
    while (suffix < old.size() - prefix && suffix < chars.size() - prefix &&
           old[old.size() - 1 - suffix] == chars[chars.size() - 1 - suffix])
        ++suffix;
    text_.Erase(lineStart_ + prefix, old.size() - prefix - suffix);
    text_.InsertUnchecked(lineStart_ + prefix,
                          std::string_view(chars).substr(prefix, chars.size() - prefix - suffix));
    lineChanged_ = false;
}

// A cursor right of the line's end gives the end of the line. The length is that of the text, so
// Run calls WriteBack before it takes the final position.
std::size_t EditorCore::CursorPosition() const {
    std::size_t n = CharsBefore(col_);
    auto length = text_.LineEnd(lineStart_) - lineStart_;
    return lineStart_ + std::min(n, length);
}

void EditorCore::SkipFiller() {
    while (col_ < kCells - 1 && cells_[static_cast<std::size_t>(col_)] == static_cast<char>(kFiller))
        ++col_;
}

void EditorCore::GoLine(std::size_t lineStart, int column) {
    if (lineStart != lineStart_ || !lineLoaded_) {
        // This must come before lineStart_ changes, since WriteBack replaces the line that starts
        // there.
        WriteBack();
        lineStart_ = std::min(lineStart, LastLineStart());
        lineLoaded_ = false;
        LoadLine();
    }
    col_ = std::clamp(column, 1, kCells - 1);
    SkipFiller();
}

void EditorCore::GoTo(std::size_t position) {
    WriteBack();
    // Keeps the cursor in front of the closing CR LF; the subtraction relies on the two bytes Run
    // has appended.
    position = std::min(position, text_.Size() - 2);
    auto start = text_.LineStart(position);
    lineStart_ = start;
    lineLoaded_ = false;
    LoadLine();
    col_ = std::min(ColumnOf(text_.Bytes().substr(start, position - start), position - start), kCells - 1);
}

// Running ---------------------------------------------------------------------------------------------

int EditorCore::Run(std::string_view keys) {
    // The given keys go in front of those already queued.
    queue_.insert(0, keys);
    exit_.reset();
    // Gives the last line, and even an empty text, a line end of its own; it is erased again when
    // the run stops.
    text_.InsertUnchecked(text_.Size(), "\r\n");
    running_ = true;
    if (!(options_ & option::kResume) || !lineLoaded_) {
        hOffset_ = 0;
        cursorRow_ = 1;
        lineLoaded_ = false;
        GoTo(cursorOffset_);
        text_.kept().windowTop = std::min(text_.kept().windowTop, LastLineStart());
        if (options_ & option::kFirstError) StepError(true);
    }
    Scroll();
    Redraw();
    while (!exit_) {
        SkipFiller();
        LoadLine();
        Scroll();
        DrawRows();
        if (messageShown_) {
            // The hook goes on meanwhile, so that the mouse can give keys too.
            while (!KeyWaiting() && !keyboard_.KeyPressed())
                PollHook();
            messageShown_ = false;
        }
        DrawStatus();
        screen_.SetCursor(CursorColumn(), CursorRow());
        std::string typed;
        auto found = ReadCommand(typed);
        if (found.kind == Lookup::Exit) {
            exit_ = found.number;
        } else if (found.kind == Lookup::Command) {
            auto& kept = text_.kept();
            // When Execute runs, previous is where this command was given and older where the one
            // before it was. Typed characters leave both alone.
            kept.older = kept.previous;
            kept.previous = CursorPosition();
            Execute(found.number);
        } else if (found.number >= 0) {
            (void)InsertChar(static_cast<std::uint8_t>(found.number));
        }
    }
    Redraw();
    // The buffer is written first, then the offset is taken, then the CR LF goes: each step needs
    // the state the next one changes.
    WriteBack();
    cursorOffset_ = std::min(CursorPosition(), text_.Size() - 2);
    text_.Erase(text_.Size() - 2, 2);
    running_ = false;
    lineLoaded_ = false;
    return *exit_;
}

bool EditorCore::InsertText(std::size_t at, std::string_view bytes) {
    if (!text_.Insert(at, bytes)) {
        Message("ERROR: Out of space", true);
        return false;
    }
    modified_ = true;
    if (text_.Free() < kWarnFree) {
        Message("WARNING: " + std::to_string(text_.Free()) + " byte(s) left", false);
    }
    return true;
}

bool EditorCore::InsertChar(std::uint8_t c) {
    LoadLine();
    if (col_ > kLastTyped) {
        clock_.Beep();
        return false;
    }
    // The line grows by one byte when inserted; the text must still fit when it is written back.
    std::size_t grow = (options_ & option::kInsert) || cells_[static_cast<std::size_t>(col_)] == ' ' ? 1 : 0;
    auto oldLength = text_.LineEnd(lineStart_) - lineStart_;
    auto newLength = LineChars(true).size() + grow;
    // The growth is measured against the line in the text, as earlier typing may still be only in
    // the buffer: 10 bytes there and 15 now need 5 free. The first comparison keeps the unsigned
    // difference from wrapping when the line got shorter.
    if (newLength > oldLength && newLength - oldLength > text_.Free()) {
        Message("ERROR: Out of space", true);
        return false;
    }
    std::string chars = LineChars(true);
    std::size_t at = CharsBefore(col_);
    while (chars.size() < at)
        chars += ' ';
    // Overwriting at the end of the line has nothing to replace and appends instead.
    if (options_ & option::kInsert || at >= chars.size())
        chars.insert(at, 1, static_cast<char>(c));
    else
        chars[at] = static_cast<char>(c);
    auto saved = cells_;
    // Rebuilding all cells sets the fillers anew: a letter put before the TAB in "ab", TAB, "X"
    // shortens the TAB by one cell and X stays in column 9.
    if (!SetLineChars(chars)) {
        cells_ = saved;
        clock_.Beep();
        return false;
    }
    modified_ = true;
    lineChanged_ = true;
    // The cursor goes behind the character, past the fillers of a TAB.
    col_ = ColumnOf(chars, at + 1);
    return true;
}

}  // namespace orvex::editor
