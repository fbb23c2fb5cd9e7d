/*
 * Divides the fuse maps of the VX and TERV devices into the fields of a JEDEC text, with the
 * blanks, line lengths and notes that go with them. VX layouts have their fields written out by
 * hand, while TERV layouts are driven by one table of row widths, spacers and notes, joined with
 * the cell rows of the device table. For a noted TERV listing, the map is first cut into one field
 * per AND row plus closing fields, and each field then gets its notes by its first fuse. The
 * quantity header and the rewriting of idle AND rows are separate steps that share only the
 * layout.
 */
#include "pld/jedec_layouts.h"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::pld {
namespace {

// Both ends are inclusive, so 13776 to 13783 gives a count of 8. The subtraction is unsigned, so
// last must not lie below first.
FuseField Field(std::size_t first, std::size_t last, std::string_view afterNumber, std::size_t perLine,
                std::string_view close = "*\n", std::span<const FuseSpacer> spacers = {}) {
    FuseField field;
    field.first = first;
    field.count = last - first + 1;
    field.number = FieldNumber::Padded;
    field.afterNumber = afterNumber;
    field.perLine = perLine;
    field.close = close;
    field.spacers = spacers;
    return field;
}

constexpr std::array<FuseSpacer, 1> kHalves5312{{{13776, 13783, 8, 3}}};
constexpr std::array<FuseSpacer, 1> kCells5312{{{13784, 14023, 8, 3, "    "}}};
// With phases counted from fuse 0, 371 % 176 = 19, and 371 is the 124th fuse of the row that
// starts at 248. Fuse 10807 is the last of the 60th row (248 + 60 * 176 - 1), so the line feed
// falls halfway through the 120 rows.
constexpr std::array<FuseSpacer, 2> kRows5420{{{248, 21367, 176, 19}, {10807, 10807, 1, 0, "\n"}}};
constexpr std::array<FuseSpacer, 1> kPairs5420{{{21751, 21774, 2, 0}}};
constexpr std::array<FuseSpacer, 1> kRows5416{{{0, 8063, 126, 75}}};
// Counted from fuse 0, the even fuses 8300, 8302 and so on are the second of each pair, because
// the field starts at the odd fuse 8299.
constexpr std::array<FuseSpacer, 1> kPairs5416{{{8299, 8321, 2, 0}}};

const std::string kArrayNote5312 = "N    AND/OR Array(Fuse Number 0 to 13439)*";

// The fields follow each other without a gap: 80 rows of 168 fuses up to 13439, four rows of 84 up
// to 13775, one group of 8, then 30 and finally 8 groups of 8, ending at 14087. A changed bound
// must be carried into its neighbour.
void Vx5312(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 13439, "", 168, "*\n\n"));
    fields.back().notes = {kArrayNote5312};
    for (std::size_t i = 0; i < 4; ++i) {
        fields.push_back(Field(13440 + 84 * i, 13440 + 84 * i + 83, "", 84, i == 3 ? "*\n\n" : "*\n"));
    }
    fields.push_back(Field(13776, 13783, "    ", 0, "*\n\n", kHalves5312));
    for (std::size_t first = 13784; first < 14024; first += 8) {
        // Only the last of the 30 groups, the one starting at 14016, closes with an extra line
        // feed.
        fields.push_back(
            Field(first, first + 7, "    ", 0, first + 8 == 14024 ? "* \n\n" : "* \n", kCells5312));
    }
    for (std::size_t first = 14024; first < 14088; first += 8)
        fields.push_back(Field(first, first + 7, "    ", 0));
}

// In lines of their own widths the larger fields come out even: 2 * 124, 120 * 176, 3 * 124, then
// 24 * 13 from 21775 and 2 * 8 from 22087.
void Vx5420(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 247, "", 124));
    fields.push_back(Field(248, 21367, "", 176, "*\n", kRows5420));
    fields.push_back(Field(21368, 21739, "", 124));
    fields.push_back(Field(21740, 21750, " ", 0));
    fields.push_back(Field(21751, 21774, " ", 0, "*\n", kPairs5420));
    fields.push_back(Field(21775, 22086, " ", 13));
    fields.push_back(Field(22087, 22102, " ", 8));
}

