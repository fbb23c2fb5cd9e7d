// The device table checked against facts stated elsewhere: what the translator, the programmer,
// the documenter and the JEDEC files say about each device.
#include "pld/device.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace orvex::pld {
namespace {

// The name must be in the table: EXPECT_NE records a failure but does not stop the dereference.
// ASSERT_NE cannot stand here because it returns without a value.
const Layout& LayoutNamed(std::string_view name) {
    const Device* device = FindDevice(name);
    EXPECT_NE(device, nullptr) << name;
    return LayoutOf(*device);
}

// Each row is looked up by name, by code with variant and by number, and all three must lead to
// the same table entry, compared by address. A number of 0 marks a device that has none.
TEST(DeviceTable, NamesNumbersAndSizes) {
    struct Case {
        const char* name;
        const char* code;
        Variant variant;
        int number;
        int qf;
        int qp;
        int rowWidth;
    };
    const Case cases[] = {
        {"VX5312", "5312", Variant::None, 1, 14088, 24, 168},
        {"VX5420", "5420", Variant::None, 2, 22103, 40, 176},
        {"VX5416", "5416", Variant::None, 3, 8488, 28, 126},
        {"TERV14MX6", "14MX6", Variant::None, 4, 2696, 20, 36},
        {"TERV24NK12B", "24NK12", Variant::B, 5, 4088, 24, 44},
        {"TERV26MX12B", "26MX12", Variant::B, 6, 5828, 24, 44},
        {"TERV26MX12B+", "26MX12L", Variant::BPlus, 7, 5873, 24, 44},
        {"TERV26W12BL", "26W12BL", Variant::None, 8, 5828, 24, 44},
        {"TERV26W12BL+", "26W12BL", Variant::Plus, 9, 5958, 24, 44},
        {"TERV26MX6", "26MX6", Variant::None, 10, 3289, 24, 44},
        {"TERV26MX12L", "26MX12L", Variant::None, 18, 5873, 24, 44},
        {"TERV24NK12", "24NK12", Variant::None, 0, 4088, 24, 44},
        {"TERV26MX12", "26MX12", Variant::None, 0, 5828, 24, 44},
        {"TERV461", "461", Variant::None, 0, 1842, 20, 46},
        {"TERV463", "463", Variant::None, 0, 2178, 24, 54},
        {"TERV561", "561", Variant::None, 0, 2378, 20, 56},
        {"TERV563", "563", Variant::None, 0, 2714, 24, 64},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Device* device = FindDevice(c.name);
        ASSERT_NE(device, nullptr);
        EXPECT_EQ(device->code, c.code);
        EXPECT_EQ(device->variant, c.variant);
        EXPECT_EQ(device->number, c.number);
        const Layout& layout = LayoutOf(*device);
        EXPECT_EQ(layout.fuseCount, c.qf);
        EXPECT_EQ(layout.pinCount, c.qp);
        EXPECT_EQ(layout.rowWidth, c.rowWidth);
        // The code alone is ambiguous: 26MX12L belongs to TERV26MX12B+ as well as TERV26MX12L, and
        // only the variant, BPlus or None, tells them apart.
        EXPECT_EQ(FindDeviceByCode(c.code, c.variant), device);
        // Several rows share 0, so it cannot identify a device; the lookup of 0 is expected to
        // find nothing further down.
        if (c.number != 0) {
            EXPECT_EQ(FindDeviceByNumber(c.number), device);
        }
    }
    // Lookup by name ignores case, and both spellings give the same entry.
    EXPECT_EQ(FindDevice("terv26mx12b+"), FindDevice("TERV26MX12B+"));
    EXPECT_EQ(FindDevice("TERV26MX12X"), nullptr);
    EXPECT_EQ(FindDevice(""), nullptr);
    EXPECT_EQ(FindDeviceByNumber(0), nullptr);
    EXPECT_EQ(FindDeviceByNumber(11), nullptr);
    EXPECT_EQ(LayoutNamed("VX5420").plcc.pins, 44);
}

TEST(DeviceTable, EveryDeviceIsFoundByItsOwnNameAndNumber) {
    std::set<int> numbers;
    for (const Device& device : Devices()) {
        EXPECT_EQ(FindDevice(device.name), &device);
        // Devices without a number all carry 0 and are left out of the uniqueness check; for the
        // others, insert reports false in `second` when a number occurs twice.
        if (device.number != 0) {
            EXPECT_TRUE(numbers.insert(device.number).second) << device.name;
        }
        EXPECT_EQ(LayoutOf(device).id, device.layout);
    }
}

// A template has one character for each pin, starting at pin 1: N for a supply pin, X for the
// others. TERV14MX6 has its N at pins 10 and 20, VX5416 at pins 7 and 21.
TEST(DeviceTable, PowerPinsAndVectorTemplates) {
    EXPECT_EQ(VectorTemplate(LayoutNamed("TERV14MX6")), "XXXXXXXXXNXXXXXXXXXN");
    for (const char* name : {"TERV26MX6", "TERV24NK12", "TERV26MX12L", "TERV26W12BL+", "VX5312", "TERV563"}) {
        EXPECT_EQ(VectorTemplate(LayoutNamed(name)), "XXXXXXXXXXXNXXXXXXXXXXXN") << name;
    }
    EXPECT_EQ(VectorTemplate(LayoutNamed("VX5416")), "XXXXXXNXXXXXXXXXXXXXNXXXXXXX");
    EXPECT_EQ(VectorTemplate(LayoutNamed("VX5420")), "XXXXXXXXXXXXXXXXXXXNXXXXXXXXXXXXXXXXXXXN");
    // Pins count from 1, so on this 28-pin part both 0 and 29 are outside and have no role.
    EXPECT_EQ(RoleOf(LayoutNamed("VX5416"), 0), std::nullopt);
    EXPECT_EQ(RoleOf(LayoutNamed("VX5416"), 29), std::nullopt);
}

// The I/O pins carry as many cells as the documenter and the pin-name file count.
TEST(DeviceTable, IoPinsMatchTheCellCounts) {
    struct Case {
        const char* name;
        int ioPins;
        int cellsPerGroup;
    };
    for (const Case& c : {Case{"VX5312", 20, 5}, Case{"VX5420", 24, 6}, Case{"VX5416", 12, 3}}) {
        const Layout& layout = LayoutNamed(c.name);
        int io = 0;
        for (int pin = 1; pin <= layout.pinCount; ++pin)
            io += RoleOf(layout, pin) == PinRole::Io;
        EXPECT_EQ(io, c.ioPins) << c.name;
        EXPECT_EQ(layout.vx->cellsPerGroup * 4, c.ioPins) << c.name;
    }
}

// Each input polarity of a row has exactly one column: the rules cover the row without overlap.
TEST(AndColumns, EverySignalPolarityHasItsOwnColumn) {
    // Counts how often each column of a row is hit when all signals are asked for in both
    // polarities. One hit everywhere means no gap and no overlap. On the VX5416, 26 signal pins
    // give 52 columns and the cells of 12 I/O pins another 24, which fills the 76 AND columns.
    for (LayoutId id : {LayoutId::Terv14Mx6, LayoutId::Terv26Mx6, LayoutId::Terv24Nk12, LayoutId::Terv26Mx12,
                        LayoutId::Terv26Mx12L, LayoutId::Terv26W12BLPlus, LayoutId::Vx5312, LayoutId::Vx5416,
                        LayoutId::Vx5420}) {
        const Layout& layout = LayoutOf(id);
        SCOPED_TRACE(layout.code);
        // A VX row holds AND fuses followed by OR fuses, so only its AND length counts here; a row
        // of the other devices consists of AND columns alone.
        const int width = layout.vx ? layout.vx->andLength : layout.rowWidth;
        std::vector<int> hits(static_cast<std::size_t>(width), 0);
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            const PinRole role = *RoleOf(layout, pin);
            if (role == PinRole::Ground || role == PinRole::Vcc) continue;
            for (bool cell : {false, true}) {
                // Only the I/O pins of VX devices feed the array twice, once from the pin and once
                // from the cell behind it.
                if (cell && (layout.vx == nullptr || role != PinRole::Io)) continue;
                for (bool negated : {false, true}) {
                    auto column = AndColumn(layout, pin, negated, cell);
                    ASSERT_TRUE(column.has_value()) << "pin " << pin;
                    ++hits[static_cast<std::size_t>(*column)];
                }
            }
        }
        for (int column = 0; column < width; ++column) {
            EXPECT_EQ(hits[static_cast<std::size_t>(column)], 1) << "column " << column;
        }
    }
}

