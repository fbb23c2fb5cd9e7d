/*
 * Describes programmable logic devices as constant tables: what each pin does, where its signal
 * lands in the AND and OR arrays, and which fuses configure a cell. A Device carries a layout id,
 * LayoutOf turns that id into a row of kLayouts, and the row points at the pin, column and family
 * tables that the lookups read. Callers find a device by name, code or number, then ask its layout
 * for columns, row starts and configuration fuses. The tables are constexpr, so the pointers,
 * references and spans handed out stay valid for the whole run.
 */
#include "pld/device.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orvex::pld {
namespace {

using enum PinRole;

// ---- Pins (DIP numbering) ---------------------------------------------------------------------

constexpr std::array<PinRange, 5> kPins14Mx6{
    {{1, 9, Input}, {10, 10, Ground}, {11, 11, Input}, {12, 19, Io}, {20, 20, Vcc}}};
// Ranges include both ends. Pins 14 and 23 are plain inputs here, where kPins24 has I/O pins, so
// the two 24-pin packages cannot share a table.
constexpr std::array<PinRange, 6> kPins26Mx6{
    {{1, 11, Input}, {12, 12, Ground}, {13, 14, Input}, {15, 22, Io}, {23, 23, Input}, {24, 24, Vcc}}};
// TERV24NK12, the 26MX12 family and the 24-pin logic arrays.
constexpr std::array<PinRange, 5> kPins24{
    {{1, 11, Input}, {12, 12, Ground}, {13, 13, Input}, {14, 23, Io}, {24, 24, Vcc}}};
// The 20-pin logic arrays: outputs 9 and 11..19, as their polarity fuses name them.
constexpr std::array<PinRange, 5> kPins20Array{
    {{1, 8, Input}, {9, 9, Io}, {10, 10, Ground}, {11, 19, Io}, {20, 20, Vcc}}};
constexpr std::array<PinRange, 6> kPins5312{
    {{1, 1, Input}, {2, 11, Io}, {12, 12, Ground}, {13, 13, Input}, {14, 23, Io}, {24, 24, Vcc}}};
// Supply pins are 7 and 21, not the package corners. InputCell is a role apart from Io, so LccBase
// gives no macrocell fuses for pins 2 to 6 and 8 to 14.
constexpr std::array<PinRange, 8> kPins5416{{{1, 1, Input},
                                             {2, 6, InputCell},
                                             {7, 7, Vcc},
                                             {8, 14, InputCell},
                                             {15, 20, Io},
                                             {21, 21, Ground},
                                             {22, 27, Io},
                                             {28, 28, Input}}};
constexpr std::array<PinRange, 10> kPins5420{{{1, 1, Input},
                                              {2, 4, InputCell},
                                              {5, 16, Io},
                                              {17, 19, InputCell},
                                              {20, 20, Ground},
                                              {21, 21, Input},
                                              {22, 24, InputCell},
                                              {25, 36, Io},
                                              {37, 39, InputCell},
                                              {40, 40, Vcc}}};

// ---- AND-array columns ------------------------------------------------------------------------

constexpr std::array<ColumnRule, 4> kColumns14Mx6{
    {{1, 9, 4, -4, 1}, {10, 10, 0, 0, 0}, {11, 11, 0, 2, 1}, {12, 22, -4, 82, 1}}};
// AndColumn computes perSlot * slot + offset, plus negSign for the negated signal. Pin 1 gives
// column 0, pin 2 gives 36, pins 3 to 10 give 4 to 32, and pins 15 to 22 run down from 34 to 6.
// The negated form sits one column higher, so the signal pins together use each of the 44 columns
// once.
constexpr std::array<ColumnRule, 8> kColumns26Mx6{{{1, 2, 36, -36, 1},
                                                   {3, 10, 4, -8, 1},
                                                   {11, 11, 0, 38, 1},
                                                   {12, 12, 0, 0, 0},
                                                   {13, 13, 0, 40, 1},
                                                   {14, 14, 0, 2, 1},
                                                   {15, 22, -4, 94, 1},
                                                   {23, 23, 0, 42, 1}}};
// TERV24NK12 and every 26MX12 layout.
constexpr std::array<ColumnRule, 4> kColumns24{
    {{1, 11, 4, -4, 1}, {12, 12, 0, 0, 0}, {13, 13, 0, 42, 1}, {14, 26, -4, 94, 1}}};
// The sixth number is tableSign, which moves the column by two when the cell signal is wanted. Pin
// 2 has its pin signal at column 2 and its cell signal at 4; from pin 7 the order is mirrored,
// with the cell at 24 and the pin at 26. The offsets therefore give the pin signal's column.
constexpr std::array<ColumnRule, 6> kColumns5312{{{1, 1, 0, 0, 1},
                                                  {2, 6, 4, -6, 1, 1},
                                                  {7, 11, 4, -2, 1, -1},
                                                  {13, 13, 0, 22, 1},
                                                  {14, 19, 4, -10, 1, -1},
                                                  {20, 23, 4, -12, 1, 1}}};
// I/O pins step by eight because the two sides of the package alternate in the array: pin 36 takes
// columns 14 to 17, pin 5 takes 18 to 21 and pin 35 takes 22 to 25. The other inputs fill the two
// ends, from pin 39 at column 0 to pin 19 at 122.
constexpr std::array<ColumnRule, 6> kColumns5420{{{1, 4, 2, 4, 1},
                                                  {5, 16, 8, -22, 1, 1},
                                                  {17, 19, 2, 84, 1},
                                                  {21, 24, -2, 158, 1},
                                                  {25, 36, -8, 302, 1, 1},
                                                  {37, 39, -2, 78, 1}}};
constexpr auto kCell = SignalTable::Cell;
constexpr auto kPin = SignalTable::Pin;
// Cell and pin columns are not two apart here, so tableSign cannot express them and I/O pins get
// one rule per table: pin 18 has its cell signal at 70 and its pin signal at 49. A negSign of -1
// marks pairs whose negated column comes first, such as pin 1 at 9 with its negation at 8.
constexpr std::array<ColumnRule, 21> kColumns5416{{
    {1, 2, 6, 3, -1},
    {3, 3, 6, 2, 1},
    {4, 4, 6, 3, -1},
    {5, 5, 6, 2, 1},
    {6, 6, 6, 3, -1},
    {8, 8, 6, -3, -1},
    {9, 9, 6, -4, 1},
    {10, 10, 6, -3, -1},
    {11, 11, 6, -4, 1},
    {12, 12, 6, -3, -1},
    {13, 13, 0, 72, 1},
    {14, 14, 0, 75, -1},
    {15, 17, -6, 157, -1, 0, kCell},
    {15, 17, -6, 154, 1, 0, kPin},
    {18, 18, 0, 70, 1, 0, kCell},
    {18, 18, 0, 49, -1, 0, kPin},
    {19, 20, -6, 160, 1, 0, kCell},
    {19, 20, -6, 157, -1, 0, kPin},
    {22, 27, -6, 166, 1, 0, kCell},
    {22, 27, -6, 163, -1, 0, kPin},
    {28, 28, 0, 2, 1},
}};

// ---- TERV macrocells --------------------------------------------------------------------------

// Output cells of the 14MX6 and 26MX6: eight terms each, output-enable rows after all terms.
constexpr std::array<MacroCell, 8> kCells14Mx6{{{19, 64, 0, 8},
                                                {18, 65, 8, 8},
                                                {17, 66, 16, 8},
                                                {16, 67, 24, 8},
                                                {15, 68, 32, 8},
                                                {14, 69, 40, 8},
                                                {13, 70, 48, 8},
                                                {12, 71, 56, 8}}};
// Each entry is a pin, its output-enable row, its first term row and its number of terms: pin 22
// uses rows 0 to 7 and is enabled by row 64. The position in the table is the cell index that
// ConfigFuse multiplies, so reordering entries would give pins each other's configuration fuses.
constexpr std::array<MacroCell, 8> kCells26Mx6{{{22, 64, 0, 8},
                                                {21, 65, 8, 8},
                                                {20, 66, 16, 8},
                                                {19, 67, 24, 8},
                                                {18, 68, 32, 8},
                                                {17, 69, 40, 8},
                                                {16, 70, 48, 8},
                                                {15, 71, 56, 8}}};
// Output cells of the 24NK12: each output-enable row leads its eight terms.
constexpr std::array<MacroCell, 10> kCells24Nk12{{{23, 1, 2, 8},
                                                  {22, 10, 11, 8},
                                                  {21, 19, 20, 8},
                                                  {20, 28, 29, 8},
                                                  {19, 37, 38, 8},
                                                  {18, 46, 47, 8},
                                                  {17, 55, 56, 8},
                                                  {16, 64, 65, 8},
                                                  {15, 73, 74, 8},
                                                  {14, 82, 83, 8}}};
// Output cells of the 26MX12 family, from pin 23 down.
constexpr std::array<MacroCell, 10> kCells26Mx12{{{23, 1, 2, 8},
                                                  {22, 10, 11, 10},
                                                  {21, 21, 22, 12},
                                                  {20, 34, 35, 14},
                                                  {19, 49, 50, 16},
                                                  {18, 66, 67, 16},
                                                  {17, 83, 84, 14},
                                                  {16, 98, 99, 12},
                                                  {15, 111, 112, 10},
                                                  {14, 122, 123, 8}}};

// The configuration fuses start right after the AND array: 74 rows of 36 fuses make 2664, and
// eight cells of four fuses bring the total to the 2696 in kLayouts. Nodes 21 and 22 lie above the
// package's 20 pins; the last rule of kColumns14Mx6 covers them but yields a negative column, so
// AndColumn reports none.
constexpr TervArray kTerv14Mx6{.cells = kCells14Mx6,
                               .configBase = 2664,
                               .configFuses = 4,
                               .defaultOnOffset = 2,
                               .defaultOnExtra = {},
                               .feedback = FeedbackRule::Mx6,
                               .andRows = 74,
                               .presetRow = 72,
                               .clearRow = 73,
                               .clockRow = std::nullopt,
                               .termLimit = 7,
                               .clearNode = 21,
                               .presetNode = 22,
                               .clockNode = 0,
                               .pullUpFuse = std::nullopt,
                               .zeroPowerFuse = std::nullopt,
                               .clockSelectionFuse = std::nullopt,
                               .clockPolarityFuse = std::nullopt};
// The pull-up fuse 3288 follows the eight cells' fuses (3256 + 32) and is the last of the 3289. It
// is also the defaultOnExtra range, so SelectionMap sets it.
constexpr TervArray kTerv26Mx6{.cells = kCells26Mx6,
                               .configBase = 3256,
                               .configFuses = 4,
                               .defaultOnOffset = 2,
                               .defaultOnExtra = {3288, 1},
                               .feedback = FeedbackRule::Mx6,
                               .andRows = 74,
                               .presetRow = 72,
                               .clearRow = 73,
                               .clockRow = std::nullopt,
                               .termLimit = 7,
                               .clearNode = 25,
                               .presetNode = 26,
                               .clockNode = 0,
                               .pullUpFuse = 3288,
                               .zeroPowerFuse = std::nullopt,
                               .clockSelectionFuse = std::nullopt,
                               .clockPolarityFuse = std::nullopt};
// Here the clear row comes first and the preset row last, with the cells' rows 1 to 90 between
// them. The 92 rows of 44 fuses end at 4048, where the configuration fuses begin.
constexpr TervArray kTerv24Nk12{.cells = kCells24Nk12,
                                .configBase = 4048,
                                .configFuses = 4,
                                .defaultOnOffset = 0,
                                .defaultOnExtra = {},
                                .feedback = FeedbackRule::FourFuse,
                                .andRows = 92,
                                .presetRow = 91,
                                .clearRow = 0,
                                .clockRow = std::nullopt,
                                .termLimit = 7,
                                .clearNode = 25,
                                .presetNode = 26,
                                .clockNode = 0,
                                .pullUpFuse = std::nullopt,
                                .zeroPowerFuse = std::nullopt,
                                .clockSelectionFuse = std::nullopt,
                                .clockPolarityFuse = std::nullopt};
// Only two configuration fuses per cell, which is why this array needs its own feedback rule: ten
// cells take 5808 to 5827 and end the map.
constexpr TervArray kTerv26Mx12{.cells = kCells26Mx12,
                                .configBase = 5808,
                                .configFuses = 2,
                                .defaultOnOffset = 0,
                                .defaultOnExtra = {},
                                .feedback = FeedbackRule::Mx12,
                                .andRows = 132,
                                .presetRow = 131,
                                .clearRow = 0,
                                .clockRow = std::nullopt,
                                .termLimit = 15,
                                .clearNode = 25,
                                .presetNode = 26,
                                .clockNode = 0,
                                .pullUpFuse = std::nullopt,
                                .zeroPowerFuse = std::nullopt,
                                .clockSelectionFuse = std::nullopt,
                                .clockPolarityFuse = std::nullopt};
// Same AND array as kTerv26Mx12, but four fuses per cell, so the cells end at 5847. The zero-power
// fuse 5848 comes next, and the 25 default-on fuses run from it to the last fuse, 5872.
constexpr TervArray kTerv26Mx12L{.cells = kCells26Mx12,
                                 .configBase = 5808,
                                 .configFuses = 4,
                                 .defaultOnOffset = 0,
                                 .defaultOnExtra = {5848, 25},
                                 .feedback = FeedbackRule::FourFuse,
                                 .andRows = 132,
                                 .presetRow = 131,
                                 .clearRow = 0,
                                 .clockRow = std::nullopt,
                                 .termLimit = 15,
                                 .clearNode = 25,
                                 .presetNode = 26,
                                 .clockNode = 0,
                                 .pullUpFuse = std::nullopt,
                                 .zeroPowerFuse = 5848,
                                 .clockSelectionFuse = std::nullopt,
                                 .clockPolarityFuse = std::nullopt};
// The extra clock row 132 adds 44 fuses to the AND array, which moves configBase from 5808 to
// 5852. This is the one TERV array with a clockRow, and so the one with a nonzero clockNode. The
// default-on range covers both clock fuses and everything after them up to 5957.
constexpr TervArray kTerv26W12BLPlus{.cells = kCells26Mx12,
                                     .configBase = 5852,
                                     .configFuses = 4,
                                     .defaultOnOffset = 0,
                                     .defaultOnExtra = {5892, 66},
                                     .feedback = FeedbackRule::FourFuse,
                                     .andRows = 133,
                                     .presetRow = 131,
                                     .clearRow = 0,
                                     .clockRow = 132,
                                     .termLimit = 15,
                                     .clearNode = 25,
                                     .presetNode = 26,
                                     .clockNode = 27,
                                     .pullUpFuse = std::nullopt,
                                     .zeroPowerFuse = std::nullopt,
                                     .clockSelectionFuse = 5892,
                                     .clockPolarityFuse = 5893};

// ---- VX array devices -------------------------------------------------------------------------

constexpr std::array<OrArray, 1> kOr5312{{{0, 79, 0, 83}}};
constexpr std::array<OrArray, 1> kOr5416{{{0, 63, 0, 49}}};
// Each entry is a first and last row, then a first and last OR column, ends included. The array is
// split: rows 2 to 61 reach only columns 0 to 51 and rows 62 to 121 only 52 to 103, so a row
// stores 52 OR fuses although the device has 104 OR columns.
constexpr std::array<OrArray, 2> kOr5420{{{2, 61, 0, 51}, {62, 121, 52, 103}}};

// Global rows have no OR part, so they lie 84 fuses apart instead of 168 and their starts are
// listed outright. RowStart would put row 81 at 13608, while it begins at 13524.
constexpr std::array<GlobalRow, 4> kGlobal5312{{{80, 13440}, {81, 13524}, {82, 13608}, {83, 13692}}};
constexpr std::array<GlobalRow, 3> kGlobal5416{{{64, 8064}, {65, 8140}, {66, 8216}}};
// Rows 0 and 1 come before the OR arrays and take 248 fuses together; the other three follow after
// row 121.
constexpr std::array<GlobalRow, 5> kGlobal5420{{{0, 0}, {1, 124}, {122, 21368}, {123, 21492}, {124, 21616}}};

constexpr std::optional<std::uint16_t> kNone = std::nullopt;
// A control is driven either by a global AND row or by an OR column; the other field stays empty.
// The rows must match kGlobal5312 and the columns kGlobalColumns5312.
constexpr std::array<GlobalControl, 8> kControls5312{{{"PCLKA", 80, kNone},
                                                      {"PCLKB", 81, kNone},
                                                      {"RTA", 82, kNone},
                                                      {"RTB", 83, kNone},
                                                      {"RESETA", kNone, 20},
                                                      {"PRESETA", kNone, 21},
                                                      {"RESETB", kNone, 82},
                                                      {"PRESETB", kNone, 83}}};
// The VX5416 has one register-type term, RT; it has no A and B halves.
constexpr std::array<GlobalControl, 5> kControls5416{{{"PCLKA", 66, kNone},
                                                      {"PCLKB", 65, kNone},
                                                      {"RT", 64, kNone},
                                                      {"RESET", kNone, 1},
                                                      {"PRESET", kNone, 0}}};
constexpr std::array<GlobalControl, 13> kControls5420{{{"PCLKA", 0, kNone},
                                                       {"PCLKB", 122, kNone},
                                                       {"PCLKC", 124, kNone},
                                                       {"RTA", 1, kNone},
                                                       {"RTB", 123, kNone},
                                                       {"RESETA", kNone, 0},
                                                       {"PRESETA", kNone, 1},
                                                       {"RESETB", kNone, 100},
                                                       {"PRESETB", kNone, 101},
                                                       {"PRELOADA", kNone, 2},
                                                       {"UNLOADA", kNone, 3},
                                                       {"PRELOADB", kNone, 102},
                                                       {"UNLOADB", kNone, 103}}};
// These lists repeat the OR columns named in the control tables, so a change in one place needs
// the same change in the other.
constexpr std::array<std::uint16_t, 4> kGlobalColumns5312{20, 21, 82, 83};
constexpr std::array<std::uint16_t, 2> kGlobalColumns5416{0, 1};
constexpr std::array<std::uint16_t, 8> kGlobalColumns5420{0, 1, 2, 3, 100, 101, 102, 103};

// LineValue reads these: last slot, fuses per slot, offset. Pins 2 to 11 use the first line and
// higher pins the second, which interleaves the two sides: pin 2 starts at 13784, pin 14 at 13788
// and pin 3 at 13808.
constexpr std::array<SlotLine, 2> kLcc5312{{{13, 24, 13736}, {255, 24, 13452}}};
constexpr std::array<SlotLine, 2> kLcc5416{{{20, 13, 8128}, {255, 13, 8115}}};
constexpr std::array<SlotLine, 2> kLcc5420{{{16, 13, 21710}, {255, 13, 21606}}};

// The column is 4 * pin plus the offset for the line. Pin 2 gets columns 3, 2, 1, 0 and pin 7 gets
// 22, 23, 24, 25. The gap at 20 and 21, and the end at 82 and 83, belong to the global reset and
// preset columns.
constexpr std::array<OrColumnRule, 4> kOrColumns5312{{{2, 6, {-5, -6, -7, -8}},
                                                      {7, 11, {-6, -5, -4, -3}},
                                                      {14, 19, {-14, -13, -12, -11}},
                                                      {20, 23, {-11, -12, -13, -14}}}};
constexpr std::array<OrColumnRule, 2> kOrColumns5416{
    {{15, 20, {-58, -57, -56, -55}}, {22, 27, {-62, -61, -60, -59}}}};
// Pin 5 gets columns 7 down to 4 and pin 36 gets 96 to 99, leaving 0 to 3 and 100 to 103 for the
// global controls.
constexpr std::array<OrColumnRule, 2> kOrColumns5420{
    {{5, 16, {-13, -14, -15, -16}}, {25, 36, {-48, -47, -46, -45}}}};

constexpr std::array<InputCellGroup, 2> kInputCells5416{{{2, 6, 8295}, {8, 14, 8293}}};
constexpr std::array<InputCellGroup, 4> kInputCells5420{
    {{2, 4, 21747}, {17, 19, 21723}, {22, 24, 21719}, {37, 39, 21695}}};

// Rows are 84 AND fuses followed by 84 OR fuses, the 168 of kLayouts. The 80 array rows and four
// global rows end at 13776, where gbcBase starts.
constexpr VxArray kVx5312{.andLength = 84,
                          .orColumns = 84,
                          .rowOffset = 0,
                          .orArrays = kOr5312,
                          .globalRows = kGlobal5312,
                          .globalControls = kControls5312,
                          .globalColumns = kGlobalColumns5312,
                          .lccBase = kLcc5312,
                          .iocOffset = 17,
                          .registerOffset = 0,
                          .orColumnRules = kOrColumns5312,
                          .gbcBase = 13776,
                          .gbcGroupB = 4,
                          .gbcGroupC = std::nullopt,
                          .inputCells = {},
                          .rowSwapFuse = std::nullopt,
                          .defaultOnExtra = {},
                          .cellsPerGroup = 5};
// The 64 rows of 126 fuses and three global rows of 76 end at 8292, the gbcBase. The row-swap fuse
// 8487 is the last fuse and lies just past the default-on range 8479 to 8486.
constexpr VxArray kVx5416{.andLength = 76,
                          .orColumns = 50,
                          .rowOffset = 0,
                          .orArrays = kOr5416,
                          .globalRows = kGlobal5416,
                          .globalControls = kControls5416,
                          .globalColumns = kGlobalColumns5416,
                          .lccBase = kLcc5416,
                          .iocOffset = 8,
                          .registerOffset = 4,
                          .orColumnRules = kOrColumns5416,
                          .gbcBase = 8292,
                          .gbcGroupB = 3,
                          .gbcGroupC = std::nullopt,
                          .inputCells = kInputCells5416,
                          .rowSwapFuse = 8487,
                          .defaultOnExtra = {8479, 8},
                          .cellsPerGroup = 3};
// The offset of -104 makes up for the two short global rows in front: row 2 starts at 2 * 176 -
// 104 = 248, exactly after their 2 * 124 fuses. The stored row is 124 + 52 fuses wide, not
// andLength + orColumns.
constexpr VxArray kVx5420{.andLength = 124,
                          .orColumns = 104,
                          .rowOffset = -104,
                          .orArrays = kOr5420,
                          .globalRows = kGlobal5420,
                          .globalControls = kControls5420,
                          .globalColumns = kGlobalColumns5420,
                          .lccBase = kLcc5420,
                          .iocOffset = 8,
                          .registerOffset = 4,
                          .orColumnRules = kOrColumns5420,
                          .gbcBase = 21740,
                          .gbcGroupB = 4,
                          .gbcGroupC = 7,
                          .inputCells = kInputCells5420,
                          .rowSwapFuse = std::nullopt,
                          .defaultOnExtra = {22087, 16},
                          .cellsPerGroup = 6};

// ---- Logic arrays -----------------------------------------------------------------------------

constexpr LogicArrayGeometry kArray461{36, 10, 32, 10, 1832, 10};
// The figures tie in with kLayouts: 44 + 10 is the row width 54, 32 rows of 54 plus 10 rows of 44
// make 2168, and ten more fuses give the total of 2178.
constexpr LogicArrayGeometry kArray463{44, 10, 32, 10, 2168, 10};
// Here 42 rows of 36 + 20 fuses make 2352, with no shorter rows to add.
constexpr LogicArrayGeometry kArray561{36, 20, 42, 0, 2352, 10};
constexpr LogicArrayGeometry kArray563{44, 20, 42, 0, 2688, 10};

// ---- Layouts, in the order of LayoutId --------------------------------------------------------

using enum Family;
using enum LayoutId;

// LayoutOf indexes by position and does not look at the id in the row, so a new layout must go at
// the same place here as in LayoutId. Each row sets exactly one of the three trailing pointers,
// and code tells the families apart by testing them for null. The logic arrays have no column
// rules, so AndColumn finds nothing for them.
constexpr std::array<Layout, 13> kLayouts{{
    {Terv14Mx6, Terv, "14MX6", 2696, 20, 36, kPins14Mx6, kColumns14Mx6, {}, {}, &kTerv14Mx6},
    {Terv26Mx6, Terv, "26MX6", 3289, 24, 44, kPins26Mx6, kColumns26Mx6, {}, {}, &kTerv26Mx6},
    {Terv24Nk12, Terv, "24NK12", 4088, 24, 44, kPins24, kColumns24, {}, {}, &kTerv24Nk12},
    {Terv26Mx12, Terv, "26MX12", 5828, 24, 44, kPins24, kColumns24, {}, {}, &kTerv26Mx12},
    {Terv26Mx12L, Terv, "26MX12L", 5873, 24, 44, kPins24, kColumns24, {5849, 3}, {}, &kTerv26Mx12L},
    {Terv26W12BLPlus, Terv, "26W12BL", 5958, 24, 44, kPins24, kColumns24, {5894, 8}, {}, &kTerv26W12BLPlus},
    {Terv461, LogicArray, "461", 1842, 20, 46, kPins20Array, {}, {}, {}, nullptr, nullptr, &kArray461},
    {Terv463, LogicArray, "463", 2178, 24, 54, kPins24, {}, {}, {}, nullptr, nullptr, &kArray463},
    {Terv561, LogicArray, "561", 2378, 20, 56, kPins20Array, {}, {2362, 2}, {}, nullptr, nullptr, &kArray561},
    {Terv563, LogicArray, "563", 2714, 24, 64, kPins24, {}, {2698, 2}, {}, nullptr, nullptr, &kArray563},
    {Vx5312, Vx, "5312", 14088, 24, 168, kPins5312, kColumns5312, {14024, 8}, {}, nullptr, &kVx5312},
    {Vx5416, Vx, "5416", 8488, 28, 126, kPins5416, kColumns5416, {8479, 1}, {}, nullptr, &kVx5416},
    {Vx5420, Vx, "5420", 22103, 40, 176, kPins5420, kColumns5420, {22087, 2}, {44}, nullptr, &kVx5420},
}};

// ---- Devices ----------------------------------------------------------------------------------

constexpr Programming kProgramVx{7, 12, 1, 23, 8, 44, 14.85, 10.0};
constexpr Programming kProgram14Mx6{1, 10, 4, 19, 7, 36, 12.0, 15.0};
constexpr Programming kProgram20Array{1, 10, 4, 19, 7, 56, 12.0, 15.5};
constexpr Programming kProgram24Array{7, 12, 4, 23, 8, 64, 12.0, 15.5};
constexpr Programming kProgram24{7, 12, 1, 23, 8, 44, 15.4, 10.0};
constexpr Programming kProgram24B{7, 12, 1, 23, 8, 44, 14.8, 10.0};

using enum Variant;

// The pair of code and variant identifies a device and must stay unique, since the finders return
// the first match. Several entries may share a layout, and several carry the number 0, which
// FindDeviceByNumber never matches.
constexpr std::array<Device, 18> kDevices{{
    {"TERV14MX6", "14MX6", None, 4, Terv14Mx6, true, kProgram14Mx6},
    {"TERV26MX6", "26MX6", None, 10, Terv26Mx6, true, kProgram24},
    {"TERV24NK12", "24NK12", None, 0, Terv24Nk12, true, kProgram24},
    {"TERV24NK12B", "24NK12", B, 5, Terv24Nk12, true, kProgram24B},
    {"TERV26MX12", "26MX12", None, 0, Terv26Mx12, true, kProgram24},
    {"TERV26MX12B", "26MX12", B, 6, Terv26Mx12, true, kProgram24B},
    {"TERV26MX12L", "26MX12L", None, 18, Terv26Mx12L, true, kProgram24},
    {"TERV26MX12B+", "26MX12L", BPlus, 7, Terv26Mx12L, true, kProgram24B},
    // Known to the suite by name only; laid out as its sibling TERV26W12BL.
    {"TERV26W12B", "26W12", B, 0, Terv26Mx12, false, kProgram24},
    {"TERV26W12BL", "26W12BL", None, 8, Terv26Mx12, true, kProgram24},
    {"TERV26W12BL+", "26W12BL", Plus, 9, Terv26W12BLPlus, true, kProgram24},
    {"TERV461", "461", None, 0, Terv461, false, kProgram20Array},
    {"TERV463", "463", None, 0, Terv463, false, kProgram24Array},
    {"TERV561", "561", None, 0, Terv561, false, kProgram20Array},
    {"TERV563", "563", None, 0, Terv563, false, kProgram24Array},
    {"VX5312", "5312", None, 1, Vx5312, true, kProgramVx},
    {"VX5416", "5416", None, 3, Vx5416, true, kProgramVx},
    {"VX5420", "5420", None, 2, Vx5420, true, kProgramVx},
}};

// Device names compare as the suite's case rule has it, only A-Z and a-z having a case; pld includes
// nothing else of ours, so it states the rule for itself.
constexpr char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameText(std::string_view a, std::string_view b) {
    // The sizes must be compared first: std::equal takes its length from `a` alone and would read
    // past the end of a shorter `b`.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return UpperAscii(x) == UpperAscii(y); });
}

// The first line whose lastSlot reaches the slot wins, so lines must be in rising order; 255
// serves as the catch-all. There is no lower bound, so the caller has to reject slots that have no
// value.
std::optional<int> LineValue(std::span<const SlotLine> lines, int slot) {
    for (const SlotLine& line : lines) {
        if (slot <= line.lastSlot) return line.perSlot * slot + line.offset;
    }
    return std::nullopt;
}

}  // namespace