// 64 rows of 126 fuses end at 8063 and three of 76 at 8291. The 156 fuses from 8323 make twelve
// lines of 13, and fuse 8487 stands alone.
void Vx5416(std::vector<FuseField>& fields) {
    fields.push_back(Field(0, 8063, "", 126, "*\n", kRows5416));
    fields.back().notes = {"N    AND/OR Array(Fuse Number 0 to 8063)*"};
    fields.push_back(Field(8064, 8291, "", 76));
    fields.push_back(Field(8292, 8298, " ", 0));
    fields.push_back(Field(8299, 8322, " ", 0, "*\n", kPairs5416));
    fields.push_back(Field(8323, 8478, " ", 13));
    fields.push_back(Field(8479, 8486, " ", 0));
    fields.push_back(Field(8487, 8487, " ", 0));
}

}  // namespace

// A layout that is not VX gives an empty list rather than an error.
std::vector<FuseField> VxFuseFields(const Layout& layout) {
    std::vector<FuseField> fields;
    switch (layout.id) {
        case LayoutId::Vx5312:
            Vx5312(fields);
            break;
        case LayoutId::Vx5420:
            Vx5420(fields);
            break;
        case LayoutId::Vx5416:
            Vx5416(fields);
            break;
        default:
            break;
    }
    return fields;
}

