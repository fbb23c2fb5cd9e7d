// What every chip model shares: the three-valued term and sum rules, the settle loop that clocks
// only settled logic, pins that the chip drives, and the socket's drives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pld/device.h"
#include "pld/logic/array.h"
#include "pld/logic/chip.h"

namespace orvex::pld::logic {
namespace {

TEST(Array, ThreeValuedTermsAndSums) {
    struct Case {
        std::string levels;  // column i carries levels[i]; every column connected
        char term;
        char sum;
    };
    const Case cases[] = {
        {"11", '1', '1'}, {"1X", 'X', '1'}, {"XC", 'C', 'X'}, {"CX", 'X', 'C'}, {"XC0", '0', 'X'},
        {"Z1", '1', '1'}, {"ZZ", '1', '1'}, {"00", '0', '0'}, {"0X", '0', 'X'}, {"C0", '0', 'C'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levels);
        LineLevels levels;
        LineSet all;
        for (int i = 0; i < static_cast<int>(c.levels.size()); ++i) {
            levels.Put(i, c.levels[static_cast<std::size_t>(i)]);
            all.Set(i);
        }
        EXPECT_EQ(levels.And(all), c.term);
        EXPECT_EQ(levels.Or(all), c.sum);
    }
    // A term with no connected column is true, a sum with none false.
    EXPECT_EQ(LineLevels{}.And(LineSet{}), '1');
    EXPECT_EQ(LineLevels{}.Or(LineSet{}), '0');
}

TEST(Array, ConnectedPairsMakeATermFalse) {
    FuseMap fuses(8);
    fuses.Fill(true);
    fuses.Set(4, false);
    fuses.Set(5, false);  // the third pair both connected
    EXPECT_TRUE(CompileTerm(fuses, 0, 8, PairRule::AnyPair).alwaysFalse);
    EXPECT_FALSE(CompileTerm(fuses, 0, 8, PairRule::FirstPair).alwaysFalse);
    fuses.Set(0, false);
    fuses.Set(1, false);
    EXPECT_TRUE(CompileTerm(fuses, 0, 8, PairRule::FirstPair).alwaysFalse);
}

// Every device of the table has a chip, in its package, that steps a vector of its template.
TEST(Models, EveryDeviceHasAChip) {
    for (const Device& device : Devices()) {
        SCOPED_TRACE(device.name);
        const Layout& layout = LayoutOf(device);
        auto chip = MakeChip(device.name, SelectionMap(layout));
        ASSERT_NE(chip, nullptr);
        EXPECT_EQ(chip->Pins(), layout.pinCount);
        std::string v = VectorTemplate(layout);
        EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
        EXPECT_EQ(MakeChip(device.name, FuseMap(layout.fuseCount - 1u)), nullptr);
    }
}

// Fuse placement on a VX5416: column of a pin or node literal, and rows of one OR column.
class Vx5416Map {
  public:
    Vx5416Map() : layout_(LayoutOf(LayoutId::Vx5416)), map_(SelectionMap(layout_)) {}
    void Cell(int pin, bool positive, bool registered, bool sumFeedback) {
        const std::size_t l = *LccBase(layout_, pin);
        map_.Set(l + 3, true);   // clock: the global clock, rising edge
        map_.Set(l + 12, true);  // a D flip-flop
        map_.Set(l + 4, sumFeedback);
        map_.Set(l + 6, !registered);  // output from sum A, else the register
        map_.Set(l + 8, positive);
        map_.Set(l + 9, true);
        map_.Set(l + 10, true);  // always driven
    }
    void Term(int pin, std::vector<std::pair<int, bool>> literals, bool node = false) {
        const int row = next_++;
        map_.Fill(126 * row, 76, true);
        for (auto [p, negated] : literals) {
            const bool cell = node && RoleOf(layout_, p) == PinRole::Io;
            map_.Set(126 * row + *AndColumn(layout_, p, negated, cell), false);
        }
        map_.Set(126 * row + 76 + *OrColumn(layout_, pin, 0), false);
    }
    const FuseMap& Map() const { return map_; }