std::span<const Device> Devices() {
    return kDevices;
}

const Layout& LayoutOf(LayoutId id) {
    return kLayouts[static_cast<std::size_t>(id)];
}

const Device* FindDevice(std::string_view name) {
    auto it = std::find_if(kDevices.begin(), kDevices.end(),
                           [&](const Device& device) { return SameText(device.name, name); });
    return it == kDevices.end() ? nullptr : &*it;
}

// The variant must match exactly: "26MX12L" with None finds TERV26MX12L, with BPlus TERV26MX12B+,
// and with B nothing.
const Device* FindDeviceByCode(std::string_view code, Variant variant) {
    auto it = std::find_if(kDevices.begin(), kDevices.end(), [&](const Device& device) {
        return device.variant == variant && SameText(device.code, code);
    });
    return it == kDevices.end() ? nullptr : &*it;
}

const Device* FindDeviceByNumber(int number) {
    // Without this check, 0 would return the first device that has no number of its own.
    if (number <= 0) return nullptr;
    auto it = std::find_if(kDevices.begin(), kDevices.end(),
                           [&](const Device& device) { return device.number == number; });
    return it == kDevices.end() ? nullptr : &*it;
}

namespace {

// True for a variant whose plain device, the same code with Variant::None, has the same layout.
// TERV24NK12B qualifies; TERV26W12B has no plain entry, and TERV26W12BL+ has a different layout
// from TERV26W12BL, so neither does.
bool SharesSiblingMap(const Device& device) {
    if (device.variant == Variant::None) return false;
    const Device* plain = FindDeviceByCode(device.code, Variant::None);
    return plain && plain->layout == device.layout;
}

// The DeviceName without its family prefix ("TERV", "VX").
std::string_view ShownCode(const Device& device) {
    // The min turns npos into the name's length, so a name without digits gives an empty string
    // where substr would throw.
    return device.name.substr(std::min(device.name.find_first_of("0123456789"), device.name.size()));
}

}  // namespace

