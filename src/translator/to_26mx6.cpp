// GAL20V8, PAL20R8, 20R6, 20R4, 20L8 and 85C224 maps into the 26MX6 layout: rows of 44 fuses, eight
// terms a output (pins 22 down to 15), then the eight output-enable rows, preset, reset, four
// configuration bits a macrocell and the input pull-up bit.
#include <array>

#include "translator/converters.h"
#include "translator/rows.h"

namespace orvex::translator {
namespace {

constexpr std::size_t kRow = 44;
constexpr std::size_t kSourceRow = 40;
constexpr std::size_t kOeRow = 64;
constexpr std::size_t kConfiguration = 3256;
constexpr std::size_t kPullUp = 3288;

const RowFill kOePin{true, {41}};          // P41: enabled by the OE pin (pin 13) low
const RowFill kF8{false, {6, 7, 34, 35}};  // false, with pairs 3 and 17 open

// Configuration b1 b2 b3 of a registered and a combinatorial macrocell; b0 is the inverted polarity.
void SetMacrocell(pld::FuseMap& target, std::size_t k, bool inverted, bool registered) {
    target.Set(kConfiguration + 4 * k, inverted);
    target.Set(kConfiguration + 4 * k + 1, registered);
    target.Set(kConfiguration + 4 * k + 2, !registered);
    target.Set(kConfiguration + 4 * k + 3, !registered);
}

struct PalConverter {
    std::string_view part;
    std::string_view columns;
    std::array<bool, 8> registered;
};

// clang-format off
constexpr std::array<PalConverter, 4> kPals{{
    {"20R8", "- 19 2 x3 4 x5 6 x7 8 x9 10 x11 12 x13 14 x15 16 x17 0 18 - 1", {1, 1, 1, 1, 1, 1, 1, 1}},
    {"20R6", "- 19 2 3 4 x5 6 x7 8 x9 10 x11 12 x13 14 x15 16 17 0 18 - 1", {0, 1, 1, 1, 1, 1, 1, 0}},
    {"20R4", "- 19 2 3 4 5 6 x7 8 x9 10 x11 12 x13 14 15 16 17 0 18 - 1", {0, 0, 1, 1, 1, 1, 0, 0}},
    {"20L8", "1 17 2 - 4 5 6 7 8 9 10 11 12 13 14 15 16 - 0 18 19 3", {0, 0, 0, 0, 0, 0, 0, 0}},
}};
// clang-format on

void ConvertPal(const PalConverter& pal, const pld::FuseMap& source, pld::FuseMap& target) {
    const ColumnMap columns = Columns(pal.columns);
    // The combinatorial outputs of the 20L8 start with a false term that keeps pairs 3 and 17 open.
    const RowFill& firstTerm = pal.part == "20L8" ? kF8 : kFalseRow;
    for (std::size_t k = 0; k < 8; ++k) {
        if (pal.registered[k]) {
            for (std::size_t t = 0; t < 8; ++t)
                CopyRow(source, (8 * k + t) * kSourceRow, target, (8 * k + t) * kRow, columns);
            FillRow(target, (kOeRow + k) * kRow, kRow, kOePin);
        } else {
            FillRow(target, 8 * k * kRow, kRow, firstTerm);
            for (std::size_t t = 1; t < 8; ++t)
                CopyRow(source, (8 * k + t) * kSourceRow, target, (8 * k + t) * kRow, columns);
            CopyRow(source, 8 * k * kSourceRow, target, (kOeRow + k) * kRow, columns);
        }
        SetMacrocell(target, k, true, pal.registered[k]);
    }
}

// False when the GAL has no mode (SYN and AC0 both 0).
bool ConvertGal20V8(const pld::FuseMap& source, pld::FuseMap& target) {
    constexpr std::size_t kXor = 2560, kAc1 = 2632, kPtd = 2640, kSyn = 2704, kAc0 = 2705;
    const bool syn = source.Get(kSyn);
    const bool ac0 = source.Get(kAc0);
    if (!syn && !ac0) return false;
    ColumnMap columns = Columns(syn && !ac0 ? "1 17 2 5 4 7 6 9 8 - 10 - 12 11 14 13 16 15 0 18 19 3"
                                : syn       ? "1 17 2 - 4 5 6 7 8 9 10 11 12 13 14 15 16 - 0 18 19 3"
                                            : "- 19 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 0 18 - 1");
    if (!syn) {
        // A registered OLMC feeds back through the pin: active low, so the pair is taken exchanged.
        for (std::size_t j = 0; j < 8; ++j)
            if (!source.Get(kAc1 + j) && !source.Get(kXor + j))
                ExchangeSourcePair(columns, static_cast<int>(3 + 2 * j));
    }
    auto place = [&](std::size_t sourceRow, std::size_t targetRow) {
        if (source.Get(kPtd + sourceRow)) {
            CopyRow(source, sourceRow * kSourceRow, target, targetRow * kRow, columns);
        } else {
            FillRow(target, targetRow * kRow, kRow, kFalseRow);
        }
    };
    for (std::size_t j = 0; j < 8; ++j) {
        const bool ac1 = source.Get(kAc1 + j);
        const bool inverted = !source.Get(kXor + j);
        const bool registered = !syn && !ac1;
        if (syn && !ac0) {
            for (std::size_t t = 0; t < 8; ++t)
                place(8 * j + t, 8 * j + t);
            FillRow(target, (kOeRow + j) * kRow, kRow, ac1 ? kFalseRow : kTrueRow);
        } else if (registered) {
            for (std::size_t t = 0; t < 8; ++t)
                place(8 * j + t, 8 * j + t);
            FillRow(target, (kOeRow + j) * kRow, kRow, kOePin);
        } else {
            FillRow(target, 8 * j * kRow, kRow, kFalseRow);
            for (std::size_t t = 1; t < 8; ++t)
                place(8 * j + t, 8 * j + t);
            place(8 * j, kOeRow + j);
        }
        SetMacrocell(target, j, inverted, registered);
    }
    return true;
}

// The 85C224's rows are 44 fuses, nine an output (OE first), in a column order of their own.
void Convert85C224(const pld::FuseMap& source, pld::FuseMap& target) {
    constexpr std::array<std::size_t, kRow> kColumn{
        1,  0,  25, 24, 5,  4,  41, 40, 7,  6,  39, 38, 9,  8,  37, 36, 11, 10, 35, 34, 13, 12,
        33, 32, 15, 14, 31, 30, 17, 16, 29, 28, 19, 18, 27, 26, 3,  2,  21, 20, 23, 22, 43, 42};
    for (std::size_t q = 0; q < 8; ++q) {
        for (std::size_t r = 0; r < 9; ++r) {
            const std::size_t from = (9 * q + r) * kRow;
            const std::size_t to = (r == 0 ? kOeRow + q : 8 * q + r - 1) * kRow;
            for (std::size_t c = 0; c < kRow; ++c)
                target.Set(to + c, source.Get(from + kColumn[c]));
        }
        if (source.Get(3168 + 2 * q)) {
            SetMacrocell(target, q, source.Get(3170 + 2 * q), true);
        } else {
            SetMacrocell(target, q, false, false);
        }
    }
}

}  // namespace

void Translate26MX6(XltState& state) {
    state.translated = false;
    state.matched = false;
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    bool converted = false;
    if (state.partCode == "20V8") {
        converted = ConvertGal20V8(source, target);
    } else if (state.partCode == "85C224") {
        Convert85C224(source, target);
        converted = true;
    } else {
        for (const PalConverter& pal : kPals) {
            if (pal.part != state.partCode) continue;
            ConvertPal(pal, source, target);
            converted = true;
        }
    }
    if (!converted) return;
    target.Fill(72 * kRow, 2 * kRow, false);
    target.Set(kPullUp, true);
    state.fuses = target;
    state.matched = true;
    state.translated = true;
}

}  // namespace orvex::translator