// Each pin takes two neighbouring columns, and on the TERV26MX12 the pins alternate between the
// two sides of the package: pin 1 has columns 0 and 1, pin 23 starts at 2, and pin 13 ends the row
// at 43.
TEST(AndColumns, StatedExamples) {
    const Layout& mx12 = LayoutNamed("TERV26MX12");
    EXPECT_EQ(AndColumn(mx12, 1, false), 0);
    EXPECT_EQ(AndColumn(mx12, 1, true), 1);
    EXPECT_EQ(AndColumn(mx12, 13, true), 43);
    EXPECT_EQ(AndColumn(mx12, 23, false), 2);
    EXPECT_EQ(AndColumn(mx12, 24, false), std::nullopt) << "past the row";
    EXPECT_EQ(AndColumn(mx12, 27, false), std::nullopt);
    // Pin 12 is a supply pin and has no column.
    EXPECT_EQ(AndColumn(LayoutNamed("VX5312"), 12, false), std::nullopt);
    // The pin and its cell are separate signals: on pin 15 the pin itself is at column 64 and the
    // cell's feedback at 67, both not negated.
    EXPECT_EQ(AndColumn(LayoutNamed("VX5416"), 15, false, true), 67);
    EXPECT_EQ(AndColumn(LayoutNamed("VX5416"), 15, false, false), 64);
    EXPECT_EQ(AndColumn(LayoutNamed("VX5420"), 5, true, true), 21);
}