namespace {

constexpr std::size_t kAll = std::numeric_limits<std::size_t>::max();

// ---- TERV rows: where the row width changes ----

constexpr std::array<RowRun, 1> kRuns36{{{0, 36}}};
constexpr std::array<RowRun, 1> kRuns44{{{0, 44}}};
// Each entry is a first fuse and a row width, and a run lasts until the next one starts: 74 rows
// of 44 reach 3256, one row of 32 reaches 3288, and a single fuse closes the map.
constexpr std::array<RowRun, 3> kRuns26Mx6{{{0, 44}, {3256, 32}, {3288, 1}}};
constexpr std::array<RowRun, 4> kRuns26Mx12L{{{0, 44}, {5808, 40}, {5848, 1}, {5849, 24}}};
constexpr std::array<RowRun, 5> kRuns26W12{{{0, 44}, {5852, 40}, {5892, 1}, {5893, 1}, {5894, 64}}};
constexpr std::array<RowRun, 3> kRuns563{{{0, 64}, {2688, 10}, {2698, 16}}};
constexpr std::array<RowRun, 3> kRuns561{{{0, 56}, {2352, 10}, {2362, 16}}};
// The output-enable rows of the 32-term arrays hold only AND fuses.
constexpr std::array<RowRun, 3> kRuns463{{{0, 54}, {1728, 44}, {2168, 10}}};
// 32 terms of 46 fuses end at 1472. Ten enable rows of 36 then end at 1832, where the last ten
// fuses begin.
constexpr std::array<RowRun, 3> kRuns461{{{0, 46}, {1472, 36}, {1832, 10}}};

// ---- The blanks within rows ----

constexpr std::array<FuseSpacer, 1> kNibbles{{{0, kAll, 4, 3}}};
// The grouping changes from fours to pairs at 5808, the first fuse after 132 rows of 44. An odd
// fuse then ends each pair.
constexpr std::array<FuseSpacer, 2> kSpacers26Mx12{{{0, 5807, 4, 3}, {5809, kAll, 2, 1}}};
// A period of 1 over a single fuse places exactly one blank. Those at 5856 and 5864 split the 24
// fuses from 5849 into three groups of eight.
constexpr std::array<FuseSpacer, 3> kSpacers26Mx12L{
    {{0, 5847, 4, 3}, {5856, 5856, 1, 0}, {5864, 5864, 1, 0}}};
// The logic arrays: a blank between a term's AND and OR fuses.
constexpr std::array<FuseSpacer, 2> kSpacers563{{{0, 2687, 64, 43}, {2705, 2705, 1, 0}}};
constexpr std::array<FuseSpacer, 2> kSpacers561{{{0, 2351, 56, 35}, {2369, 2369, 1, 0}}};
constexpr std::array<FuseSpacer, 1> kSpacers463{{{0, 1727, 54, 43}}};
constexpr std::array<FuseSpacer, 1> kSpacers461{{{0, 1471, 46, 35}}};

// ---- The fixed notes ----

constexpr std::string_view kAsyncClear = "N Asynchronous Clear*";
constexpr std::string_view kPresetAndMacrocells = "N Synchronous Preset, Macrocell 23,22,...14*";
constexpr std::string_view kSignature = "N Signature Word*";
constexpr std::string_view kArraySignature = "N Signature Word MSB and LSB*";
constexpr std::string_view kPolarity24 = "N Polarity 23,22,...14*";
constexpr std::string_view kPolarity20 = "N Polarity 19,18,..,11,9*";

// CompiledNoteAt finds a note only when its fuse equals the one asked for, so a number here has to
// be the first fuse of a row or closing field, as 2592 = 72 * 36 is.
constexpr std::array<FixedNote, 2> kNotes14Mx6{{
    {2304, "N Output Enable 19,18,...12*"},
    {2592, "N Sync Preset, Async Clear, Macrocell 19,18,...12*"},
}};
constexpr std::array<FixedNote, 5> kNotes26Mx6{{
    {2816, "N Output Enable 22, 21,...,15*"},
    {3168, "N Synchronous Preset*"},
    {3212, "N Asynchronous Reset*"},
    {3256, "N Macro Cell Configurations for Output 22,21,...,15*"},
    {3288, "N Input Pull-Up Bit*", true},
}};
constexpr std::array<FixedNote, 2> kNotes24Nk12{{{0, kAsyncClear}, {4004, kPresetAndMacrocells}}};
constexpr std::array<FixedNote, 2> kNotes26Mx12{{{0, kAsyncClear}, {5764, kPresetAndMacrocells}}};
constexpr std::array<FixedNote, 4> kNotes26Mx12L{
    {{0, kAsyncClear}, {5764, kPresetAndMacrocells}, {5848, "N Zero Power Bit*"}, {5849, kSignature}}};
constexpr std::array<FixedNote, 6> kNotes26W12{{
    {0, kAsyncClear},
    {5764, "N Synchronous Preset*"},
    {5808, "N Product Term Clock, Macrocell 23,22,...14*"},
    {5892, "N Clock Selection Bit*"},
    {5893, "N Clock Polarity Bit*"},
    {5894, kSignature},
}};
constexpr std::array<FixedNote, 3> kNotes563{{
    {0, "N     AND array (42 P-Terms X 44 Input Lines)      OR array (42 X 20)*"},
    {2688, kPolarity24},
    {2698, kArraySignature},
}};
constexpr std::array<FixedNote, 3> kNotes561{{
    {0, "N     AND array (42 P-T X 36 Input Lines)  OR array (42 X 20)*"},
    {2352, kPolarity20},
    {2362, kArraySignature},
}};
constexpr std::array<FixedNote, 3> kNotes463{{
    {0, "N     AND array (32 P-Terms X 44 Input Lines)      OR array*"},
    {1728, "N     Output Enables 14,15,...23*"},
    {2168, kPolarity24},
}};
constexpr std::array<FixedNote, 3> kNotes461{{
    {0, "N     AND array (32 P-T X 36 Input Lines)  OR array*"},
    {1472, "N     Output Enables 9,11,...19*"},
    {1832, kPolarity20},
}};

// No file of the programmers, TERV or the translator lists the 26W12BL+, so it has no blanks here.
constexpr std::array<TervRows, 10> kTervRows{{
    {LayoutId::Terv14Mx6, kRuns36, kNibbles, kNotes14Mx6, false},
    {LayoutId::Terv26Mx6, kRuns26Mx6, kNibbles, kNotes26Mx6, false},
    {LayoutId::Terv24Nk12, kRuns44, kNibbles, kNotes24Nk12, true},
    {LayoutId::Terv26Mx12, kRuns44, kSpacers26Mx12, kNotes26Mx12, true},
    {LayoutId::Terv26Mx12L, kRuns26Mx12L, kSpacers26Mx12L, kNotes26Mx12L, true},
    {LayoutId::Terv26W12BLPlus, kRuns26W12, {}, kNotes26W12, true},
    {LayoutId::Terv461, kRuns461, kSpacers461, kNotes461, false},
    {LayoutId::Terv463, kRuns463, kSpacers463, kNotes463, false},
    {LayoutId::Terv561, kRuns561, kSpacers561, kNotes561, false},
    {LayoutId::Terv563, kRuns563, kSpacers563, kNotes563, false},
}};

// Where the compiled files (the compiler's and the simulator's) note a 26MX6 otherwise than its
// table: the caller's texts at the output-enable and preset rows, nothing at the clear row and
// the macrocell configuration. In those files every note but one at fuse 0 follows a blank line.
enum class CompiledText : std::uint8_t { OutputEnable, PresetAndMacrocells, Left };
struct CompiledNote {
    std::uint16_t fuse;
    CompiledText text;
};
constexpr std::array<CompiledNote, 4> kCompiled26Mx6{{
    {2816, CompiledText::OutputEnable},
    {3168, CompiledText::PresetAndMacrocells},
    {3212, CompiledText::Left},
    {3256, CompiledText::Left},
}};

// For Terv26Mx6 the compiled table is asked first, and a Left entry ends the search, so the fixed
// note at 3212 does not come through. Fuses it does not list, such as 3288, fall through to the
// ordinary notes.
std::optional<std::string> CompiledNoteAt(const TervRows& rows, std::size_t fuse, const Mx6NoteTexts& mx6) {
    if (rows.id == LayoutId::Terv26Mx6) {
        for (const CompiledNote& note : kCompiled26Mx6) {
            if (note.fuse != fuse) continue;
            switch (note.text) {
                case CompiledText::OutputEnable:
                    return std::string(mx6.outputEnable);
                case CompiledText::PresetAndMacrocells:
                    return std::string(mx6.presetAndMacrocells);
                case CompiledText::Left:
                    return std::nullopt;
            }
        }
    }
    // The loop keeps the temporary vector alive, and its elements are not const, so the text can
    // be moved out. When several notes share a fuse, the first in sorted order is the one
    // returned.
    for (SectionNote& note : TervNotes(rows)) {
        if (note.fuse == fuse) return std::move(note.text);
    }
    return std::nullopt;
}

std::vector<std::string> CompiledNoteLines(std::optional<std::string> note, std::size_t fuse) {
    if (!note) return {};
    if (fuse == 0) return {std::move(*note)};
    return {" ", std::move(*note)};
}

// Where a macrocell device's AND array ends and its closing fields begin.
std::size_t AndEnd(const Layout& layout) {
    return std::size_t{layout.terv->andRows} * layout.rowWidth;
}

}  // namespace

