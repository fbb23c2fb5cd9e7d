// FPLA and PAL maps into the logic arrays. The 563 and 561 have 42 rows, each an AND part of input pairs
// and an OR part of 20 sum lines: line 2k enables output k (pin 23 - k, or 19 - k on the 561) and line
// 2k + 1 is its data. The 463 has 32 term rows with 10 data lines, ten output-enable rows (row j enables
// output 9 - j) and no enable sums; translations into it are built in the 563 layout and folded.
#include <algorithm>
#include <array>
#include <string>

#include "translator/converters.h"
#include "translator/rows.h"

namespace orvex::translator {
namespace {

struct ArrayLayout {
    std::size_t andFuses;  // fuses of a row's AND part
    std::size_t row;       // fuses of a row
    std::size_t polarity;  // the first polarity fuse
    std::size_t signature;
};

constexpr ArrayLayout k563{44, 64, 2688, 2698};
constexpr ArrayLayout k561{36, 56, 2352, 2362};
constexpr std::size_t k563Rows = 42;
constexpr std::size_t kTermRows = 32;
constexpr std::size_t kSumLines = 20;

// The 463: 32 rows of 44 AND and 10 OR fuses, ten OE rows of 44, ten polarity fuses.
constexpr std::size_t k463Row = 54;
constexpr std::size_t k463OeRows = 1728;
constexpr std::size_t k463Polarity = 2168;

std::size_t OrFuse(const ArrayLayout& layout, std::size_t row, std::size_t line) {
    return row * layout.row + layout.andFuses + line;
}

// A 563 row that takes a source row through `columns` and drives the sum lines named.
void PlaceTerm(const pld::FuseMap& source, std::size_t sourceStart, pld::FuseMap& target, std::size_t row,
               const ColumnMap& columns, std::initializer_list<std::size_t> lines) {
    CopyRow(source, sourceStart, target, row * k563.row, columns);
    target.Fill(OrFuse(k563, row, 0), kSumLines, true);
    for (std::size_t line : lines)
        target.Set(OrFuse(k563, row, line), false);
}

void FinishWithOnes(pld::FuseMap& target, const ArrayLayout& layout) {
    target.Fill(layout.polarity, 10, true);
    target.Fill(layout.signature, 16, true);
}

// PLS173 (a 463 map) into the 563, PLS153 (a 461 map) into the 561.
void ExpandArray(const pld::FuseMap& source, pld::FuseMap& target, const ArrayLayout& layout) {
    const std::size_t sourceRow = layout.andFuses + 10;
    const std::size_t oeRows = kTermRows * sourceRow;
    const std::size_t polarity = oeRows + 10 * layout.andFuses;
    for (std::size_t r = 0; r < kTermRows; ++r) {
        target.Fill(r * layout.row, layout.row, true);
        for (std::size_t f = 0; f < layout.andFuses; ++f)
            target.Set(r * layout.row + f, source.Get(r * sourceRow + f));
        if (!AnyOne(source, r * sourceRow, layout.andFuses)) continue;  // a term not in use
        for (std::size_t j = 0; j < 10; ++j)
            target.Set(OrFuse(layout, r, 2 * j + 1), source.Get(r * sourceRow + layout.andFuses + j));
    }
    for (std::size_t j = 0; j < 10; ++j) {
        const std::size_t r = kTermRows + j;
        target.Fill(r * layout.row, layout.row, true);
        for (std::size_t f = 0; f < layout.andFuses; ++f)
            target.Set(r * layout.row + f, source.Get(oeRows + j * layout.andFuses + f));
        target.Set(OrFuse(layout, r, 18 - 2 * j), false);
    }
    for (std::size_t k = 0; k < 10; ++k)
        target.Set(layout.polarity + k, source.Get(polarity + k));
    target.Fill(layout.signature, 16, true);
}

const ColumnMap kL10 = Columns("1 0 2 4 6 8 10 12 14 16 18 19 - 17 15 13 11 9 7 5 3 -");
const ColumnMap kL8 = Columns("1 0 2 4 6 8 10 12 14 16 18 19 17 - 15 13 11 9 7 5 - 3");
const ColumnMap kAp = Columns("1 0 2 4 6 8 10 12 14 16 18 19 21 17 15 13 11 9 7 5 3 20");
const ColumnMap kC1 = Columns("1 0 2 4 6 8 10 12 14 16 18 19 17 15 13 11 - - 9 7 5 3");

void Convert20L10(const pld::FuseMap& source, pld::FuseMap& target, bool to463) {
    constexpr std::size_t kSourceRow = 40;
    target.Fill(0, k563Rows * k563.row, true);
    if (!to463) {
        for (std::size_t r = 0; r < 40; ++r) {
            const std::size_t k = r / 4;
            PlaceTerm(source, r * kSourceRow, target, r, kL10, {r % 4 == 0 ? 2 * k : 2 * k + 1});
        }
        FinishWithOnes(target, k563);
        return;
    }
    // The 463 has no enable sums: the data terms fill its 32 rows and the enable terms its OE rows.
    std::size_t row = 0;
    for (std::size_t k = 0; k < 10; ++k)
        for (std::size_t t = 1; t <= 3; ++t)
            PlaceTerm(source, (4 * k + t) * kSourceRow, target, row++, kL10, {2 * k + 1});
    for (std::size_t r : {30, 31})
        PlaceTerm(source, r * kSourceRow, target, row++, kL10, {2 * 7 + 1});
    for (std::size_t j = 0; j < 10; ++j)
        PlaceTerm(source, (36 - 4 * j) * kSourceRow, target, kTermRows + j, kL10, {});
    FinishWithOnes(target, k563);
}

// Sources whose outputs are runs of rows, the first the output's enable term: the rows in use are packed
// into the array, in order. False, with `termOverflow` set, when they do not fit.
struct PackedSource {
    std::size_t outputs;
    std::size_t rowsPerOutput;
    std::size_t sourceRow;
    std::size_t firstOutput;  // the array output that source output 0 drives
    const ColumnMap* columns;
};

bool PackTerms(XltState& state, const pld::FuseMap& source, pld::FuseMap& target, const PackedSource& packed,
               bool to463) {
    auto inUse = [&](std::size_t row) { return AnyOne(source, row * packed.sourceRow, packed.sourceRow); };
    int total = 0, data = 0;
    for (std::size_t k = 0; k < packed.outputs; ++k)
        for (std::size_t t = 0; t < packed.rowsPerOutput; ++t)
            if (inUse(k * packed.rowsPerOutput + t)) {
                ++total;
                data += t > 0 ? 1 : 0;
            }
    const int limit = to463 ? 40 : 42;
    const int excess = std::max({total - limit, to463 ? data - static_cast<int>(kTermRows) : 0, 0});
    state.termOverflow = excess > 0 ? excess : total;
    if (excess > 0) return false;

    target.Fill(0, k563Rows * k563.row, true);
    std::size_t row = 0;
    for (std::size_t k = 0; k < packed.outputs; ++k) {
        const std::size_t first = k * packed.rowsPerOutput;
        const std::size_t output = packed.firstOutput + k;
        if (inUse(first)) {
            if (to463) {
                PlaceTerm(source, first * packed.sourceRow, target, kTermRows + 9 - output, *packed.columns,
                          {});
            } else {
                PlaceTerm(source, first * packed.sourceRow, target, row++, *packed.columns, {2 * output});
            }
        } else if (to463) {
            target.Fill((kTermRows + 9 - output) * k563.row, k563.andFuses, false);
        }
        for (std::size_t t = 1; t < packed.rowsPerOutput; ++t)
            if (inUse(first + t))
                PlaceTerm(source, (first + t) * packed.sourceRow, target, row++, *packed.columns,
                          {2 * output + 1});
    }
    if (to463) {
        // Outputs 0 and 9 of the 463 are not pins of the source: never enabled.
        target.Fill(kTermRows * k563.row, k563.andFuses, false);
        target.Fill((kTermRows + 9) * k563.row, k563.andFuses, false);
    }
    FinishWithOnes(target, k563);
    return true;
}

void Convert20C1(const pld::FuseMap& source, pld::FuseMap& target) {
    constexpr std::size_t kSourceRow = 40;
    target.Fill(0, k463Polarity + 10, true);
    for (std::size_t r = 0; r < 16; ++r) {
        CopyRow(source, r * kSourceRow, target, r * k463Row, kC1);
        target.Set(r * k463Row + 44 + 4, false);
        target.Set(r * k463Row + 44 + 5, false);
    }
    for (std::size_t j : {0, 1, 2, 3, 6, 7, 8, 9})
        target.Fill(k463OeRows + 44 * j, 44, false);
    target.Fill(k463Polarity, 10, false);
    target.Set(2173, true);
}

// ---- F473: 24 rows of 62 fuses, 40 AND fuses and the column pairs of eleven pins ----

struct F473Pin {
    int pin;
    std::size_t column;    // its pair of OR columns in the source
    std::size_t target;    // its pair of OR fuses in a 563 row
    int andPair;           // its AND pair in the source, -1 for none
    std::size_t polarity;  // its polarity fuse in the source
};

constexpr std::size_t kF473Row = 62;
constexpr std::size_t kF473Rows = 24;
constexpr std::size_t kPin13Column = 56;
constexpr std::size_t kPin13AndPair = 11;
constexpr std::size_t kPin13Polarity = 1496;

// In the order in which free pins are offered.
constexpr std::array<F473Pin, 10> kF473Pins{{
    {23, 40, 44, 19, 1488},
    {22, 42, 46, 18, 1489},
    {21, 44, 48, 17, 1490},
    {20, 46, 50, 16, 1491},
    {17, 48, 56, 15, 1492},
    {16, 50, 58, 14, 1493},
    {15, 52, 60, 13, 1494},
    {14, 54, 62, 12, 1495},
    {19, 58, 52, -1, 1497},
    {18, 60, 54, -1, 1498},
}};

std::size_t ColumnOnes(const pld::FuseMap& source, std::size_t column) {
    std::size_t ones = 0;
    for (std::size_t r = 0; r < kF473Rows; ++r)
        ones += (source.Get(r * kF473Row + column) ? 1 : 0) + (source.Get(r * kF473Row + column + 1) ? 1 : 0);
    return ones;
}

// A term that can be true: no AND pair of it is 0 0.
bool CanBeTrue(const pld::FuseMap& source, std::size_t row) {
    for (std::size_t p = 0; p < 20; ++p)
        if (!source.Get(row * kF473Row + 2 * p) && !source.Get(row * kF473Row + 2 * p + 1)) return false;
    return true;
}

bool IsFree(const pld::FuseMap& source, const F473Pin& pin) {
    const std::size_t ones = ColumnOnes(source, pin.column);
    if (ones != 0 && ones != 2 * kF473Rows) return false;
    if (pin.andPair < 0) return true;
    // A pin read as an input in a live term is in use, whatever its outputs say.
    for (std::size_t r = 0; r < kF473Rows; ++r) {
        const std::size_t f = r * kF473Row + 2 * static_cast<std::size_t>(pin.andPair);
        if (CanBeTrue(source, r) && (!source.Get(f) || !source.Get(f + 1))) return false;
    }
    return true;
}

std::string TwoDigits(int pin) {
    return (pin < 10 ? "0" : "") + std::to_string(pin);
}

// The pin that takes over pin 13's outputs; nullptr for none. `compatible` goes false when the user
// declines or no pin is free.
const F473Pin* ChoosePin13Substitute(const pld::FuseMap& source, XltState& state, Console& console,
                                     bool& compatible) {
    compatible = true;
    const std::size_t ones = ColumnOnes(source, kPin13Column);
    if (ones == 2 * kF473Rows) return nullptr;
    if (ones == 0) {
        console.Write("Is pin 13 being used? (Y/N) ");
        char answer = 0;
        while (answer != 'Y' && answer != 'N')
            answer = console.Answer();
        console.Write(std::string_view(&answer, 1));
        if (answer == 'N') return nullptr;
    }
    std::vector<const F473Pin*> free;
    for (const F473Pin& pin : kF473Pins)
        if (IsFree(source, pin)) free.push_back(&pin);
    auto incompatible = [&]() -> const F473Pin* {
        console.Line("Translation is incompatible");
        console.Pause(std::chrono::milliseconds(2000));
        compatible = false;
        return nullptr;
    };
    if (free.empty()) return incompatible();
    for (;;) {
        console.Line();
        std::string list = "Possible free pins ";
        for (const F473Pin* pin : free)
            list += " " + TwoDigits(pin->pin);
        console.Line(list);
        console.Line();
        console.Write("Enter pin number to subsitute for pin 13 on F473 or <CR> for None: ");
        std::string answer = console.ReadLine(20);
        console.Line();
        if (answer.empty()) {
            state.matched = false;
            return incompatible();
        }
        for (const F473Pin* pin : free)
            if (answer == TwoDigits(pin->pin)) return pin;
    }
}

bool ConvertF473(XltState& state, Console& console, pld::FuseMap& target) {
    pld::FuseMap source = state.fuses;
    for (std::size_t r = 0; r < kF473Rows; ++r)
        if (!AnyOne(source, r * kF473Row, kF473Row)) source.Fill(r * kF473Row, kF473Row, true);
    bool compatible = true;
    const F473Pin* substitute = ChoosePin13Substitute(source, state, console, compatible);
    if (!compatible) return false;

    target.Fill(0, k563Rows * k563.row, true);
    for (std::size_t r = 0; r < kF473Rows; ++r) {
        const std::size_t from = r * kF473Row;
        const std::size_t to = r * k563.row;
        auto take = [&](std::size_t first, std::size_t count, std::size_t at) {
            for (std::size_t i = 0; i < count; ++i)
                target.Set(to + at + i, source.Get(from + first + i));
        };
        take(0, 32, 0);
        take(32, 8, 36);
        take(40, 8, 44);
        take(58, 4, 52);
        take(48, 8, 56);
        if (substitute) {
            take(kPin13Column, 2, substitute->target);
            // Pin 13's input use moves with it; pin 13 itself is left unconnected.
            take(2 * kPin13AndPair, 2, 2 * static_cast<std::size_t>(substitute->pin - 2));
            target.Fill(to + 2 * kPin13AndPair, 2, true);
        }
    }
    for (const F473Pin& pin : kF473Pins)
        target.Set(k563.polarity + static_cast<std::size_t>(23 - pin.pin), source.Get(pin.polarity));
    target.Fill(k563.signature, 16, false);
    if (substitute) {
        target.Set(k563.polarity + static_cast<std::size_t>(23 - substitute->pin),
                   source.Get(kPin13Polarity));
        const std::size_t width = state.vectors.Width();
        for (std::size_t n = 1; n <= state.vectors.Count(); ++n) {
            const std::size_t base = (n - 1) * width;
            (void)state.vectors.Store(base + static_cast<std::size_t>(substitute->pin - 1),
                                      state.vectors.At(base + 12));
            (void)state.vectors.Store(base + 12, 'X');
        }
    }
    return true;
}

}  // namespace

void TranslateLogicArray(XltState& state, Console& console) {
    state.translated = false;
    state.matched = false;
    const std::string& target = state.targetCode;
    const std::string& part = state.partCode;
    const pld::FuseMap source = state.fuses;
    pld::FuseMap map(kMapFuses);
    bool ok = true;
    if (target == "563" && part == "PLS173") {
        ExpandArray(source, map, k563);
    } else if (target == "561" && part == "PLS153") {
        ExpandArray(source, map, k561);
    } else if ((target == "563" || target == "463") && part == "20L10") {
        Convert20L10(source, map, target == "463");
    } else if ((target == "563" || target == "463") && part == "20L8") {
        ok = PackTerms(state, source, map, {8, 8, 40, 1, &kL8}, target == "463");
    } else if (target == "563" && part == "22AP10") {
        ok = PackTerms(state, source, map, {10, 9, 44, 0, &kAp}, false);
        if (ok)
            for (std::size_t k = 0; k < 10; ++k)
                map.Set(k563.polarity + k, !source.Get(3960 + k));
    } else if (target == "563" && part == "F473") {
        state.matched = true;
        if (!ConvertF473(state, console, map)) {
            state.translated = false;
            return;
        }
    } else if (target == "463" && part == "20C1") {
        Convert20C1(source, map);
    } else {
        return;
    }
    state.matched = ok;
    state.translated = ok;
    if (ok) state.fuses = map;
}

void ConvertTo463Layout(XltState& state) {
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    for (std::size_t r = 0; r < kTermRows; ++r) {
        for (std::size_t f = 0; f < 44; ++f)
            target.Set(r * k463Row + f, source.Get(r * k563.row + f));
        for (std::size_t k = 0; k < 10; ++k)
            target.Set(r * k463Row + 44 + k, source.Get(OrFuse(k563, r, 2 * k + 1)));
    }
    for (std::size_t j = 0; j < 10; ++j)
        for (std::size_t f = 0; f < 44; ++f)
            target.Set(k463OeRows + 44 * j + f, source.Get((kTermRows + j) * k563.row + f));
    for (std::size_t k = 0; k < 10; ++k)
        target.Set(k463Polarity + k, source.Get(k563.polarity + k));
    state.fuses = target;
}

}  // namespace orvex::translator
