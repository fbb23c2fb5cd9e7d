// 20-pin sources into the 14MX6: 74 rows of 36 fuses (eight terms a output, pins 19 down to 12, then the
// eight output-enable rows, preset and clear) and four configuration bits a macrocell. Pair 0 is pin 1,
// pair 1 pin 11, pairs 2, 4, ..., 16 pins 2 to 9, and pair 3 + 2k the feedback of output k.
#include <algorithm>
#include <array>
#include <cstdio>

#include "translator/converters.h"
#include "translator/rows.h"

namespace orvex::translator {
namespace {

// Rebuilds the fuse map of a 20-pin source part as a 14MX6 map. Translate14MX6 picks the converter
// by part code and hands it a copy of the state's map and a separate target, which replaces the
// state's map when the conversion succeeds. A converter sends source rows through a column map
// that puts each input line at its target pair, places or fills the output-enable rows, and writes
// four configuration bits per output. Feedback polarity is part of the work: where source and
// target feed back opposite senses, the two fuses of that output's pair are exchanged, in the
// column map or in the finished rows.
constexpr std::size_t kRow = 36;
constexpr std::size_t kRows = 74;
constexpr std::size_t kOeRow = 64;
// The configuration follows directly on the rows, as 74 * 36 = 2664. Output 3 has its four bits at
// 2676 to 2679.
constexpr std::size_t kConfiguration = 2664;

// Fuse 3 is the complemented half of pair 1, the one line this row leaves connected.
const RowFill kEnabledByPin11{true, {3}};  // 1110 and 32 ones: enabled while pin 11 is low

struct Macrocell {
    bool b0 = false, b1 = false, b2 = false, b3 = false;
};

constexpr Macrocell kCombinatorial{false, false, true, true};
constexpr Macrocell kRegistered{false, true, false, false};

// Works on a copy, so the two constant cells stay as they are; b0 is the inversion bit and the
// other three choose register or combinatorial.
Macrocell WithInversion(Macrocell cell, bool inverted) {
    cell.b0 = inverted;
    return cell;
}

void SetMacrocell(pld::FuseMap& map, std::size_t k, const Macrocell& cell) {
    map.Set(kConfiguration + 4 * k, cell.b0);
    map.Set(kConfiguration + 4 * k + 1, cell.b1);
    map.Set(kConfiguration + 4 * k + 2, cell.b2);
    map.Set(kConfiguration + 4 * k + 3, cell.b3);
}

// Looks at pairs 0 and 1 alone. With all four fuses at 0 both lines of a pair are connected, which
// makes the row false whatever the rest holds.
bool RowInUse(const pld::FuseMap& map, std::size_t start) {
    return AnyOne(map, start, 4);
}

// The first fuse is saved before it is overwritten. Two calls for one pair cancel out.
void ExchangePair(pld::FuseMap& map, std::size_t rowStart, std::size_t pair) {
    const std::size_t f = rowStart + 2 * pair;
    const bool first = map.Get(f);
    map.Set(f, map.Get(f + 1));
    map.Set(f + 1, first);
}

// The sources whose groups are nine rows of 36: the output-enable row first, then the eight terms.
void CopyOeFirstGroups(const pld::FuseMap& source, pld::FuseMap& target, const ColumnMap& columns) {
    // Nine source rows become eight term rows and one row in the enable block. For k = 2, source
    // row 18 goes to row 66 and source rows 19 to 26 go to rows 16 to 23.
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t j = 0; j < 8; ++j)
            CopyRow(source, (9 * k + 1 + j) * kRow, target, (8 * k + j) * kRow, columns);
        CopyRow(source, 9 * k * kRow, target, (kOeRow + k) * kRow, columns);
    }
}

const ColumnMap kSame = Columns("0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17");
// For sources that keep pins 1 and 11 in their last two pairs: target pairs 0 and 1 take 16 and
// 17, and target pair t from 2 on takes t - 2.
const ColumnMap kInputsFirst = Columns("16 17 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");