const TervRows* TervRowsOf(LayoutId id) {
    // Layouts without an entry, such as the VX ones, give nullptr. The pointer leads into a
    // constant table and stays valid.
    const auto it =
        std::find_if(kTervRows.begin(), kTervRows.end(), [&](const TervRows& r) { return r.id == id; });
    return it == kTervRows.end() ? nullptr : &*it;
}

// The last run goes up to end and the others up to the start of the next, cut off at end. The runs
// must therefore be in ascending order.
void AppendTervRows(std::vector<FuseField>& fields, const TervRows& rows, std::size_t end,
                    const FuseField& prototype) {
    for (std::size_t k = 0; k < rows.runs.size(); ++k) {
        const std::size_t runEnd =
            k + 1 < rows.runs.size() ? std::min<std::size_t>(rows.runs[k + 1].first, end) : end;
        AppendRows(fields, rows.runs[k].first, runEnd, rows.runs[k].width, prototype);
    }
}

// Joins the fixed notes of the table with one note per output cell, placed at the cell's enable
// row or first term row, whichever is lower. A layout without a TervArray gets the fixed notes
// alone.
std::vector<SectionNote> TervNotes(const TervRows& rows) {
    std::vector<SectionNote> notes;
    for (const FixedNote& note : rows.notes)
        notes.push_back({note.fuse, std::string(note.text), note.direct});
    const Layout& layout = LayoutOf(rows.id);
    if (layout.terv) {
        for (const MacroCell& cell : layout.terv->cells) {
            const std::size_t row = std::min(cell.enableRow, cell.firstTermRow);
            notes.push_back({row * layout.rowWidth, "N Output Pin " + std::to_string(cell.pin) + "*"});
        }
    }
    // The sort has to be stable: fixed notes were added first, so at an equal fuse they stay ahead
    // of the output pin notes.
    std::stable_sort(notes.begin(), notes.end(),
                     [](const SectionNote& a, const SectionNote& b) { return a.fuse < b.fuse; });
    return notes;
}