// The fuses a fresh design starts with at 1, as the compiler's device table states them.
TEST(SelectionMap, MatchesTheStatedFuses) {
    // Compares the whole map, so a fuse missing from `ones` must be 0. The ASSERT leaves only this
    // lambda at the first difference; the blocks below still run. They share `s`, which therefore
    // has to be cleared before the next device's fuses go in.
    auto expectSet = [](std::string_view name, const std::set<std::size_t>& ones) {
        const FuseMap map = SelectionMap(LayoutNamed(name));
        for (std::size_t f = 0; f < map.Size(); ++f) {
            ASSERT_EQ(map.Get(f), ones.contains(f)) << name << " fuse " << f;
        }
    };
    std::set<std::size_t> s;
    // Four configuration fuses belong to each pin, starting at 2740 - 4 * pin, and the upper two
    // start at 1. Pin 12 gives 2694 and 2695, the end of the 2696-fuse map.
    for (int p = 12; p <= 19; ++p)
        s.insert({2742u - 4u * p, 2743u - 4u * p});
    expectSet("TERV14MX6", s);
    s.clear();
    for (int p = 15; p <= 22; ++p)
        s.insert({3346u - 4u * p, 3347u - 4u * p});
    // The last fuse of the 3289 lies behind the cells' fields and also starts at 1.
    s.insert(3288);
    expectSet("TERV26MX6", s);
    s.clear();
    // Here the lower two of the four fuses are 1: pin 14 gives 4084 and 4085, while 4086 and 4087
    // stay 0.
    for (int p = 14; p <= 23; ++p)
        s.insert({4140u - 4u * p, 4141u - 4u * p});
    expectSet("TERV24NK12B", s);
    s.clear();
    for (int p = 14; p <= 23; ++p)
        s.insert({5944u - 4u * p, 5945u - 4u * p});
    // From the clock selection fuse at 5892 to the end of the map, every fuse starts at 1.
    for (std::size_t f = 5892; f <= 5957; ++f)
        s.insert(f);
    expectSet("TERV26W12BL+", s);
    s.clear();
    // With two fuses to a cell and both at 1, pins 23 down to 14 fill 5808 to 5827 without a gap.
    for (int p = 14; p <= 23; ++p)
        s.insert({5808u + 2u * (23 - p), 5809u + 2u * (23 - p)});
    expectSet("TERV26MX12", s);
    expectSet("TERV26W12BL", s);
    s.clear();
    for (int p = 14; p <= 23; ++p)
        s.insert({5808u + 4u * (23 - p), 5809u + 4u * (23 - p)});
    // Behind the last cell's field, 5844 to 5847, come the zero-power fuse at 5848 and the 24
    // fuses of the three signature characters.
    for (std::size_t f = 5848; f <= 5872; ++f)
        s.insert(f);
    expectSet("TERV26MX12B+", s);
    s.clear();
    // In each of the 80 rows of 168 fuses the first 84 are the AND part and start at 0; the other
    // 84 are the OR part and start at 1.
    for (std::size_t r = 0; r < 80; ++r)
        for (std::size_t f = 0; f < 84; ++f)
            s.insert(r * 168 + 84 + f);
    expectSet("VX5312", s);
    s.clear();
    // The first two rows have no OR part and are 124 fuses long, so row 2 starts at 248 and its OR
    // part at 248 + 124 = 372. From there the 52 OR fuses repeat every 176.
    for (std::size_t r = 0; r < 120; ++r)
        for (std::size_t f = 0; f < 52; ++f)
            s.insert(372 + 176 * r + f);
    for (std::size_t f = 22087; f <= 22102; ++f)
        s.insert(f);
    expectSet("VX5420", s);
    s.clear();
    for (std::size_t r = 0; r < 64; ++r)
        for (std::size_t f = 0; f < 50; ++f)
            s.insert(r * 126 + 76 + f);
    // The last fuse of the map, 8487, is not in this range and starts at 0.
    for (std::size_t f = 8479; f <= 8486; ++f)
        s.insert(f);
    expectSet("VX5416", s);
}