// Two fuses per output follow the rows: polarity at 2664 + 2k and the register choice at 2665 +
// 2k, where 0 means registered. For output 3 these are 2670 and 2671. A polarity fuse of 0 sets
// the inversion bit.
void Convert18V8(const pld::FuseMap& source, pld::FuseMap& target) {
    CopyOeFirstGroups(source, target, kSame);
    // The last two rows change places: source row 73 becomes the preset row 72 and source row 72
    // the clear row 73.
    CopyRow(source, 73 * kRow, target, 72 * kRow, kSame);
    CopyRow(source, 72 * kRow, target, 73 * kRow, kSame);
    for (std::size_t k = 0; k < 8; ++k) {
        const bool registered = !source.Get(2665 + 2 * k);
        SetMacrocell(target, k,
                     WithInversion(registered ? kRegistered : kCombinatorial, !source.Get(2664 + 2 * k)));
        // The exchange has to reach all 74 rows, since a term, an enable, preset or clear may use
        // this output's feedback. It runs on rows already copied, and as each output has its own
        // pair, no pair is exchanged twice.
        if (!registered) continue;
        // A registered output feeds back from its register, the inverse of the pin.
        for (std::size_t row = 0; row < kRows; ++row)
            if (RowInUse(target, row * kRow)) ExchangePair(target, row * kRow, 3 + 2 * k);
    }
}

// The choices lie in three blocks of eight: 2664 + k is 0 for a registered output, 2672 + k is 0
// for an inverted one, and 2680 + k is 1 when pin 11 enables the output in place of its own enable
// row.
void Convert18U8(const pld::FuseMap& source, pld::FuseMap& target) {
    // The exchanges must be in the column map before the first copy, because the rows are not
    // touched up afterwards as they are for the 18V8.
    ColumnMap columns = kInputsFirst;
    for (std::size_t k = 0; k < 8; ++k)
        if (!source.Get(2664 + k)) columns[2 * k + 3].exchanged = true;
    CopyOeFirstGroups(source, target, columns);
    CopyRow(source, 73 * kRow, target, 72 * kRow, columns);
    CopyRow(source, 72 * kRow, target, 73 * kRow, columns);
    for (std::size_t k = 0; k < 8; ++k) {
        // Comes after the group copy, which has already written this row from the source.
        if (source.Get(2680 + k)) FillRow(target, (kOeRow + k) * kRow, kRow, kEnabledByPin11);
        const bool combinatorial = source.Get(2664 + k);
        SetMacrocell(target, k,
                     WithInversion(combinatorial ? kCombinatorial : kRegistered, !source.Get(2672 + k)));
    }
}

// The source has 72 rows, 8 groups of 9, so its configuration starts at 72 * 36 = 2592. Fuse 2616
// puts all eight outputs in registered form together; there is no choice per output.
void Convert16SV8(const pld::FuseMap& source, pld::FuseMap& target) {
    target.Fill(0, 2696, true);
    const bool registered = source.Get(2616);
    ColumnMap columns = kInputsFirst;
    // Registered outputs feed back from the register: their pairs are taken exchanged.
    if (registered)
        for (std::size_t k = 0; k < 8; ++k)
            columns[3 + 2 * k].exchanged = true;
    CopyOeFirstGroups(source, target, columns);
    for (std::size_t k = 0; k < 8; ++k) {
        // In registered form pin 11 replaces the copied enable rows. Otherwise the fuse pair at
        // 2600 + 2k decides: 0 1 turns the output off for good, and other values keep the copied
        // row.
        if (registered) {
            FillRow(target, (kOeRow + k) * kRow, kRow, kEnabledByPin11);
        } else if (!source.Get(2600 + 2 * k) && source.Get(2601 + 2 * k)) {
            FillRow(target, (kOeRow + k) * kRow, kRow, kFalseRow);
        }
        SetMacrocell(target, k, {!source.Get(2592 + k), registered, !registered, !registered});
    }
    // The source has no preset or clear rows, so both are written as terms that are never true.
    // Otherwise a register could be set or cleared by them.
    target.Fill(72 * kRow, 2 * kRow, false);
}