namespace {

// A TERV map as one field a row of the AND array, then the closing fields, each with the spacers.
std::vector<FuseField> TervFuseFields(const Layout& layout, std::span<const FuseSpacer> spacers) {
    std::vector<FuseField> fields;
    const TervRows* rows = TervRowsOf(layout.id);
    // Being listed in kTervRows is not enough; a layout without a TervArray yields no fields.
    if (!layout.terv || !rows) return fields;
    FuseField prototype;
    prototype.spacers = spacers;
    const std::size_t andEnd = AndEnd(layout);
    AppendRows(fields, 0, andEnd, layout.rowWidth, prototype);
    std::vector<std::size_t> tails{andEnd};
    for (const RowRun& run : rows->runs) {
        // A run that starts exactly at andEnd is already in tails; taking it again would give a
        // field of zero fuses.
        if (run.first > andEnd) tails.push_back(run.first);
    }
    for (std::size_t k = 0; k < tails.size(); ++k) {
        FuseField field = prototype;
        field.first = tails[k];
        // Each closing field ends where the next begins, and the last one at the fuse count. With
        // andEnd at 3256 the 26MX6 runs give fields from 3256 (32 fuses) and from 3288.
        field.count = (k + 1 < tails.size() ? tails[k + 1] : layout.fuseCount) - tails[k];
        fields.push_back(std::move(field));
    }
    return fields;
}

// The section notes before the AND row `row`.
std::vector<std::string> TervRowNotes(const Layout& layout, std::size_t row, const Mx6NoteTexts& mx6) {
    const TervRows* rows = TervRowsOf(layout.id);
    if (!rows) return {};
    const std::size_t fuse = row * layout.rowWidth;
    return CompiledNoteLines(CompiledNoteAt(*rows, fuse, mx6), fuse);
}

// The notes before a closing field that starts at `fuse`.
std::vector<std::string> TervTailNotes(std::size_t fuse) {
    // The closing fields of the macrocell devices start at fuses of their own.
    for (const TervRows& rows : kTervRows) {
        const Layout& layout = LayoutOf(rows.id);
        // A fuse may close one device and still be an AND row in another. In kRuns26Mx12L a run of
        // 40 starts at 5808, while the 44-fuse rows of kRuns26W12 go on to 5852, so this test
        // keeps the clock note of the latter away.
        if (!layout.terv || fuse < AndEnd(layout)) continue;
        if (auto note = CompiledNoteAt(rows, fuse, {})) return CompiledNoteLines(std::move(note), fuse);
    }
    return {};
}

}  // namespace

// An entry of style.spacers for this layout replaces the table's spacers altogether; if several
// match, the last one wins.
std::vector<FuseField> TervNotedFields(const Layout& layout, const CompiledTervStyle& style) {
    const TervRows* rows = TervRowsOf(layout.id);
    if (!layout.terv || !rows) return {};
    std::span<const FuseSpacer> spacers = rows->spacers;
    for (const OwnSpacers& own : style.spacers) {
        if (own.id == layout.id) spacers = own.spacers;
    }
    std::vector<FuseField> fields = TervFuseFields(layout, spacers);
    for (std::size_t k = 0; k < fields.size(); ++k) {
        // The index serves as the row number, which holds because TervFuseFields puts one field
        // per AND row first and the closing fields after them.
        fields[k].notes =
            k < layout.terv->andRows ? TervRowNotes(layout, k, style.mx6) : TervTailNotes(fields[k].first);
    }
    return fields;
}

// The leading asterisk closes the field before QP. For 24 pins and 3289 fuses, secured, the
// one-line form is "*QP24 *QF3289 *F0 *G1 *". A layout without table rows gets the form with one
// quantity per line.
std::string TervQuantities(const Layout& layout, bool secured) {
    const TervRows* rows = TervRowsOf(layout.id);
    const std::string qp = std::to_string(layout.pinCount);
    const std::string qf = std::to_string(layout.fuseCount);
    if (rows && rows->quantitiesOnOneLine)
        return "*QP" + qp + " *QF" + qf + " *F0" + (secured ? " *G1 " : " ") + "*\n";
    return "*QP" + qp + "\n*QF" + qf + "\n*F0\n" + (secured ? "*G1\n" : "") + "*\n";
}

// Gives each idle AND row one fixed pattern and leaves rows in use and the closing fields as they
// are. Other layouts are untouched, and running it twice changes nothing more.
void NormaliseIdleRows(const Layout& layout, FuseMap& fuses) {
    if (!layout.terv) return;
    const std::size_t width = layout.rowWidth;
    for (std::size_t row = 0; row < layout.terv->andRows; ++row) {
        const std::size_t f = row * width;
        // A row is in use only if both of its first two fuse pairs hold a 1: 0101 counts as used,
        // 1100 as idle, whatever the rest of the row holds.
        const bool inUse = (fuses.Get(f) || fuses.Get(f + 1)) && (fuses.Get(f + 2) || fuses.Get(f + 3));
        if (inUse) continue;
        fuses.Fill(f, 4, false);
        // An idle row of 44 becomes four 0s and forty 1s. The width must be at least 4, or the
        // unsigned difference wraps.
        fuses.Fill(f + 4, width - 4, true);
    }
}

}  // namespace orvex::pld
