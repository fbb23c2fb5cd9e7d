// The text of the editor: bytes with CR LF line ends, a fixed capacity, and the positions that follow
// every insertion and deletion (block, markers, window top, position history, error list).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvex::editor {

// The largest text the editor holds, its closing byte included: a full-size JEDEC text fits.
inline constexpr std::size_t kEditorCapacity = 59'990;

struct EditorError {
    std::size_t position = 0;
    int number = 0;
};

// The positions that move with the text. Values are offsets from the text start.
struct KeptPositions {
    std::size_t blockBegin = 0, blockEnd = 0;
    std::array<std::size_t, 4> markers{};
    std::size_t windowTop = 0;
    std::size_t previous = 0, older = 0;
    std::size_t rangeLow = 0, rangeHigh = 0;
};

// Options of a find, from the option string.
struct SearchOptions {
    bool wholeWords = false, ignoreCase = false, noQuestion = false, global = false, backward = false,
         local = false, soundAlike = false;
    int count = 1;
    static SearchOptions Parse(std::string_view text);
};

class EditorText {
  public:
    explicit EditorText(std::size_t capacity = kEditorCapacity) : capacity_(capacity) {}

    const std::string& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    std::size_t Capacity() const { return capacity_; }
    std::size_t Free() const { return capacity_ > bytes_.size() ? capacity_ - bytes_.size() : 0; }
    // Replaces the whole text; positions go back to the start. False when it does not fit.
    [[nodiscard]] bool Assign(std::string bytes);

    KeptPositions& kept() { return kept_; }
    const KeptPositions& kept() const { return kept_; }
    std::vector<EditorError>& errors() { return errors_; }
    // Extra positions of the caller (such as the cursor) that follow changes too.
    std::vector<std::size_t*>& tracked() { return tracked_; }

    // False, with nothing changed, when the text would pass its capacity.
    [[nodiscard]] bool Insert(std::size_t at, std::string_view bytes);
    // Removes count bytes; positions inside the removed range go to its start.
    void Erase(std::size_t at, std::size_t count);
    // Insert that ignores the capacity: only for the one split that keeps a loaded line short.
    void InsertUnchecked(std::size_t at, std::string_view bytes);

    // The line holding position p: its first byte and the position of its CR LF (or the text end).
    std::size_t LineStart(std::size_t p) const;
    std::size_t LineEnd(std::size_t p) const;
    // The start of the next line, or the text end when there is none.
    std::size_t NextLine(std::size_t p) const;
    std::size_t PreviousLine(std::size_t p) const;  // the start of the line before, or 0
    std::size_t LineNumber(std::size_t p) const;    // from 1

    // A match of pattern from `from` within [rangeLow, rangeHigh): its start and end.
    struct Match {
        std::size_t begin, end;
    };
    std::optional<Match> Find(std::string_view pattern, const SearchOptions& options, std::size_t from,
                              std::size_t rangeLow, std::size_t rangeHigh) const;

  private:
    std::optional<std::size_t> MatchAt(std::string_view pattern, const SearchOptions& options, std::size_t at,
                                       std::size_t rangeLow, std::size_t rangeHigh) const;
    void Shift(std::size_t at, std::size_t count, bool inserted);

    std::string bytes_;
    std::size_t capacity_;
    KeptPositions kept_;
    std::vector<EditorError> errors_;
    std::vector<std::size_t*> tracked_;
};

}  // namespace orvex::editor