// False when the GAL has no mode.
bool ConvertGal16V8(const pld::FuseMap& source, pld::FuseMap& target) {
    // Source rows hold 32 fuses, not 36, and the enable has no row of its own. SYN and AC0 choose
    // the mode for the whole part: 1 0 is simple, 1 1 complex and 0 1 registered. With 0 0 the
    // function returns before it writes to the target.
    constexpr std::size_t kSourceRow = 32, kXor = 2048, kAc1 = 2120, kPtd = 2128, kSyn = 2192, kAc0 = 2193;
    const bool syn = source.Get(kSyn);
    const bool ac0 = source.Get(kAc0);
    if (!syn && !ac0) return false;
    const bool simple = syn && !ac0;
    const bool complex = syn && ac0;
    target.Fill(0, 2194, true);
    // A "-" marks a line the mode does not offer: outputs 3 and 4 have no feedback in simple mode,
    // outputs 0 and 7 none in complex mode, and pins 1 and 11 do not reach the array in registered
    // mode. Those pairs become 1 1.
    ColumnMap columns = Columns(simple    ? "1 15 0 3 2 5 4 7 6 - 8 - 10 9 12 11 14 13"
                                : complex ? "1 15 0 - 2 3 4 5 6 7 8 9 10 11 12 13 14 -"
                                          : "- - 0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15");
    // In registered mode, an output with AC1 = 0 and XOR = 0 has its feedback exchanged. With XOR
    // = 1 the pair is taken as it stands, and so is that of a combinatorial output (AC1 = 1).
    if (!syn)
        for (std::size_t k = 0; k < 8; ++k)
            if (!source.Get(kAc1 + k) && !source.Get(kXor + k)) columns[2 * k + 3].exchanged = true;

    for (std::size_t k = 0; k < 8; ++k) {
        const bool ac1 = source.Get(kAc1 + k);
        const bool inverted = !source.Get(kXor + k);
        const std::size_t oe = (kOeRow + k) * kRow;
        // Complex outputs, and registered ones used as combinatorial, take their first term as enable.
        const bool firstTermEnables = complex || (!syn && ac1);
        // When the first term serves as enable, its place among the terms gets a false row,
        // leaving seven terms. The source row itself is copied to the enable row further down.
        for (std::size_t l = 0; l < 8; ++l) {
            const std::size_t row = (8 * k + l) * kRow;
            if (l == 0 && firstTermEnables) {
                FillRow(target, row, kRow, kFalseRow);
            } else {
                CopyRow(source, (8 * k + l) * kSourceRow, target, row, columns);
            }
        }
        // In simple mode AC1 = 1 makes the pin an input, so its driver stays off; otherwise the
        // output drives all the time.
        if (simple) {
            FillRow(target, oe, kRow, ac1 ? kFalseRow : kTrueRow);
        } else if (firstTermEnables) {
            CopyRow(source, 8 * k * kSourceRow, target, oe, columns);
        } else {
            FillRow(target, oe, kRow, kEnabledByPin11);
        }
        // Terms that their PTD fuse switches off.
        for (std::size_t l = 0; l < 8; ++l) {
            // A PTD fuse of 1 keeps the term. This loop must follow the copies, as it overwrites
            // what they wrote.
            if (source.Get(kPtd + 8 * k + l)) continue;
            const std::size_t row = (8 * k + l) * kRow;
            if (syn) {
                FillRow(target, row, kRow, kFalseRow);
                // A first term that serves as enable and is switched off must leave the output
                // disabled, so its enable row turns false too.
                if (complex && l == 0) FillRow(target, oe, kRow, kFalseRow);
            } else {
                // Fuses 0-3 keep their 1s from the column map here; the zeros from pair 2 on
                // already make the row false. The enable row follows when AC1 = 1, while a
                // registered output keeps its pin 11 enable.
                target.Fill(row + 4, kRow - 4, false);
                if (l == 0 && ac1) target.Fill(oe + 4, kRow - 4, false);
            }
        }
        // An output used as an input in simple mode gets b0 = 1 whatever its XOR fuse says.
        if (simple) {
            SetMacrocell(target, k, {ac1 ? true : inverted, false, true, true});
        } else if (complex) {
            SetMacrocell(target, k, {inverted, false, true, true});
        } else {
            SetMacrocell(target, k, WithInversion(ac1 ? kCombinatorial : kRegistered, inverted));
        }
    }
    target.Fill(72 * kRow, 2 * kRow, false);
    return true;
}