// Splits a shown code into the plain code and its variant flags: "26MX12B+" becomes "26MX12L" with
// both flags true, and "24NK12B" becomes "24NK12" with only the first. Variants with a map of
// their own, such as "26W12BL+", and unknown codes come back unchanged. The comparison is
// case-sensitive, unlike FindDevice.
VariantCode FoldVariant(std::string_view shown) {
    for (const Device& device : kDevices) {
        if (SharesSiblingMap(device) && ShownCode(device) == shown)
            return {std::string(device.code), true, device.variant == Variant::BPlus};
    }
    return {std::string(shown)};
}

// The reverse of FoldVariant: "26MX12L" with both flags gives "26MX12B+". If no fitting variant
// exists, the code is returned as it came.
std::string CodeWithVariant(std::string_view code, bool b, bool bPlus) {
    // B+ is tried first because FoldVariant sets both flags for it. A code without a B+ device
    // falls through to B, so "26MX12" with both flags gives "26MX12B".
    for (const auto& [variant, wanted] : {std::pair{Variant::BPlus, bPlus}, std::pair{Variant::B, b}}) {
        if (!wanted) continue;
        for (const Device& device : kDevices) {
            if (device.variant == variant && device.code == code && SharesSiblingMap(device))
                return std::string(ShownCode(device));
        }
    }
    return std::string(code);
}