// The cells' rows agree with where the JEDEC files put their notes and with the status counts.
TEST(TervCells, RowsMatchTheFileNotes) {
    const TervArray& mx12 = *LayoutNamed("TERV26MX12").terv;
    const std::size_t noteFuses[] = {44, 440, 924, 1496, 2156, 2904, 3652, 4312, 4884, 5368};
    for (std::size_t k = 0; k < mx12.cells.size(); ++k) {
        EXPECT_EQ(mx12.cells[k].pin, 23 - k);
        EXPECT_EQ(mx12.cells[k].enableRow * 44u, noteFuses[k]);
        // The last cell has no successor; its terms run up to the preset row, 5764 / 44 = 131.
        const std::size_t next = k + 1 < mx12.cells.size() ? mx12.cells[k + 1].enableRow : mx12.presetRow;
        EXPECT_EQ(mx12.cells[k].firstTermRow + mx12.cells[k].terms, next) << "terms run up to the next cell";
    }
    EXPECT_EQ(mx12.presetRow * 44u, 5764u);
    EXPECT_EQ(ConfigFuse(mx12, 9), 5826u);

    const TervArray& nk12 = *LayoutNamed("TERV24NK12").terv;
    for (std::size_t k = 0; k < nk12.cells.size(); ++k) {
        // Every cell takes nine rows, 396 fuses, so the enable rows are 1, 10, 19 and so on up to
        // the preset row at 91.
        EXPECT_EQ(nk12.cells[k].enableRow * 44u, 44 + 396 * k);
        EXPECT_EQ(ConfigFuse(nk12, k), 4140u - 4u * nk12.cells[k].pin);
    }
    EXPECT_EQ(nk12.presetRow * 44u, 4004u);

    const TervArray& mx6 = *LayoutNamed("TERV14MX6").terv;
    for (std::size_t k = 0; k < mx6.cells.size(); ++k) {
        // The cells' terms come first, eight rows of 36 fuses each; the enable rows follow from
        // row 64 on, then preset at 72 and clear at 73.
        EXPECT_EQ(mx6.cells[k].firstTermRow * 36u, 288 * k) << "N Output Pin notes every 288 fuses";
        EXPECT_EQ(ConfigFuse(mx6, k), 2740u - 4u * mx6.cells[k].pin);
    }
    EXPECT_EQ(mx6.cells[0].enableRow * 36u, 2304u);
    EXPECT_EQ(mx6.presetRow * 36u, 2592u);
    EXPECT_EQ(mx6.clearRow * 36u, 2628u);
    // The configuration fuses begin directly behind the last AND row, so a wrong row count shifts
    // them all.
    EXPECT_EQ(mx6.andRows * 36u, ConfigFuse(mx6, 0));

    const TervArray& mx26 = *LayoutNamed("TERV26MX6").terv;
    EXPECT_EQ(mx26.cells[0].enableRow * 44u, 2816u);
    EXPECT_EQ(mx26.presetRow * 44u, 3168u);
    EXPECT_EQ(mx26.andRows * 44u, ConfigFuse(mx26, 0));

    const TervArray& w12 = *LayoutNamed("TERV26W12BL+").terv;
    EXPECT_EQ(*w12.clockRow * 44u, 5808u);
    EXPECT_EQ(w12.andRows * 44u, ConfigFuse(w12, 0));
    // A cell's field has four fuses here, so cell 9's start plus 4 is the first fuse behind all
    // the cells.
    EXPECT_EQ(ConfigFuse(w12, 9) + 4, *w12.clockSelectionFuse);
    const TervArray& l = *LayoutNamed("TERV26MX12L").terv;
    EXPECT_EQ(ConfigFuse(l, 9) + 4, *l.zeroPowerFuse);
    // Cells count down from pin 23, which makes pin 14 cell 9; pin 13 is an input without a cell.
    EXPECT_EQ(CellOfPin(l, 14), 9u);
    EXPECT_EQ(CellOfPin(l, 13), std::nullopt);
}