// There are no registers in this part, so the outputs differ by polarity alone, at 2592 + k, right
// after the 72 rows. Pins 1 and 11 come from source pairs 1 and 15, and the feedback of outputs 0
// and 7 from pairs 16 and 17.
void Convert18P8(const pld::FuseMap& source, pld::FuseMap& target) {
    CopyOeFirstGroups(source, target, Columns("1 15 0 16 2 3 4 5 6 7 8 9 10 11 12 13 14 17"));
    for (std::size_t k = 0; k < 8; ++k)
        SetMacrocell(target, k, WithInversion(kCombinatorial, !source.Get(2592 + k)));
}

void ConvertEpld(std::string_view part, const pld::FuseMap& source, pld::FuseMap& target) {
    // Two of the accepted codes keep seven configuration bits per output from 2664 on; the others
    // keep four from 2880 on and order their input pairs differently.
    const bool sevenBits = part == "310" || part == "5C031";
    ColumnMap columns = Columns(sevenBits ? "x0 x1 x2 x3 x4 x5 x6 x7 x8 x9 x10 x11 x12 x13 x14 x15 x16 x17"
                                          : "x0 x9 x1 17 x2 16 x3 15 x4 14 x5 13 x6 12 x7 11 x8 10");
    // Sets the exchange flag of the eight feedback pairs anew. Configuration 0 0 1 1, which
    // becomes an inverted registered cell below, keeps its pair as it stands; other settings take
    // it exchanged.
    if (!sevenBits) {
        for (std::size_t k = 0; k < 8; ++k) {
            const std::size_t s = 2880 + 4 * k;
            const bool asItStands =
                !source.Get(s) && !source.Get(s + 1) && source.Get(s + 2) && source.Get(s + 3);
            columns[3 + 2 * k].exchanged = !asItStands;
        }
    }
    // Unlike the PLDs above, these groups hold their eight terms first and the enable row last.
    // For k = 1, source rows 9 to 16 become rows 8 to 15 and source row 17 becomes row 65.
    for (std::size_t k = 0; k < 8; ++k) {
        for (std::size_t j = 0; j < 8; ++j)
            CopyRow(source, (9 * k + j) * kRow, target, (8 * k + j) * kRow, columns);
        CopyRow(source, (9 * k + 8) * kRow, target, (kOeRow + k) * kRow, columns);
    }
    for (std::size_t k = 0; k < 8; ++k) {
        Macrocell cell;
        if (sevenBits) {
            // A 0 is the active value. With bit 6 alone at 0 the cell is 0 0 1 1, plain
            // combinatorial; with bit 3 alone at 0 it is 0 1 0 0, registered; with bit 2 alone at
            // 0 it is 1 1 0 0, registered and inverted.
            auto s = [&](std::size_t i) { return source.Get(2664 + 7 * k + i); };
            cell.b0 = !s(0) || !s(2);
            cell.b1 = !s(2) || !s(3);
            cell.b2 = !s(4) || !s(6);
            cell.b3 = !s(6);
        } else {
            // Bits 0 and 1 together give the inversion, and bits 2 and 3 the kind of cell. 0 0 1 1
            // becomes 1 1 0 0, registered and inverted; 1 1 0 0 becomes 0 0 1 1, plain
            // combinatorial.
            auto s = [&](std::size_t i) { return source.Get(2880 + 4 * k + i); };
            cell.b0 = !s(0) && !s(1);
            cell.b1 = s(2) && s(3);
            cell.b2 = cell.b3 = !s(2) && !s(3);
        }
        SetMacrocell(target, k, cell);
    }
    // These two rows keep their order, unlike those of the 18V8 and 18U8.
    if (sevenBits) {
        CopyRow(source, 72 * kRow, target, 72 * kRow, columns);
        CopyRow(source, 73 * kRow, target, 73 * kRow, columns);
    }
}