std::optional<PinRole> RoleOf(const Layout& layout, int pin) {
    for (const PinRange& range : layout.pins) {
        if (pin >= range.first && pin <= range.last) return range.role;
    }
    return std::nullopt;
}

// One character per pin, with pin 1 at index 0: 'N' for ground and supply, 'X' for the rest. A
// 24-pin layout gets 'N' at indexes 11 and 23.
std::string VectorTemplate(const Layout& layout) {
    std::string text(layout.pinCount, 'X');
    for (int pin = 1; pin <= layout.pinCount; ++pin) {
        auto role = RoleOf(layout, pin);
        if (role == Ground || role == Vcc) text[static_cast<std::size_t>(pin - 1)] = 'N';
    }
    return text;
}

// The AND-array column of a signal, true or negated, taken from the pin or from the cell. On the
// VX5312, pin 7 negated from the cell table is 4 * 7 - 2 + 1 - 2 = 25. The first rule that fits
// the slot and the table decides.
std::optional<int> AndColumn(const Layout& layout, int slot, bool negated, bool cellTable) {
    const int n = negated ? 1 : 0;
    const int t = cellTable ? 2 : 0;
    // On VX layouts a row continues with OR fuses, so the full row width would let a column run
    // into them.
    const int width = layout.vx ? layout.vx->andLength : layout.rowWidth;
    for (const ColumnRule& rule : layout.columns) {
        if (slot < rule.firstSlot || slot > rule.lastSlot) continue;
        if (rule.table == SignalTable::Pin && cellTable) continue;
        if (rule.table == SignalTable::Cell && !cellTable) continue;
        const int column = rule.perSlot * slot + rule.offset + rule.negSign * n + rule.tableSign * t;
        // Slots beyond the pins can fall under a rule and still have no column: node 25 on a
        // 24-pin TERV layout gives -4 * 25 + 94 = -6.
        if (column < 0 || column >= width) return std::nullopt;
        return column;
    }
    return std::nullopt;
}