// Which fuses decide whether a cell's feedback is inverted differs between the three layouts, so
// each is taken from its fresh state, not inverted, to an inverted one. Cell 0 is used throughout.
TEST(TervCells, FeedbackPolarityFromTheConfiguration) {
    const Layout& plain = LayoutNamed("TERV26MX12");
    FuseMap fuses = SelectionMap(plain);  // c and c + 1 both 1: not inverted
    EXPECT_FALSE(FeedbackInverted(*plain.terv, 0, fuses));
    fuses.Set(5809, false);  // REG clears c + 1 with NEG unset
    EXPECT_TRUE(FeedbackInverted(*plain.terv, 0, fuses));

    const Layout& mx6 = LayoutNamed("TERV14MX6");
    fuses = SelectionMap(mx6);
    // In a fresh map of this device c and c + 1 are 0 and c + 2 and c + 3 are 1, so both calls
    // below change a fuse.
    const std::size_t c = ConfigFuse(*mx6.terv, 0);
    EXPECT_FALSE(FeedbackInverted(*mx6.terv, 0, fuses));
    fuses.Set(c, true);       // NEG
    fuses.Set(c + 3, false);  // FEED_REG
    EXPECT_TRUE(FeedbackInverted(*mx6.terv, 0, fuses));

    const Layout& l = LayoutNamed("TERV26MX12L");
    fuses = SelectionMap(l);  // c, c+1 at 1, c+2, c+3 at 0: c+1 differs from c+2
    EXPECT_FALSE(FeedbackInverted(*l.terv, 0, fuses));
    fuses.Set(ConfigFuse(*l.terv, 0) + 1, false);  // c+1 equal to c+2, c+3 unlike c
    EXPECT_TRUE(FeedbackInverted(*l.terv, 0, fuses));
}