// ---- The PAL16 family and the smaller PALs ----

struct Pal16Part {
    std::string_view part;
    std::size_t sourceRow;   // fuses a source row
    std::string_view rows;   // source rows to PAL16-form rows, as "from-to:at"; empty: the rows as they stand
    std::string_view pairs;  // the source pairs that 14MX6 pairs 2 to 17 take
    std::string_view missing;  // outputs the part lacks: never enabled
    // 0x7E has bits 1 to 6 set: the six inner outputs are registered and outputs 0 and 7 are not.
    std::uint8_t registered;   // outputs with a register, bit k for output k
    // An output in neither this mask nor `missing` is enabled all the time, unless it is
    // registered and pin 11 enables it.
    std::uint8_t enableTerm;   // outputs whose first term is their output enable
    bool hasPolarity;          // polarity fuses at 2048 + k
    bool activeHigh;           // an H part: b0 always 0
    // It is 0 for the parts with a register, where pins 1 and 11 serve as clock and output enable
    // and never enter the array.
    int pinPairs;  // the 14MX6 pairs that hold pins 1 and 11 in a used row: 3 (and 17), 9 (and 11), or 0
};

constexpr std::string_view kPal16Pairs = "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15";

// clang-format off
constexpr std::array<Pal16Part, 19> kPal16{{
    {"16L8", 32, "", kPal16Pairs, "", 0x00, 0xFF, false, false, 3},
    {"16R8", 32, "", kPal16Pairs, "", 0xFF, 0x00, false, false, 0},
    {"16R6", 32, "", kPal16Pairs, "", 0x7E, 0x81, false, false, 0},
    {"16R4", 32, "", kPal16Pairs, "", 0x3C, 0xC3, false, false, 0},
    {"16P8", 32, "", kPal16Pairs, "", 0x00, 0xFF, true, false, 3},
    {"16RP8", 32, "", kPal16Pairs, "", 0xFF, 0x00, true, false, 0},
    {"16RP6", 32, "", kPal16Pairs, "", 0x7E, 0x81, true, false, 0},
    {"16RP4", 32, "", kPal16Pairs, "", 0x3C, 0xC3, true, false, 0},
    {"16H8", 32, "", kPal16Pairs, "", 0x00, 0xFF, false, true, 3},
    {"16HD8", 32, "", kPal16Pairs, "", 0x00, 0x00, false, true, 3},
    {"16LD8", 32, "", kPal16Pairs, "", 0x00, 0x00, false, false, 3},
    {"10L8", 20, "0-1:0 2-3:8 4-5:16 6-7:24 8-9:32 10-11:40 12-13:48 14-15:56",
     "0 1 2 - 3 - 4 - 5 - 6 - 7 - 8 9", "", 0, 0, false, false, 3},
    {"10H8", 20, "0-1:0 2-3:8 4-5:16 6-7:24 8-9:32 10-11:40 12-13:48 14-15:56",
     "0 1 2 - 3 - 4 - 5 - 6 - 7 - 8 9", "", 0, 0, false, true, 3},
    {"12L6", 24, "0-3:8 4-5:16 6-7:24 8-9:32 10-11:40 12-15:48", "0 3 2 - 4 - 5 1 6 11 7 - 8 - 10 9", "0 7", 0, 0, false, false, 9},
    {"12H6", 24, "0-3:8 4-5:16 6-7:24 8-9:32 10-11:40 12-15:48", "0 3 2 - 4 - 5 1 6 11 7 - 8 - 10 9", "0 7", 0, 0, false, true, 9},
    {"14L4", 28, "0-3:16 4-7:24 8-11:32 12-15:40", "0 3 2 5 4 - 6 1 7 13 8 - 10 9 12 11", "0 1 6 7", 0, 0, false, false, 9},
    {"14H4", 28, "0-3:16 4-7:24 8-11:32 12-15:40", "0 3 2 5 4 - 6 1 7 13 8 - 10 9 12 11", "0 1 6 7", 0, 0, false, true, 9},
    {"16L2", 32, "0-7:24 8-15:32", "0 3 2 5 4 7 6 1 8 15 10 9 12 11 14 13", "0 1 2 5 6 7", 0, 0, false, false, 9},
    {"16H2", 32, "0-7:24 8-15:32", "0 3 2 5 4 7 6 1 8 15 10 9 12 11 14 13", "0 1 2 5 6 7", 0, 0, false, true, 9},
}};
// clang-format on

