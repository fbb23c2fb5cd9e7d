// Source maps into the 24NK12 layout: fixed row and column plans for the plain PALs, and rules driven by
// the source's own configuration fuses for the GAL20V8, 20SV8, 22V10 and the polarity PALs.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/ascii.h"
#include "pld/device.h"
#include "translator/converters.h"
#include "translator/rows.h"

namespace orvex::translator {
namespace {

// Fuses come in pairs, so a row holds 22 column pairs. Rows 0 to 91 take 92 * 44 = 4048 fuses,
// which is where the configuration starts.
constexpr std::size_t kRow = 44;              // fuses a 24NK12 row
constexpr std::size_t kOutputs = 10;          // output k is pin 23 - k
constexpr std::size_t kConfiguration = 4048;  // bit b of macrocell k at 4048 + 4k + b
constexpr std::size_t kPresetRow = 91;

// Row 0 comes before the macrocells, and each of them takes nine rows: its OE row, then eight
// terms. Macrocell 9 starts at row 82 and ends at row 90, just below the preset row.
constexpr std::size_t OeRow(std::size_t k) {
    return 1 + 9 * k;
}

const RowFill kOePin{true, {43}};          // P: enabled by the OE pin's line
const RowFill kZb{false, {0, 1, 42, 43}};  // Zb: false, but for the clock and OE pairs
const std::initializer_list<NamedFill> kFills{{"P", &kOePin}, {"Zb", &kZb}};

// Polarity fuses of the source that set bit 0 of consecutive macrocells.
struct Polarity {
    // Fuse firstFuse + i becomes bit 0 of macrocell firstMacrocell + i. In the table below,
    // firstFuse is the fuse just after the last source row: 20ARP8 has 82 rows of 40, so 3280.
    std::size_t firstFuse;
    std::size_t firstMacrocell;
    std::size_t count;
};

// One table entry for a part whose rows always land in the same place. sourceRow is the fuse count
// of a source row, and the row numbers in outputs count in that unit. "0-7, Z" sends source row 0
// to the OE row and rows 1 to 7 to T1 to T7, which leaves T8 to the fill; "P, 0-7" keeps all eight
// rows as terms.
struct FixedConverter {
    std::string_view part;
    std::size_t sourceRow;
    std::string_view columns;
    std::array<std::string_view, kOutputs> outputs;  // nine rows each: OE, then T1 to T8
    std::string_view configuration;
    std::optional<Polarity> polarity;
    // Polarity PALs with registers feed back through the pin, so a registered active-high output's
    // feedback pair is exchanged.
    bool exchangeActiveHighFeedback = false;
};

// One entry for each of the 22 target pairs, naming the source pair that feeds it, with "-" where
// the source has none. Here those are the first and last pairs, the clock and OE pins. Odd pairs
// keep their number, which the feedback exchange below relies on.
constexpr std::string_view k20R = "- 1 0 3 2 5 4 7 6 9 8 11 10 13 12 15 14 17 16 19 18 -";

// clang-format off
const std::array<FixedConverter, 20> kFixed{{
    {"20R8", 40, k20R, {"Z x9", "P, 0-7", "P, 8-15", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "P, 48-55", "P, 56-63", "Z x9"},
     "1100, 0000 x8, 1100", {}},
    {"20R6", 40, k20R, {"Z x9", "0-7, Z", "P, 8-15", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "P, 48-55", "56-63, Z", "Z x9"},
     "0100 x2, 0000 x6, 0100 x2", {}},
    {"20R4", 40, k20R, {"Z x9", "0-7, Z", "8-15, Z", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "48-55, Z", "56-63, Z", "Z x9"},
     "0100 x3, 0000 x4, 0100 x3", {}},
    {"20L8", 40, "1 3 0 - 2 5 4 7 6 9 8 11 10 13 12 15 14 - 16 17 18 19",
     {"Z x9", "0-7, Z", "8-15, Z", "16-23, Z", "24-31, Z", "32-39, Z", "40-47, Z", "48-55, Z", "56-63, Z", "Z x9"},
     "0100 x10", {}},
    {"20L10", 40, "1 - 0 3 2 5 4 7 6 9 8 11 10 13 12 15 14 17 16 - 18 19",
     {"0-3, Z x5", "4-7, Z x5", "8-11, Z x5", "12-15, Z x5", "16-19, Z x5", "20-23, Z x5", "24-27, Z x5", "28-31, Z x5",
      "32-35, Z x5", "36-39, Z x5"},
     "0100 x10", {}},
    {"20L2", 40, "1 3 0 5 2 7 4 9 6 - 8 - 10 11 12 13 14 15 16 17 18 19",
     {"Z x9", "Z x9", "Z x9", "Z x9", "O, 0-7", "O, 8-15", "Z x9", "Z x9", "Z x9", "Z x9"}, "0100 x10", {}},
    {"18L4", 36, "1 3 0 5 2 7 4 - 6 - 8 - 9 - 10 11 12 13 14 15 16 17",
     {"Z x9", "Z x9", "Z x9", "O, 0-5, Z x2", "O, 6-9, Z x4", "O, 10-13, Z x4", "O, 14-19, Z x2", "Z x9", "Z x9", "Z x9"},
     "0100 x10", {}},
    {"16L6", 32, "1 3 0 5 2 - 4 - 6 - 7 - 8 - 9 - 10 11 12 13 14 15",
     {"Z x9", "Z x9", "O, 0-3, Z x4", "O, 4-7, Z x4", "O, 8-9, Z x6", "O, 10-11, Z x6", "O, 12-15, Z x4", "O, 16-19, Z x4",
      "Z x9", "Z x9"},
     "0100 x10", {}},
    {"14L8", 28, "1 3 0 - 2 - 4 - 5 - 6 - 7 - 8 - 9 - 10 11 12 13",
     {"Z x9", "O, 0-3, Z x4", "O, 4-5, Z x6", "O, 6-7, Z x6", "O, 8-9, Z x6", "O, 10-11, Z x6", "O, 12-13, Z x6",
      "O, 14-15, Z x6", "O, 16-19, Z x4", "Z x9"},
     "0100 x10", {}},
    {"12L10", 24, "1 - 0 - 2 - 3 - 4 - 5 - 6 - 7 - 8 - 9 - 10 11",
     {"O, 0-1, Z x6", "O, 2-3, Z x6", "O, 4-5, Z x6", "O, 6-7, Z x6", "O, 8-9, Z x6", "O, 10-11, Z x6", "O, 12-13, Z x6",
      "O, 14-15, Z x6", "O, 16-17, Z x6", "O, 18-19, Z x6"},
     "0100 x10", {}},
    {"20RP4", 40, k20R, {"Z x9", "0-7, Zb", "8-15, Zb", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "48-55, Zb", "56-63, Zb", "Z x9"},
     "0100 x3, 0000 x4, 0100 x3", Polarity{2560, 1, 8}, true},
    {"20RP6", 40, k20R, {"Z x9", "0-7, Zb", "P, 8-15", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "P, 48-55", "56-63, Zb", "Z x9"},
     "0100 x2, 0000 x6, 0100 x2", Polarity{2560, 1, 8}, true},
    {"20RP8", 40, k20R, {"Z x9", "P, 0-7", "P, 8-15", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "P, 48-55", "P, 56-63", "Z x9"},
     "0100, 0000 x8, 0100", Polarity{2560, 1, 8}, true},
    {"20ARP4", 40, k20R, {"0-8", "9-17", "18-26", "P, 27-34", "P, 35-42", "P, 43-50", "P, 51-58", "59-67", "68-76", "77-85"},
     "0100 x3, 0000 x4, 0100 x3", Polarity{3440, 0, 10}},
    {"20ARP6", 40, k20R, {"0-8", "9-17", "P, 18-25", "P, 26-33", "P, 34-41", "P, 42-49", "P, 50-57", "P, 58-65", "66-74", "75-83"},
     "0100 x2, 0000 x6, 0100 x2", Polarity{3360, 0, 10}},
    {"20ARP8", 40, k20R, {"0-8", "P, 9-16", "P, 17-24", "P, 25-32", "P, 33-40", "P, 41-48", "P, 49-56", "P, 57-64", "P, 65-72", "73-81"},
     "0100, 0000 x8, 0100", Polarity{3280, 0, 10}},
    {"20ARP10", 40, k20R, {"P, 0-7", "P, 8-15", "P, 16-23", "P, 24-31", "P, 32-39", "P, 40-47", "P, 48-55", "P, 56-63", "P, 64-71", "P, 72-79"},
     "0000 x10", Polarity{3200, 0, 10}},
    {"22AP10", 44, "1 20 0 3 2 5 4 7 6 9 8 11 10 13 12 15 14 17 16 21 18 19",
     {"0-8", "9-17", "18-26", "27-35", "36-44", "45-53", "54-62", "63-71", "72-80", "81-89"}, "0100 x10", Polarity{3960, 0, 10}},
    {"20G10", 44, "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21",
     {"0-8", "9-17", "18-26", "27-35", "36-44", "45-53", "54-62", "63-71", "72-80", "81-89"}, "0000 x10", {}},
}};
// clang-format on

void SetConfiguration(pld::FuseMap& target, const std::vector<bool>& bits) {
    // Expects 40 bits, four a macrocell in order; a longer vector would write past the
    // configuration.
    for (std::size_t i = 0; i < bits.size(); ++i)
        target.Set(kConfiguration + i, bits[i]);
}

bool MacrocellBit(const pld::FuseMap& map, std::size_t k, std::size_t b) {
    return map.Get(kConfiguration + 4 * k + b);
}

// The steps depend on each other: the configuration bits are settled first, since the feedback
// exchange reads them, and the column map must be final before a row is placed, since all rows
// share it.
void ConvertFixed(XltState& state, const FixedConverter& converter) {
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    std::vector<bool> bits = ConfigurationBits(converter.configuration);
    if (converter.polarity) {
        const Polarity& p = *converter.polarity;
        for (std::size_t i = 0; i < p.count; ++i)
            bits[4 * (p.firstMacrocell + i)] = source.Get(p.firstFuse + i);
    }
    // A 20G10 has three configuration fuses a macrocell from 3960. The first two become bits 0 and
    // 1, and the third is read further down to choose the output enable. Macrocell 2 uses 3966,
    // 3967 and 3968.
    if (converter.part == "20G10") {
        for (std::size_t k = 0; k < kOutputs; ++k) {
            bits[4 * k] = source.Get(3960 + 3 * k);
            bits[4 * k + 1] = source.Get(3961 + 3 * k);
        }
    }
    ColumnMap columns = Columns(converter.columns);
    // The fuses at 2560 are the same ones the Polarity of these entries names. Output i + 1 feeds
    // back on pair 3 + 2i, so i = 0 exchanges pair 3 and i = 7 pair 17.
    if (converter.exchangeActiveHighFeedback) {
        // Macrocell i + 1 is registered when its bit 1 is 0.
        for (std::size_t i = 0; i < 8; ++i)
            if (!bits[4 * (i + 1) + 1] && source.Get(2560 + i))
                ExchangeSourcePair(columns, static_cast<int>(3 + 2 * i));
    }
    // Row 0 and the preset row act on all registers, and these entries bring no terms for them, so
    // both are made false to keep them from firing.
    FillRow(target, 0, kRow, kFalseRow);
    FillRow(target, kPresetRow * kRow, kRow, kFalseRow);
    for (std::size_t k = 0; k < kOutputs; ++k) {
        // plan[0] is the OE row. A 20G10 whose third fuse is set takes its enable from the OE pin,
        // so that fill replaces the source's OE term before the rows are placed.
        auto plan = RowPlan(converter.outputs[k], kFills);
        if (converter.part == "20G10" && source.Get(3962 + 3 * k)) plan[0] = RowSource{.fill = &kOePin};
        for (std::size_t r = 0; r < plan.size(); ++r)
            PlaceRow(source, converter.sourceRow, plan[r], target, (OeRow(k) + r) * kRow, kRow, columns);
    }
    SetConfiguration(target, bits);
    state.fuses = target;
    state.translated = true;
}

// GAL20V8 fuses.
constexpr std::size_t kGalXor = 2560;
// AC1, like XOR, has one fuse an output, and PTD one for each of the 64 rows: 2640 + 64 = 2704,
// where SYN follows. XOR starts at 2560 because 64 rows of 40 fuses come before it.
constexpr std::size_t kGalAc1 = 2632;
constexpr std::size_t kGalPtd = 2640;
constexpr std::size_t kGalSyn = 2704;
constexpr std::size_t kGalAc0 = 2705;
constexpr std::size_t kGalRow = 40;

// SYN and AC0 choose the mode for the whole chip: SYN alone is simple, both together complex, AC0
// alone registered. In registered mode AC1 then decides for each output whether its register is
// used.
void ConvertGal20V8(XltState& state) {
    const pld::FuseMap source = state.fuses;
    const bool syn = source.Get(kGalSyn);
    const bool ac0 = source.Get(kGalAc0);
    if (!syn && !ac0) {
        // No mode: the map cannot be read.
        state.matched = false;
        state.translated = false;
        return;
    }
    pld::FuseMap target(kMapFuses);
    std::vector<bool> bits(4 * kOutputs, false);
    bits[1] = bits[4 * 9 + 1] = true;  // outputs 23 and 14 are unused: 0100
    // In order: simple, complex and registered mode. The strings equal those of the 20L2, 20L8 and
    // 20R parts in the table, since each mode brings the same pins into the array.
    ColumnMap columns = Columns(syn && !ac0 ? "1 3 0 5 2 7 4 9 6 - 8 - 10 11 12 13 14 15 16 17 18 19"
                                : syn       ? "1 3 0 - 2 5 4 7 6 9 8 11 10 13 12 15 14 - 16 17 18 19"
                                            : k20R);
    // Applies to outputs that use their register and are active high. It must run before the first
    // place call, as the lambda below uses this one map for all rows.
    for (std::size_t j = 0; j < 8; ++j)
        if (!syn && !source.Get(kGalAc1 + j) && source.Get(kGalXor + j))
            ExchangeSourcePair(columns, static_cast<int>(3 + 2 * j));

    // Start with all macrocell rows false. Outputs 0 and 9 get no rows later, and an output whose
    // enable is a term fills only seven of its eight terms, so T8 relies on this.
    for (std::size_t k = 0; k < kOutputs; ++k)
        for (std::size_t r = 0; r < 9; ++r)
            FillRow(target, (OeRow(k) + r) * kRow, kRow, kFalseRow);
    FillRow(target, 0, kRow, kFalseRow);
    FillRow(target, kPresetRow * kRow, kRow, kFalseRow);

    auto place = [&](std::size_t sourceRow, std::size_t targetRow) {
        // A term that its PTD fuse switches off arrives false.
        RowSource row = source.Get(kGalPtd + sourceRow) ? RowSource{.sourceRow = static_cast<int>(sourceRow)}
                                                        : RowSource{.fill = &kFalseRow};
        PlaceRow(source, kGalRow, row, target, targetRow * kRow, kRow, columns);
    };
    for (std::size_t j = 0; j < 8; ++j) {
        const std::size_t k = j + 1;
        const bool ac1 = source.Get(kGalAc1 + j);
        const bool xorBit = source.Get(kGalXor + j);
        const bool oeFromTerm = syn ? ac0 : ac1;  // complex mode, or a registered OLMC used as combinatorial
        // Simple mode has no enable term, so all eight source rows are logic. AC1 set makes the
        // pin an input: its driver is held off and its polarity bit stays 0.
        if (syn && !ac0) {
            FillRow(target, OeRow(k) * kRow, kRow, ac1 ? kFalseRow : kTrueRow);
            for (std::size_t t = 0; t < 8; ++t)
                place(8 * j + t, OeRow(k) + 1 + t);
            bits[4 * k] = !ac1 && xorBit;
            bits[4 * k + 1] = true;
        } else if (oeFromTerm) {
            // The first of the eight source rows is the enable and the other seven are logic. For
            // j = 2, row 16 goes to target row 28 and rows 17 to 23 go to 29 to 35; row 36 stays
            // false. If PTD switches the first row off, the output is never enabled.
            place(8 * j, OeRow(k));
            for (std::size_t t = 1; t < 8; ++t)
                place(8 * j + t, OeRow(k) + t);
            bits[4 * k] = xorBit;
            bits[4 * k + 1] = true;
        } else {
            FillRow(target, OeRow(k) * kRow, kRow, kOePin);
            for (std::size_t t = 0; t < 8; ++t)
                place(8 * j + t, OeRow(k) + 1 + t);
            // Bit 1 at 0 keeps the register in use; the two branches above set it to 1 for a
            // combinatorial output.
            bits[4 * k] = xorBit;
            bits[4 * k + 1] = false;
        }
    }
    SetConfiguration(target, bits);
    state.fuses = target;
    state.translated = true;
}

// The source has eight outputs of nine 44-fuse rows, 3168 fuses. After them come eight polarity
// fuses, a pair of fuses for each output from 3176, and one mode fuse for the whole chip at 3192.
void Convert20SV8(XltState& state) {
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    // 4088 is the whole target map: 92 rows of 44 fuses and 40 configuration bits.
    target.Fill(0, 4088, true);
    for (std::size_t row : {std::size_t{0}, kPresetRow})
        FillRow(target, row * kRow, kRow, kFalseRow);
    for (std::size_t r = 0; r < 9; ++r) {
        FillRow(target, (OeRow(0) + r) * kRow, kRow, kFalseRow);
        FillRow(target, (OeRow(9) + r) * kRow, kRow, kFalseRow);
    }
    const bool mode = source.Get(3192);
    const ColumnMap columns = Columns("1 21 0 3 2 5 4 7 6 9 8 11 10 13 12 15 14 17 16 20 18 19");
    std::vector<bool> bits = ConfigurationBits("1100, 0000 x8, 1100");
    for (std::size_t j = 0; j < 8; ++j) {
        const std::size_t k = j + 1;
        for (std::size_t r = 0; r < 9; ++r)
            CopyRow(source, (9 * j + r) * kRow, target, (OeRow(k) + r) * kRow, columns);
        // Must follow the copy, which has just written the source's own OE row here. With the mode
        // fuse set, the OE pin enables the outputs and all eight are registered; otherwise a pair
        // reading 0, 1 turns the output off, and other pairs keep the copied enable term.
        if (mode) {
            FillRow(target, OeRow(k) * kRow, kRow, kOePin);
        } else if (!source.Get(3176 + 2 * j) && source.Get(3177 + 2 * j)) {
            FillRow(target, OeRow(k) * kRow, kRow, kFalseRow);
        }
        bits[4 * k] = source.Get(3168 + j);
        bits[4 * k + 1] = !mode;
    }
    SetConfiguration(target, bits);
    state.fuses = target;
    state.translated = true;
}

// Output groups of the 26MX12 layout, pins 23 down to 14: the OE row's first fuse and the terms after it.
struct Mx12Group {
    // Term t starts at start + 44 * (1 + t), and the next group follows the last term. Group 2 has
    // 12 terms, so 924 + 13 * 44 = 1496 starts group 3; after group 9 comes the preset row at
    // 5764.
    std::size_t start;
    std::size_t terms;
};
constexpr std::array<Mx12Group, kOutputs> kMx12Groups{{
    {44, 8},
    {440, 10},
    {924, 12},
    {1496, 14},
    {2156, 16},
    {2904, 16},
    {3652, 14},
    {4312, 12},
    {4884, 10},
    {5368, 8},
}};

// With both fuses of the first pair at 0, a term needs an input and its complement together and
// can never be true. Only this pair is tested, so a term that is false through another pair still
// counts as used.
bool TermInUse(const pld::FuseMap& map, std::size_t rowStart) {
    return map.Get(rowStart) || map.Get(rowStart + 1);
}

// The 22V10 has more terms on its middle outputs than the 24NK12; the terms in use move up into eight.
void Convert22V10(XltState& state) {
    const pld::FuseMap source = state.fuses;
    // Count before anything is written, so a refused map leaves state.fuses as it was. Outputs 0
    // and 9 are skipped because they have eight terms in both layouts.
    for (std::size_t k = 1; k <= 8; ++k) {
        std::size_t used = 0;
        for (std::size_t t = 0; t < kMx12Groups[k].terms; ++t)
            used += TermInUse(source, kMx12Groups[k].start + kRow * (1 + t)) ? 1 : 0;
        if (used > 8) {
            state.matched = false;
            state.translated = false;
            return;
        }
    }
    pld::FuseMap target(kMapFuses);
    const ColumnMap direct = Columns("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21");
    // Up to row 10 the two layouts agree: row 0, the nine rows of macrocell 0, and the OE row of
    // macrocell 1.
    for (std::size_t row = 0; row <= 10; ++row)
        CopyRow(source, row * kRow, target, row * kRow, direct);
    for (std::size_t k = 1; k <= 8; ++k) {
        std::size_t next = OeRow(k) + 1;
        for (std::size_t t = 0; t < kMx12Groups[k].terms; ++t) {
            std::size_t from = kMx12Groups[k].start + kRow * (1 + t);
            // Used terms keep their order and close the gaps. The count above ensures that next
            // cannot run past the eighth term row.
            if (TermInUse(source, from)) CopyRow(source, from, target, kRow * next++, direct);
        }
        // Unused slots must be false, or they would force the OR of the output. With three terms
        // used on output 1, rows 11 to 13 are copied and rows 14 to 18 filled.
        for (; next <= OeRow(k) + 8; ++next)
            FillRow(target, kRow * next, kRow, kFalseRow);
        // Each pass brings the OE row of the following output; that of output 1 came with the
        // first eleven rows, and the last pass brings that of output 9.
        CopyRow(source, kMx12Groups[k + 1].start, target, OeRow(k + 1) * kRow, direct);
    }
    // Nine rows in one block: the eight terms of macrocell 9, from row 83, and the preset row.
    for (std::size_t f = 0; f < 396; ++f)
        target.Set(3652 + f, source.Get(5412 + f));
    for (std::size_t k = 0; k < kOutputs; ++k) {
        target.Set(kConfiguration + 4 * k, source.Get(5808 + 2 * k));
        target.Set(kConfiguration + 4 * k + 1, source.Get(5809 + 2 * k));
    }
    state.fuses = target;
    state.translated = true;
}

// The 24NK12 groups in the 26MX12 layout: pins 23 and 22 stay where they are.
void Expand24NK12To26MX12(XltState& state) {
    // Set early; the refusal further down takes it back.
    state.translated = true;
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    // 19 rows: row 0 and macrocells 0 and 1, which start at the same fuses in both layouts.
    for (std::size_t f = 0; f < 836; ++f)
        target.Set(f, source.Get(f));
    // Moves the OE row and eight terms as one block of 396 fuses. Macrocell 4 goes from 37 * 44 =
    // 1628 to 2156. The further terms of the wider groups are not written here and keep the value
    // a new map starts with.
    for (std::size_t k = 2; k < kOutputs; ++k)
        for (std::size_t f = 0; f < 396; ++f)
            target.Set(kMx12Groups[k].start + f, source.Get(OeRow(k) * kRow + f));
    // The 26MX12L also has four configuration bits a macrocell, so the preset row and the 40 bits
    // move together: 44 + 40 = 84. The 25 fuses after them are zero power and the 24 signature
    // bits.
    if (state.targetCode == "26MX12L") {
        for (std::size_t f = 0; f < 84; ++f)
            target.Set(5764 + f, source.Get(4004 + f));
        target.Fill(5848, 25, true);
    } else {
        // The plain 26MX12 holds only bits 0 and 1, so a map that uses bit 2 or 3 is refused. The
        // return comes before state.fuses is replaced, so the source map survives.
        for (std::size_t k = 0; k < kOutputs; ++k) {
            if (MacrocellBit(source, k, 2) || MacrocellBit(source, k, 3)) {
                // The 26MX12 has no such bits.
                state.matched = false;
                state.translated = false;
                return;
            }
        }
        for (std::size_t f = 0; f < kRow; ++f)
            target.Set(5764 + f, source.Get(4004 + f));
        for (std::size_t k = 0; k < kOutputs; ++k) {
            target.Set(5808 + 2 * k, MacrocellBit(source, k, 0));
            target.Set(5809 + 2 * k, MacrocellBit(source, k, 1));
        }
    }
    state.fuses = target;
}

// Two configuration fuses a macrocell, 5808 + 2k, spread to the four of the 26MX12L; a 22VP10 has a third
// at 5828 + k, which only a registered macrocell keeps. Zero power off, the signature all ones.
void SpreadConfigurationTo26MX12L(pld::FuseMap& map, bool thirdFuse) {
    // The old and new positions overlap, so all 30 fuses are read before the fill clears them.
    // Macrocell 3 moves from 5814 and 5815 to 5820 and 5821, and its third fuse from 5831 to 5822.
    std::array<bool, 30> saved{};
    for (std::size_t i = 0; i < saved.size(); ++i)
        saved[i] = map.Get(5808 + i);
    map.Fill(5808, 40, false);
    for (std::size_t k = 0; k < kOutputs; ++k) {
        map.Set(5808 + 4 * k, saved[2 * k]);
        map.Set(5809 + 4 * k, saved[2 * k + 1]);
        // Bit 1 set means combinatorial, and then the third fuse is dropped.
        if (thirdFuse) map.Set(5810 + 4 * k, saved[2 * k + 1] ? false : saved[20 + k]);
    }
    map.Fill(5848, 25, true);
}

}  // namespace

// True means that a converter exists for the part, not that it succeeded: a refused GAL20V8 or
// 22V10 also returns true, with translated and matched cleared. Callers must set matched
// beforehand, as the converters only ever clear it.
bool ConvertTo24NK12(XltState& state) {
    for (const FixedConverter& converter : kFixed) {
        if (converter.part == state.partCode) {
            ConvertFixed(state, converter);
            return true;
        }
    }
    if (state.partCode == "20V8") {
        ConvertGal20V8(state);
    } else if (state.partCode == "20SV8") {
        Convert20SV8(state);
    } else if (state.partCode == "22V10") {
        Convert22V10(state);
    } else {
        return false;
    }
    return true;
}

void Translate24NK12Family(XltState& state) {
    state.translated = false;
    state.matched = false;
    const std::string& part = state.partCode;
    const std::string& target = state.targetCode;
    bool inNk12Layout = false;
    // A 22V10 going to a 26MX12L skips the 24NK12 step: its rows already lie in the 26MX12 layout,
    // so the spreading below is enough and no term limit applies.
    if (part != "22V10" || target != "26MX12L") {
        state.matched = true;
        if (ConvertTo24NK12(state)) {
            inNk12Layout = state.translated;
        } else {
            state.matched = false;
        }
    }
    const std::string code = pld::FoldVariant(part).code;  // a B part is in its sibling's layout
    if (code == "24NK12") inNk12Layout = true;
    // The second leg for sources now in the 24NK12 layout, whether just converted or there from
    // the start. A refused conversion left inNk12Layout false and does not get here.
    if (inNk12Layout && (target == "26MX12" || target == "26MX12L")) {
        state.matched = true;
        Expand24NK12To26MX12(state);
    }
    if (target == "26MX12L" && (part == "22V10" || code == "26MX12")) {
        state.matched = true;
        state.translated = true;
        SpreadConfigurationTo26MX12L(state.fuses, false);
    }
    if (target == "26MX12L" && part == "22VP10") {
        state.matched = true;
        state.translated = true;
        SpreadConfigurationTo26MX12L(state.fuses, true);
    }
    // Source and target share a layout, so the fuses stay as they are. This comes last because the
    // conversion attempt above clears matched for a part it does not know, such as a 26MX12.
    if (code == target) {
        state.matched = true;
        state.translated = true;
    }
}

namespace {

// Highest bit first: 'A' is 01000001, so first + 1 and first + 7 are set.
void SignatureByte(pld::FuseMap& map, char c, std::size_t first) {
    const auto byte = static_cast<unsigned char>(c);
    for (std::size_t bit = 0; bit < 8; ++bit)
        map.Set(first + bit, ((byte >> (7 - bit)) & 1) != 0);
}

}  // namespace

// Works on a map already in the 26MX12L layout, where fuse 5848 is zero power and the signature
// runs from 5849 to 5872.
void AskZeroPowerAndSignature(XltState& state, Console& console) {
    if (!state.bPlusVariant) {
        console.Line();
        console.Write("Do you want Zero Power? (Y/N) >");
        char answer = console.Answer();
        console.Write(std::string_view(&answer, 1));
        // The fuse is inverted: 0 turns zero power on, and an answer other than 'Y' writes 1.
        state.fuses.Set(5848, answer != 'Y');
    }
    console.Line();
    console.Write("Do you want to program the signature word? (Y/N) > ");
    char answer = console.Answer();
    console.Write(std::string_view(&answer, 1));
    console.Line();
    if (answer == 'Y') {
        console.Write("Please enter your signature word characters (maximum of 3) > ");
        // Blanks pad a short word. Enter or a missing key ends the input early, but all three
        // bytes are still written, so Enter at once stores three spaces. The characters start at
        // 5849, 5857 and 5865.
        std::array<char, 3> word{' ', ' ', ' '};
        for (char& c : word) {
            auto key = console.ReadKey();
            if (!key || *key == '\r') break;
            c = platform::UpperAscii(*key);
            console.Write(std::string_view(&c, 1));
        }
        console.Line(" ");
        for (std::size_t i = 0; i < word.size(); ++i)
            SignatureByte(state.fuses, word[i], 5849 + 8 * i);
    }
    console.Line(" ");
}

}  // namespace orvex::translator