// Takes the cell's index as CellOfPin returns it, not a pin number. On the 26MX12, pin 20 is cell
// 3, so its fuses start at 5808 + 3 * 2 = 5814.
std::size_t ConfigFuse(const TervArray& array, std::size_t cellIndex) {
    return array.configBase + cellIndex * array.configFuses;
}

std::optional<std::size_t> CellOfPin(const TervArray& array, int pin) {
    for (std::size_t k = 0; k < array.cells.size(); ++k) {
        if (array.cells[k].pin == pin) return k;
    }
    return std::nullopt;
}

// Decides from a cell's configuration fuses whether its feedback is inverted; where those fuses
// lie and how many count depends on the array's rule. The index must be a valid cell, as nothing
// is checked here.
bool FeedbackInverted(const TervArray& array, std::size_t cellIndex, const FuseMap& fuses) {
    const std::size_t c = ConfigFuse(array, cellIndex);
    switch (array.feedback) {
        case FeedbackRule::Mx6:
            return !fuses.Get(c + 3) && fuses.Get(c);
        case FeedbackRule::Mx12:
            return fuses.Get(c) && !fuses.Get(c + 1);
        case FeedbackRule::FourFuse:
            // With fuse c + 3 set, the feedback is inverted when c is clear. With c + 3 clear, it
            // is inverted when c is set and c + 1 equals c + 2; if those two differ, it is not.
            return (fuses.Get(c + 3) || fuses.Get(c + 1) == fuses.Get(c + 2)) &&
                   fuses.Get(c + 3) != fuses.Get(c);
    }
    return false;
}