const Pal16Part* FindPal16(std::string_view part) {
    // The result points into the constant table and stays valid; nullptr tells callers that the
    // part is not of this family.
    for (const Pal16Part& p : kPal16)
        if (p.part == part) return &p;
    return nullptr;
}

// "from-to:at" items: source rows from..to become PAL16-form rows at..; with no items, row r is row r.
std::vector<int> Pal16Rows(const Pal16Part& part) {
    // Indexed by target row, with -1 where the part has no term. "0-3:8 4-5:16" puts source rows 0
    // to 3 at 8 to 11 and 4 to 5 at 16 to 17, so rows 0 to 7 and 12 to 15 stay at -1.
    std::vector<int> rows(64, -1);
    if (part.rows.empty()) {
        for (int r = 0; r < 64; ++r)
            rows[static_cast<std::size_t>(r)] = r;
        return rows;
    }
    std::string_view rest = part.rows;
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        std::string_view item = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        int from = 0, to = 0, at = 0;
        // sscanf needs a closing zero, which a view into the table does not have, hence the string
        // copy.
        std::sscanf(std::string(item).c_str(), "%d-%d:%d", &from, &to, &at);
        for (int r = from; r <= to; ++r)
            rows[static_cast<std::size_t>(at + r - from)] = r;
    }
    return rows;
}

void ConvertPal16(const Pal16Part& part, const pld::FuseMap& source, pld::FuseMap& target) {
    // Two idle pairs are put in front of the part's sixteen, so source pair n of a plain 16-input
    // part lands in target pair n + 2.
    ColumnMap columns(2);  // pairs 0 and 1 are set while the rows are finished
    for (const PairSource& p : Columns(part.pairs))
        columns.push_back(p);
    const std::vector<int> rows = Pal16Rows(part);
    for (std::size_t r = 0; r < 64; ++r) {
        if (rows[r] < 0) continue;
        CopyRow(source, static_cast<std::size_t>(rows[r]) * part.sourceRow, target, r * kRow, columns);
    }
    std::vector<Macrocell> cells(8);
    for (std::size_t k = 0; k < 8; ++k) {
        const bool registered = (part.registered >> k) & 1;
        // An H part is never inverted and a part without polarity fuses is inverted if not H. With
        // polarity fuses, a 0 at 2048 + k means inverted.
        const bool inverted = !part.activeHigh && !(part.hasPolarity && source.Get(2048 + k));
        cells[k] = WithInversion(registered ? kRegistered : kCombinatorial, inverted);
        SetMacrocell(target, k, cells[k]);
        // The starting point is an output that is always enabled. The steps below override it for
        // missing outputs, for those with an enable term and for registered ones, so they must
        // come later.
        FillRow(target, (kOeRow + k) * kRow, kRow, kTrueRow);
    }
    // Each digit in `missing` is an output number: "0 7" turns off rows 64 and 71.
    for (char c : part.missing)
        if (c != ' ') FillRow(target, (kOeRow + static_cast<std::size_t>(c - '0')) * kRow, kRow, kFalseRow);
    for (std::size_t k = 0; k < 8; ++k) {
        // The first term moves to the enable row and leaves a false row behind. Left in place, it
        // would also act as a logic term of the output.
        if (!((part.enableTerm >> k) & 1)) continue;
        for (std::size_t f = 0; f < kRow; ++f)
            target.Set((kOeRow + k) * kRow + f, target.Get(8 * k * kRow + f));
        FillRow(target, 8 * k * kRow, kRow, kFalseRow);
    }

    // Pins 1 and 11 and the register feedback, row by row.
    const bool anyRegister = part.registered != 0;
    // Runs after the terms have been moved, so that enable rows get the same treatment of pairs 0
    // and 1 as the terms.
    for (std::size_t row = 0; row < kRows; ++row) {
        const std::size_t start = row * kRow;
        const bool oeOfRegister =
            row >= kOeRow && row < kOeRow + 8 && ((part.registered >> (row - kOeRow)) & 1);
        if (oeOfRegister) {
            // Writes 1 1 1 0 over a row that is all 1s by now, which gives the pattern of
            // kEnabledByPin11.
            for (std::size_t f = 0; f < 4; ++f)
                target.Set(start + f, f != 3);
        } else if (!AnyOne(target, start + 4, 4)) {
            // With fuses 4-7 all 0, pairs 2 and 3 connect both senses of their lines and the row
            // is false already. Clearing pairs 0 and 1 as well gives it the form that RowInUse
            // takes as idle.
            target.Fill(start, 4, false);
        } else if (anyRegister) {
            // Pins 1 and 11 are clock and enable in the registered parts, so a live row leaves
            // both unconnected.
            target.Fill(start, 4, true);
        } else {
            // The column map has parked pins 1 and 11 in two feedback pairs, 3 and 17 or 9 and 11.
            // Their fuses move to pairs 0 and 1, and the parking pairs are then opened with 1 1;
            // opening them first would lose the connections.
            const std::size_t pin1 = static_cast<std::size_t>(part.pinPairs);
            const std::size_t pin11 = pin1 == 3 ? 17 : 11;
            target.Set(start, target.Get(start + 2 * pin1));
            target.Set(start + 1, target.Get(start + 2 * pin1 + 1));
            target.Set(start + 2, target.Get(start + 2 * pin11));
            target.Set(start + 3, target.Get(start + 2 * pin11 + 1));
            target.Fill(start + 2 * pin1, 2, true);
            target.Fill(start + 2 * pin11, 2, true);
        }
        for (std::size_t k = 0; k < 8; ++k) {
            const bool registered = (part.registered >> k) & 1;
            // A part with fixed polarity has its register feedback exchanged in all cases; one
            // with polarity fuses has it exchanged for inverted outputs alone, which is why the
            // cells were kept.
            if (registered && (!part.hasPolarity || cells[k].b0)) ExchangePair(target, start, 3 + 2 * k);
        }
    }
}

