// The editor's text: insertion and deletion with the positions that follow them, lines, and search.
#include "common/editor/editor_text.h"

#include <algorithm>

#include "platform/core/ascii.h"

namespace orvex::editor {
namespace {

// Holds the text as one string of bytes with CR LF line ends and keeps stored positions right
// while it changes. Edits go through InsertUnchecked or Erase, which change bytes_ and then call
// Shift to move the block, markers, window, error and tracked positions. The line functions work
// out line borders from the bytes on each call, as no line table is kept. Find walks the candidate
// positions in a range and asks MatchAt about each one; options such as count and global are not
// read there and are left to the caller.
unsigned char Upper(unsigned char c) {
    return static_cast<unsigned char>(platform::UpperAscii(static_cast<char>(c)));
}

// Defines what a word is made of for whole-word and sound-alike search. An underscore is not part
// of it, so "A" is a whole word in "A_B".
bool IsAlnum(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters that sound alike share a class; vowels and their kin (class 0) are not heard at all.
int SoundClass(unsigned char c) {
    c = Upper(c);
    // All digits share one class, so in a sound-alike search "A1" also finds "A2".
    if (c >= '0' && c <= '9') return 7;
    if (c < 0x20 || c >= 0x80) return 9;
    switch (c) {
        case 'A':
        case 'E':
        case 'H':
        case 'I':
        case 'O':
        case 'U':
        case 'W':
        case 'Y':
            return 0;
        case 'B':
        case 'F':
        case 'P':
        case 'V':
            return 1;
        case 'C':
        case 'G':
        case 'J':
        case 'K':
        case 'Q':
        case 'S':
        case 'X':
        case 'Z':
            return 2;
        case 'D':
        case 'T':
            return 3;
        case 'L':
            return 4;
        case 'M':
        case 'N':
            return 5;
        case 'R':
            return 6;
        default:
            return 8;
    }
}

}  // namespace

SearchOptions SearchOptions::Parse(std::string_view text) {
    SearchOptions options;
    int count = 0;
    for (unsigned char c : text) {
        if (c >= '0' && c <= '9') {
            // Digits add up to one number wherever they stand: "uwn20" sets three options and the
            // count 20, and "g1b2" gives 12. The cap keeps a long row of digits from overflowing
            // the int.
            count = std::min(count * 10 + (c - '0'), 1'000'000);
            continue;
        }
        switch (Upper(c)) {
            case 'W':
                options.wholeWords = true;
                break;
            case 'U':
                options.ignoreCase = true;
                break;
            case 'N':
                options.noQuestion = true;
                break;
            case 'G':
                options.global = true;
                break;
            case 'B':
                options.backward = true;
                break;
            case 'L':
                options.local = true;
                options.global = false;
                break;
            case 'S':
                options.soundAlike = true;
                break;
            default:
                break;
        }
    }
    // Local wins over global in either order; this line covers "LG", where the G comes last.
    if (options.local) options.global = false;
    options.count = std::max(count, 1);
    return options;
}

bool EditorText::Assign(std::string bytes) {
    // A text that is too large is refused before anything changes. A successful load resets the
    // kept positions and the errors, since they belong to the old text.
    if (bytes.size() > capacity_) return false;
    bytes_ = std::move(bytes);
    kept_ = {};
    errors_.clear();
    return true;
}

void EditorText::Shift(std::size_t at, std::size_t count, bool inserted) {
    auto move = [&](std::size_t& p) {
        // A position at the insertion point stays in front of the new bytes: 3 bytes inserted at
        // 10 leave 10 alone and move 11 to 14. After erasing 4 bytes at 10, a position inside the
        // gap such as 12 falls back to 10, and 15 becomes 11.
        if (inserted) {
            if (p > at) p += count;
        } else if (p > at) {
            p = p >= at + count ? p - count : at;
        }
    };
    move(kept_.blockBegin);
    move(kept_.blockEnd);
    for (auto& m : kept_.markers)
        move(m);
    move(kept_.windowTop);
    move(kept_.previous);
    move(kept_.older);
    move(kept_.rangeLow);
    move(kept_.rangeHigh);
    for (auto& e : errors_)
        move(e.position);
    // These are pointers to variables kept elsewhere, which must outlive their entry in tracked_.
    for (auto* p : tracked_)
        move(*p);
}

bool EditorText::Insert(std::size_t at, std::string_view bytes) {
    if (bytes.size() > Free()) return false;
    InsertUnchecked(at, bytes);
    return true;
}

void EditorText::InsertUnchecked(std::size_t at, std::string_view bytes) {
    // string::insert throws for a position past the end, and Shift must work with the same clamped
    // position. Capacity is not checked here; Insert does that first and then inserts all or
    // nothing.
    at = std::min(at, bytes_.size());
    bytes_.insert(at, bytes);
    Shift(at, bytes.size(), true);
}

void EditorText::Erase(std::size_t at, std::size_t count) {
    if (at >= bytes_.size()) return;
    // Clamping by subtraction lets a caller pass a huge count to erase to the end without
    // overflow.
    count = std::min(count, bytes_.size() - at);
    bytes_.erase(at, count);
    Shift(at, count, false);
}

std::size_t EditorText::LineStart(std::size_t p) const {
    p = std::min(p, bytes_.size());
    // Only CR LF ends a line; a lone LF is ordinary text. A position between CR and LF still
    // belongs to the line they end.
    while (p > 0 && !(bytes_[p - 1] == '\n' && p >= 2 && bytes_[p - 2] == '\r'))
        --p;
    return p;
}

std::size_t EditorText::LineEnd(std::size_t p) const {
    // Searches from the line's start, not from p, because a p on the LF would miss its own line
    // end and find the next one.
    auto end = bytes_.find("\r\n", LineStart(p));
    return end == std::string::npos ? bytes_.size() : end;
}

std::size_t EditorText::NextLine(std::size_t p) const {
    auto end = LineEnd(p);
    // On the last line this is the end of the text, not the start of another line.
    return end + 2 <= bytes_.size() ? end + 2 : bytes_.size();
}

std::size_t EditorText::PreviousLine(std::size_t p) const {
    auto start = LineStart(p);
    // start - 2 is the CR that ends the line before. On the first line the result is 0.
    return start >= 2 ? LineStart(start - 2) : 0;
}

std::size_t EditorText::LineNumber(std::size_t p) const {
    p = std::min(p, bytes_.size());
    std::size_t lines = 1;
    for (std::size_t i = 1; i < LineStart(p); ++i)
        if (bytes_[i] == '\n' && bytes_[i - 1] == '\r') ++lines;
    return lines;
}

std::optional<std::size_t> EditorText::MatchAt(std::string_view pattern, const SearchOptions& options,
                                               std::size_t at, std::size_t rangeLow,
                                               std::size_t rangeHigh) const {
    auto text = [&](std::size_t i) { return static_cast<unsigned char>(bytes_[i]); };
    auto pat = [&](std::size_t i) { return static_cast<unsigned char>(pattern[i]); };
    std::size_t end;
    // An empty pattern matches with no length, before any whole-word test. Otherwise the result is
    // the position just past the match, and rangeHigh must not exceed the text size, which Find
    // sees to.
    if (pattern.empty()) return at;
    if (options.soundAlike) {
        // The first letter must be the same apart from case; only the rest goes by sound. "SMITH"
        // finds "Schmidt": c and h are skipped, m fits M, i is skipped, d fits T, and the final t
        // repeats d's class.
        if (at >= rangeHigh || Upper(text(at)) != Upper(pat(0))) return std::nullopt;
        int last = SoundClass(pat(0));
        std::size_t ti = at + 1;
        for (std::size_t pi = 1; pi < pattern.size(); ++pi) {
            int pc = SoundClass(pat(pi));
            if (pc == 0 || pc == last) continue;
            // IsAlnum limits the skipping to letters and digits, so two blanks in the text do not
            // pass for one in the pattern.
            while (ti < rangeHigh && (SoundClass(text(ti)) == 0 || SoundClass(text(ti)) == last) &&
                   IsAlnum(text(ti)))
                ++ti;
            if (ti >= rangeHigh || SoundClass(text(ti)) != pc) return std::nullopt;
            last = pc;
            ++ti;
        }
        // Silent letters that end the word belong to the match.
        while (ti < rangeHigh && IsAlnum(text(ti)) &&
               (SoundClass(text(ti)) == 0 || SoundClass(text(ti)) == last))
            ++ti;
        end = ti;
    } else {
        if (at + pattern.size() > rangeHigh) return std::nullopt;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            auto a = text(at + i), b = pat(i);
            if (options.ignoreCase ? Upper(a) != Upper(b) : a != b) return std::nullopt;
        }
        end = at + pattern.size();
    }
    if (options.wholeWords || options.soundAlike) {
        // Sound-alike search implies whole words. The range's borders count as word borders, as
        // bytes outside it are not looked at.
        if (at > rangeLow && IsAlnum(text(at - 1))) return std::nullopt;
        if (end < rangeHigh && IsAlnum(text(end))) return std::nullopt;
    }
    return end;
}

std::optional<EditorText::Match> EditorText::Find(std::string_view pattern, const SearchOptions& options,
                                                  std::size_t from, std::size_t rangeLow,
                                                  std::size_t rangeHigh) const {
    rangeHigh = std::min(rangeHigh, bytes_.size());
    if (options.backward) {
        // Tries starts strictly before from, so a search repeated from the last match moves on;
        // the match itself may reach past from. Stepping down inside the loop keeps the unsigned
        // position from wrapping below 0.
        for (std::size_t at = std::min(from, rangeHigh); at > rangeLow;) {
            --at;
            if (auto end = MatchAt(pattern, options, at, rangeLow, rangeHigh)) return Match{at, *end};
        }
        return std::nullopt;
    }
    // A forward search also tries from itself. The extra condition lets an empty pattern match at
    // the very end, even in an empty text.
    for (std::size_t at = std::max(from, rangeLow); at < rangeHigh || (pattern.empty() && at == rangeHigh);
         ++at)
        if (auto end = MatchAt(pattern, options, at, rangeLow, rangeHigh)) return Match{at, *end};
    return std::nullopt;
}

}  // namespace orvex::editor
