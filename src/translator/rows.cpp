// Row copies and fills of the translation engine.
#include "translator/rows.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace orvex::translator {
namespace {

// The words of a list, split at blanks and commas.
std::vector<std::string_view> Words(std::string_view text, std::string_view separators) {
    // The words are views into `text` and last as long as its characters do. A run of separators
    // counts as one, so "P,,0-7" split at "," gives "P" and "0-7" with no empty word between.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t start = text.find_first_not_of(separators, at);
        if (start == std::string_view::npos) break;
        std::size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        words.push_back(text.substr(start, end - start));
        at = end;
    }
    return words;
}

// The whole text must be a decimal number: an empty word or trailing characters, as in "7a", throw
// instead of giving a partial value.
int Number(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        throw std::invalid_argument("bad number in a layout table: " + std::string(text));
    return value;
}

// "Z x9" gives the word and 9; "P" gives the word and 1.
std::pair<std::string_view, int> Repeated(std::string_view item) {
    // The count must be a word of its own that starts with "x". "Z 9", "Zx9 x2 x3" or an empty
    // item throws.
    auto words = Words(item, " ");
    if (words.size() == 2 && words[1].starts_with('x')) return {words[0], Number(words[1].substr(1))};
    if (words.size() != 1) throw std::invalid_argument("bad item in a layout table: " + std::string(item));
    return {words[0], 1};
}

}  // namespace

// The position of a word is its target pair: "- 19 x3" gives pair -1, pair 19 and pair 3
// exchanged, for target pairs 0, 1 and 2.
ColumnMap Columns(std::string_view text) {
    ColumnMap columns;
    for (std::string_view word : Words(text, " ")) {
        PairSource pair;
        if (word != "-") {
            pair.exchanged = word.starts_with('x');
            pair.pair = Number(pair.exchanged ? word.substr(1) : word);
        }
        columns.push_back(pair);
    }
    return columns;
}

// Toggles, so a second call for the same pair undoes the first, and a pair already written with
// "x" goes back to its plain order.
void ExchangeSourcePair(ColumnMap& columns, int pair) {
    for (PairSource& source : columns)
        if (source.pair == pair) source.exchanged = !source.exchanged;
}

// The plan keeps pointers to the fills, not copies, so the fills named by the caller must outlive
// it. "O, 6-9, Z x4" gives nine rows: one fill, source rows 6 to 9, four fills.
std::vector<RowSource> RowPlan(std::string_view text, std::initializer_list<NamedFill> fills) {
    std::vector<RowSource> plan;
    for (std::string_view item : Words(text, ",")) {
        while (item.starts_with(' '))
            item.remove_prefix(1);
        auto [word, count] = Repeated(item);
        const RowFill* fill = nullptr;
        if (word == "Z") fill = &kFalseRow;
        if (word == "O") fill = &kTrueRow;
        // Looked up after Z and O, so a caller's fill of the same name wins.
        for (const NamedFill& named : fills)
            if (named.name == word) fill = named.fill;
        if (fill) {
            plan.insert(plan.end(), static_cast<std::size_t>(count), RowSource{.fill = fill});
            continue;
        }
        // A word that names no fill must be a row or a range; an unknown name ends in Number's
        // exception. The repeat count plays no part here, and a range whose end lies below its
        // start adds no row.
        auto dash = word.find('-');
        int first = Number(word.substr(0, dash));
        int last = dash == std::string_view::npos ? first : Number(word.substr(dash + 1));
        for (int row = first; row <= last; ++row)
            plan.push_back(RowSource{.sourceRow = row});
    }
    return plan;
}

// Starts are fuse numbers, not row numbers. With target pair 4 taking source pair 1 exchanged,
// source fuses 2 and 3 land in target fuses 9 and 8. A pair without a source is still written, as
// 1 1, so old contents don't show through.
void CopyRow(const pld::FuseMap& source, std::size_t sourceStart, pld::FuseMap& target,
             std::size_t targetStart, const ColumnMap& columns) {
    for (std::size_t t = 0; t < columns.size(); ++t) {
        const PairSource& from = columns[t];
        bool first = true;
        bool second = true;
        if (from.pair >= 0) {
            std::size_t fuse = sourceStart + 2 * static_cast<std::size_t>(from.pair);
            first = source.Get(fuse);
            second = source.Get(fuse + 1);
            if (from.exchanged) std::swap(first, second);
        }
        target.Set(targetStart + 2 * t, first);
        target.Set(targetStart + 2 * t + 1, second);
    }
}

// The exceptions count from the row's start and are not held against `width`, so they must be
// smaller than it. A fill of 1 except fuse 3 begins 1110.
void FillRow(pld::FuseMap& target, std::size_t start, std::size_t width, const RowFill& fill) {
    target.Fill(start, width, fill.value);
    for (std::size_t fuse : fill.except)
        target.Set(start + fuse, !fill.value);
}

// A fill takes precedence over the source row; without one, sourceRow must be 0 or more. `width`
// matters to fills alone, as a copy writes two fuses for each entry of `columns`.
void PlaceRow(const pld::FuseMap& source, std::size_t sourceWidth, const RowSource& row, pld::FuseMap& target,
              std::size_t targetStart, std::size_t width, const ColumnMap& columns) {
    if (row.fill) {
        FillRow(target, targetStart, width, *row.fill);
    } else {
        CopyRow(source, static_cast<std::size_t>(row.sourceRow) * sourceWidth, target, targetStart, columns);
    }
}

// An empty range holds no 1 and gives false.
bool AnyOne(const pld::FuseMap& map, std::size_t start, std::size_t count) {
    for (std::size_t f = start; f < start + count; ++f)
        if (map.Get(f)) return true;
    return false;
}

// An empty range gives true, the opposite of AnyOne.
bool AllOnes(const pld::FuseMap& map, std::size_t start, std::size_t count) {
    for (std::size_t f = start; f < start + count; ++f)
        if (!map.Get(f)) return false;
    return true;
}

// The repeat applies to the whole word: "1100, 0000 x8, 1100" gives 4 + 32 + 4 = 40 bits. A
// character other than "1" counts as 0.
std::vector<bool> ConfigurationBits(std::string_view text) {
    std::vector<bool> bits;
    for (std::string_view item : Words(text, ",")) {
        while (item.starts_with(' '))
            item.remove_prefix(1);
        auto [word, count] = Repeated(item);
        for (int i = 0; i < count; ++i)
            for (char c : word)
                bits.push_back(c == '1');
    }
    return bits;
}

}  // namespace orvex::translator