bool IsOneOf(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

}  // namespace

// Uses the same table as Translate14MX6, so both agree on which parts belong to the family.
bool IsPal16Family(std::string_view part) {
    return FindPal16(part) != nullptr;
}

void Translate14MX6(XltState& state, Console& console) {
    // Both flags are cleared first, so the early returns for an unknown part and for a 16V8
    // without a mode report failure and leave the state's fuses as they were.
    state.translated = false;
    state.matched = false;
    const std::string& part = state.partCode;
    // Converters need the original fuses to the end, the configuration included, so they read from
    // this copy and write to a separate map.
    const pld::FuseMap source = state.fuses;
    pld::FuseMap target(kMapFuses);
    // The map is in the target's form already and stays as it is.
    if (part == "14MX6") {
        state.matched = state.translated = true;
        return;
    }
    // This family alone announces source and target on the console, and does so before the
    // conversion.
    if (const Pal16Part* pal = FindPal16(part)) {
        state.matched = true;
        console.Line();
        console.Line("Source PLD        :  " + state.partFamily + part);
        console.Line("Target TERV device:  TERV" + state.targetCode);
        state.translated = true;
        ConvertPal16(*pal, source, target);
        state.fuses = target;
        return;
    }
    if (part == "18V8") {
        Convert18V8(source, target);
    } else if (part == "16V8") {
        if (!ConvertGal16V8(source, target)) return;
    } else if (part == "16SV8") {
        Convert16SV8(source, target);
    } else if (part == "18U8") {
        Convert18U8(source, target);
    } else if (part == "18P8") {
        Convert18P8(source, target);
    } else if (IsOneOf(part, {"310", "320", "330", "5C031", "5C032", "85C220"})) {
        ConvertEpld(part, source, target);
    } else {
        return;
    }
    state.fuses = target;
    state.matched = state.translated = true;
}

}  // namespace orvex::translator