std::optional<std::size_t> LccBase(const Layout& layout, int pin) {
    // A pin outside the package has no role, and an empty optional differs from Io, so it is
    // turned away here too. This is the check that LineValue relies on.
    if (!layout.vx || RoleOf(layout, pin) != Io) return std::nullopt;
    auto base = LineValue(layout.vx->lccBase, pin);
    if (!base) return std::nullopt;
    return static_cast<std::size_t>(*base);
}

std::optional<std::size_t> IocBase(const Layout& layout, int pin) {
    auto base = LccBase(layout, pin);
    if (!base) return std::nullopt;
    return *base + layout.vx->iocOffset;
}

std::optional<int> OrColumn(const Layout& layout, int pin, int line) {
    // The line indexes a four-entry offset list, so it is checked before use.
    if (!layout.vx || line < 0 || line > 3) return std::nullopt;
    for (const OrColumnRule& rule : layout.vx->orColumnRules) {
        if (pin >= rule.firstPin && pin <= rule.lastPin) return 4 * pin + rule.offsets[line];
    }
    return std::nullopt;
}

// Valid for rows that belong to an OR array; the short global rows have their starts in
// globalRows. On the VX5420, row 0 would come out negative and wrap round in the unsigned result.
std::size_t RowStart(const Layout& layout, std::size_t row) {
    const std::ptrdiff_t offset = layout.vx ? layout.vx->rowOffset : 0;
    // The sum is done in signed arithmetic because rowOffset can be negative.
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(row * layout.rowWidth) + offset);
}