  private:
    const Layout& layout_;
    FuseMap map_;
    int next_ = 0;
};

std::string Vector(int pins, std::vector<std::pair<int, char>> set) {
    std::string v(static_cast<std::size_t>(pins), 'X');
    for (auto [p, c] : set)
        v[static_cast<std::size_t>(p - 1)] = c;
    return v;
}

// a -> node -> node -> register, and a changes in the vector that clocks: the register takes
// the new value, because it is clocked only once the chain has settled.
TEST(SettleLoop, ClocksOnlySettledLogic) {
    Vx5416Map m;
    m.Cell(15, true, false, true);
    m.Term(15, {{2, false}});
    m.Cell(16, true, false, true);
    m.Term(16, {{15, false}}, true);
    m.Cell(17, true, true, false);
    m.Term(17, {{16, false}}, true);
    auto chip = MakeChip(LayoutId::Vx5416, m.Map());
    ASSERT_NE(chip, nullptr);
    std::string v = Vector(28, {{1, '0'}, {2, '0'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
    v = Vector(28, {{1, 'C'}, {2, '1'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
    EXPECT_EQ(chip->Register(17), '1');
    EXPECT_EQ(chip->Pin(17), '1');
}

// A latch held through its own pin: y = s # y & !r. A don't-care on the pin leaves the level
// the chip drives, in Compare and in Capture.
TEST(SettleLoop, PinLatchSurvivesDontCare) {
    Vx5416Map m;
    m.Cell(15, true, false, false);
    m.Term(15, {{2, false}});
    m.Term(15, {{15, false}, {3, true}});
    auto chip = MakeChip(LayoutId::Vx5416, m.Map());
    ASSERT_NE(chip, nullptr);
    std::string v = Vector(28, {{2, '1'}, {3, '0'}, {15, 'H'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).failed);
    v = Vector(28, {{2, '0'}, {3, '0'}, {15, 'X'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).failed);
    EXPECT_EQ(chip->Pin(15), '1');
    v = Vector(28, {{2, '0'}, {3, '0'}, {15, 'X'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Capture).failed);
    EXPECT_EQ(v[14], 'H');
    v = Vector(28, {{2, '0'}, {3, '1'}, {15, 'L'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).failed);
}

// A preload vector applies a don't-care on a driven pin, so that the register does not load
// the level the pin showed before: here the inverted register.
TEST(SettleLoop, PreloadAppliesDontCareOnDrivenPins) {
    Vx5416Map m;
    m.Cell(15, false, true, false);
    m.Term(15, {{15, false}}, true);  // holds
    auto chip = MakeChip(LayoutId::Vx5416, m.Map());
    ASSERT_NE(chip, nullptr);
    std::string v = Vector(28, {{1, 'P'}, {15, '1'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
    EXPECT_EQ(chip->Register(15), '1');
    v = Vector(28, {{1, '0'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
    EXPECT_EQ(chip->Pin(15), '0');  // active low
    v = Vector(28, {{1, 'P'}, {15, 'X'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare).unstable);
    EXPECT_EQ(chip->Register(15), '1');
    // Reset restores the power-up state.
    chip->Reset();
    EXPECT_EQ(chip->Register(15), '0');
    EXPECT_EQ(chip->Pin(15), 'X');
}

// A ring that never settles: the watch hears of the wait once, and abandoning the vector
// leaves it uncompared.
TEST(SettleLoop, WatchSeesLongSettlesAndAbandons) {
    struct Watch : SettleWatch {
        int asked = 0, waiting = 0, settled = 0, abandonAt = -1;
        bool Abandon() override { return ++asked == abandonAt; }
        void Waiting() override { ++waiting; }
        void Settled() override { ++settled; }
    };
    Vx5416Map m;
    m.Cell(15, true, false, false);
    m.Term(15, {{15, true}, {2, false}});  // y = !y while pin 2
    auto chip = MakeChip(LayoutId::Vx5416, m.Map());
    ASSERT_NE(chip, nullptr);
    Watch watch;
    std::string v = Vector(28, {{2, '0'}, {15, 'L'}});
    EXPECT_FALSE(chip->Step(v, StepMode::Compare, &watch).failed);
    EXPECT_EQ(watch.waiting, 0);
    v = Vector(28, {{2, '1'}, {15, 'L'}});
    StepResult r = chip->Step(v, StepMode::Compare, &watch);
    EXPECT_TRUE(r.unstable);
    EXPECT_EQ(r.unstableItems, std::vector<int>{1});
    EXPECT_EQ(watch.waiting, 1);
    EXPECT_EQ(watch.settled, 1);
    watch = Watch{};
    watch.abandonAt = 30;
    v = Vector(28, {{2, '1'}, {15, 'X'}});
    r = chip->Step(v, StepMode::Capture, &watch);
    EXPECT_TRUE(r.abandoned);
    EXPECT_EQ(v[14], 'X');
    EXPECT_EQ(watch.settled, 1);
}

// In a socket, a pull resistor loses against the chip's output and a forced driver wins; a
// released pin takes the pull's level.
TEST(Socket, DrivesAndPulls) {
    Vx5416Map m;
    m.Cell(15, true, false, false);
    m.Term(15, {{2, false}});
    auto chip = MakeChip("VX5416", m.Map());
    ASSERT_NE(chip, nullptr);
    std::vector<PinDrive> drives(28, PinDrive{'0', false});
    drives[1] = {'1', true};  // pin 2
    EXPECT_TRUE(chip->Settle(drives));
    EXPECT_TRUE(chip->Drives(15));
    EXPECT_EQ(chip->Pin(15), '1');
    drives[14] = {'0', true};  // pin 15 forced low against the chip
    EXPECT_TRUE(chip->Settle(drives));
    EXPECT_EQ(chip->Pin(15), '0');
    EXPECT_EQ(chip->Output(15), '1');
    drives[1] = {'0', true};
    drives[14] = {'1', false};
    EXPECT_TRUE(chip->Settle(drives));
    EXPECT_EQ(chip->Pin(15), '0');
    EXPECT_EQ(MakeChip("NO-SUCH-PART", m.Map()), nullptr);
}

}  // namespace
}  // namespace orvex::pld::logic