// The VX cells sit where the JEDEC files open their configuration fields and where the status
// reader looks for the global terms.
TEST(VxCells, BasesMatchTheFileFields) {
    const Layout& v5312 = LayoutNamed("VX5312");
    EXPECT_EQ(LccBase(v5312, 2), 13784u);
    EXPECT_EQ(LccBase(v5312, 14), 13788u);
    EXPECT_EQ(LccBase(v5312, 23), 24u * 23 + 13452);
    EXPECT_EQ(IocBase(v5312, 2), 13801u);
    EXPECT_EQ(LccBase(v5312, 12), std::nullopt);
    const Layout& v5420 = LayoutNamed("VX5420");
    EXPECT_EQ(LccBase(v5420, 5), 21775u);
    // A cell has 13 fuses, so base + 12 is its last one; the signature starts at 22087.
    EXPECT_EQ(*LccBase(v5420, 36) + 12, 22086u) << "the cells end where the signature begins";
    // The I/O pins are 5 to 16 and 25 to 36. The pins between them have no cell, so pin 25 follows
    // pin 16 directly.
    EXPECT_EQ(*LccBase(v5420, 16) + 13, *LccBase(v5420, 25));
    const Layout& v5416 = LayoutNamed("VX5416");
    EXPECT_EQ(LccBase(v5416, 15), 8323u);
    EXPECT_EQ(*LccBase(v5416, 20) + 13, *LccBase(v5416, 22));
    EXPECT_EQ(*LccBase(v5416, 27) + 12, 8478u);
    EXPECT_EQ(LccBase(v5416, 21), std::nullopt);

    // An input pin has two fuses at base + 2 * pin: pin 2 of the VX5420 starts at 21751, right
    // behind the 11 fuses counted from gbcBase.
    EXPECT_EQ(v5420.vx->inputCells[0].base + 2 * 2, 21751u);
    EXPECT_EQ(v5416.vx->inputCells[0].base + 2 * 2, 8299u);
    // The second fuse of pin 14 is 8322, and the cell of pin 15 starts at the next one.
    EXPECT_EQ(v5416.vx->inputCells[1].base + 2 * 14 + 1, 8322u);
    EXPECT_EQ(v5420.vx->gbcBase + 11, 21751u);

    EXPECT_EQ(RowStart(v5420, 2), 248u);
    // Row 121 is the last one with an OR part; behind it the global rows go on at 21368, 124 fuses
    // apart.
    EXPECT_EQ(RowStart(v5420, 121) + 176, 21368u);
    EXPECT_EQ(RowStart(v5312, 80), 13440u);
    const std::pair<const Layout*, std::vector<std::uint16_t>> globals[] = {
        {&v5312, {13440, 13524, 13608, 13692}},
        {&v5416, {8064, 8140, 8216}},
        {&v5420, {0, 124, 21368, 21492, 21616}},
    };
    for (const auto& [layout, fuses] : globals) {
        ASSERT_EQ(layout->vx->globalRows.size(), fuses.size());
        for (std::size_t i = 0; i < fuses.size(); ++i)
            EXPECT_EQ(layout->vx->globalRows[i].firstFuse, fuses[i]);
    }
}

// Every OR column belongs to one line of one I/O pin or to one global control.
TEST(VxCells, OrColumnsCoverTheArrayOnce) {
    for (const char* name : {"VX5312", "VX5416", "VX5420"}) {
        const Layout& layout = LayoutNamed(name);
        std::vector<int> hits(layout.vx->orColumns, 0);
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            for (int line = 0; line < 4; ++line) {
                auto column = OrColumn(layout, pin, line);
                // A pin has OR columns exactly when it is an I/O pin, and then for all four lines,
                // 0 to 3.
                EXPECT_EQ(column.has_value(), RoleOf(layout, pin) == PinRole::Io) << name << " pin " << pin;
                if (column) ++hits.at(static_cast<std::size_t>(*column));
            }
        }
        // The pins leave some columns over: on the VX5416 they take 12 * 4 = 48, and the global
        // controls must account for the rest.
        for (std::uint16_t column : layout.vx->globalColumns)
            ++hits.at(column);
        for (std::size_t column = 0; column < hits.size(); ++column) {
            EXPECT_EQ(hits[column], 1) << name << " column " << column;
        }
    }
    const Layout& v5420 = LayoutNamed("VX5420");
    EXPECT_EQ(OrColumn(v5420, 25, 0), 52) << "pin 25 lands in the second OR array";
    EXPECT_EQ(OrColumn(v5420, 5, 4), std::nullopt);
}