// Builds the fuse map a layout starts from, setting the fuses that are on by default. A logic
// array has neither a TERV nor a VX table, so its map is returned as constructed.
FuseMap SelectionMap(const Layout& layout) {
    FuseMap fuses(layout.fuseCount);
    if (const TervArray* terv = layout.terv) {
        for (std::size_t k = 0; k < terv->cells.size(); ++k) {
            // Two fuses per cell, at an offset that depends on the array: cell 0 of the 14MX6 gets
            // 2666 and 2667, cell 0 of the 26MX12 gets 5808 and 5809.
            fuses.Fill(ConfigFuse(*terv, k) + terv->defaultOnOffset, 2, true);
        }
        fuses.Fill(terv->defaultOnExtra.first, terv->defaultOnExtra.count, true);
    }
    if (const VxArray* vx = layout.vx) {
        for (const OrArray& array : vx->orArrays) {
            for (std::size_t row = array.firstRow; row <= array.lastRow; ++row) {
                // Sets only the OR part of the row and leaves the AND part alone. For VX5420 row 2
                // that is 52 fuses from 248 + 124 = 372, ending just before row 3 at 424.
                fuses.Fill(RowStart(layout, row) + vx->andLength, layout.rowWidth - vx->andLength, true);
            }
        }
        fuses.Fill(vx->defaultOnExtra.first, vx->defaultOnExtra.count, true);
    }
    return fuses;
}

// Converts 44-pin PLCC numbers to 40-pin DIP numbers. Pins 1, 17, 23 and 39 have no DIP
// counterpart, so the difference grows by one after each: 16 becomes 15, but 18 becomes 16. Those
// four and numbers out of range give 0, which is no pin.
int PlccToDipPin(int plccPin) {
    if (plccPin >= 2 && plccPin <= 16) return plccPin - 1;
    if (plccPin >= 18 && plccPin <= 22) return plccPin - 2;
    if (plccPin >= 24 && plccPin <= 38) return plccPin - 3;
    if (plccPin >= 40 && plccPin <= 44) return plccPin - 4;
    return 0;
}

// The exact inverse of PlccToDipPin for pins 1 to 40, so the range limits of the two must change
// together. Pin 20 becomes 22 and pin 21 becomes 24, stepping over 23.
int DipToPlccPin(int dipPin) {
    if (dipPin >= 1 && dipPin <= 15) return dipPin + 1;
    if (dipPin >= 16 && dipPin <= 20) return dipPin + 2;
    if (dipPin >= 21 && dipPin <= 35) return dipPin + 3;
    if (dipPin >= 36 && dipPin <= 40) return dipPin + 4;
    return 0;
}

}  // namespace orvex::pld