// The 44-pin package has four pins without a connection, 1, 17, 23 and 39, and the DIP number
// falls back by one more after each: 2 is 1, 18 is 16 and 44 is 40. The result 0 means no such
// pin, also for numbers out of range.
TEST(Package, PlccPinsOfTheVx5420) {
    EXPECT_EQ(PlccToDipPin(2), 1);
    EXPECT_EQ(PlccToDipPin(18), 16);
    EXPECT_EQ(PlccToDipPin(44), 40);
    for (int nc : {1, 17, 23, 39, 0, 45})
        EXPECT_EQ(PlccToDipPin(nc), 0) << nc;
    for (int dip = 1; dip <= 40; ++dip)
        EXPECT_EQ(PlccToDipPin(DipToPlccPin(dip)), dip);
    EXPECT_EQ(DipToPlccPin(41), 0);
}

// A character takes eight fuses, and the signature must end the map, or end just before the row
// swap fuse where a layout has one. For the VX5312 that is 14024 + 8 * 8 = 14088, its fuse count.
// Devices without a signature are passed over.
TEST(Signature, FieldsFitTheirMaps) {
    for (const Device& device : Devices()) {
        const Layout& layout = LayoutOf(device);
        if (layout.signature.characters == 0) continue;
        const std::size_t end = layout.signature.firstFuse + 8u * layout.signature.characters;
        const bool swapFuseLast = layout.vx && layout.vx->rowSwapFuse;
        EXPECT_EQ(end, swapFuseLast ? *layout.vx->rowSwapFuse : layout.fuseCount) << device.name;
    }
    EXPECT_EQ(LayoutNamed("TERV26MX12B+").signature.characters, 3);
    EXPECT_EQ(LayoutNamed("VX5312").signature.firstFuse, 14024);
}

// Folding splits a part's text into the code of the device with the same fuse map and the flags
// `b` and `bPlus`; CodeWithVariant puts the text together again. Thus 26MX12B+ becomes 26MX12L
// with both flags, since it has the L part's map of 5873 fuses and not the 5828 of the 26MX12.
// Unlike FindDevice, folding minds the case.
TEST(Variants, BPartsFoldIntoTheCodeOfTheirSibling) {
    struct Case {
        const char* shown;
        const char* code;
        bool b, bPlus;
    };
    const Case cases[] = {
        {"26MX12B", "26MX12", true, false},
        {"24NK12B", "24NK12", true, false},
        {"26MX12B+", "26MX12L", true, true},
        // A map of its own, no plain sibling, or no such part: the text is a code of its own.
        {"26W12BL+", "26W12BL+", false, false},
        {"26W12B", "26W12B", false, false},
        {"26MX12L", "26MX12L", false, false},
        {"26mx12b", "26mx12b", false, false},
    };
    for (const Case& c : cases) {
        const VariantCode folded = FoldVariant(c.shown);
        EXPECT_EQ(folded.code, c.code) << c.shown;
        EXPECT_EQ(folded.b, c.b) << c.shown;
        EXPECT_EQ(folded.bPlus, c.bPlus) << c.shown;
        // Going back must give the text exactly, also where nothing was folded.
        EXPECT_EQ(CodeWithVariant(folded.code, folded.b, folded.bPlus), c.shown);
    }
    // A flag for which the code has no part shows nothing.
    EXPECT_EQ(CodeWithVariant("26MX12L", true, false), "26MX12L");
    // `bPlus` counts only together with `b`; with both set, the 26MX12 still shows only B, because
    // the B+ part belongs to the code 26MX12L.
    EXPECT_EQ(CodeWithVariant("26MX12", false, true), "26MX12");
    EXPECT_EQ(CodeWithVariant("26MX12", true, true), "26MX12B");
    EXPECT_EQ(CodeWithVariant("26W12BL", true, true), "26W12BL");

    // Every folded part is a device whose map is that of the device its code names.
    for (const Device& device : Devices()) {
        // Cuts off the letters before the first digit: TERV26MX12B+ becomes 26MX12B+.
        const std::string shown(device.name.substr(device.name.find_first_of("0123456789")));
        const VariantCode folded = FoldVariant(shown);
        EXPECT_EQ(CodeWithVariant(folded.code, folded.b, folded.bPlus), shown);
        if (!folded.b) continue;
        const Device* sibling = FindDeviceByCode(folded.code, Variant::None);
        ASSERT_NE(sibling, nullptr) << device.name;
        EXPECT_EQ(sibling->layout, device.layout) << device.name;
    }
}

}  // namespace
}  // namespace orvex::pld
