// The VX array parts: an AND array of product terms, an OR array of sums, a global cell with the
// clocks and the asynchronous controls, one logic control cell (a flip-flop with its clock,
// type and source selections) and one I/O cell (polarity, output enable, input register or
// latch) per I/O pin, and input cells with a register or latch on the input pins.
//
// One engine serves the three parts. The row and cell fuses come from the device table; what a
// column of the AND array carries, the order of the global cell and the meaning of the cell
// codes are this file's own tables, so that they and the compiler's tables check each other.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "pld/logic/array.h"
#include "pld/logic/engines.h"
#include "pld/logic/levels.h"

namespace orvex::pld::logic {
namespace {

// A run of pins whose AND columns step by `step` from pin to pin; -1 for a line it lacks.
struct ColumnRun {
    std::uint8_t firstPin;
    std::uint8_t lastPin;
    std::int8_t step;
    std::int16_t pin, notPin, node, notNode;  // columns of the first pin of the run
};

// What a cell's two-fuse source code selects: the register or one of the first three sums.
enum class Source : std::uint8_t { Flop, Sum0, Sum1, Sum2 };

// The global cell, evaluated in this order. A clock choice reads two fuses: 00 the first
// pin, 01 the second, 10 the product term, 11 ends the evaluation for this pass; the third fuse
// at 0 inverts the clock.
enum class GlobalKind : std::uint8_t { PinChoice, ClockChoice, Term, Column };
enum class GlobalSignal : std::uint8_t {
    Clock,
    IoClock,
    InputClock,
    Mode,
    AllReset,
    AllPreset,
    Load,
    Observe
};
constexpr int kSignals = 8;

struct GlobalStep {
    GlobalKind kind;
    GlobalSignal signal;
    std::uint8_t half;
    std::uint8_t fuse;    // offset from the global cell's first fuse
    std::int16_t source;  // term index (from 0) or OR column
};

struct VxModel {
    LayoutId layout;
    int passLimit;
    std::array<std::uint8_t, 2> dedicated;  // the two dedicated input pins, also the clock pins
    std::array<std::uint8_t, 2> preload;    // pins whose 'P' marks a preload vector (0: none)
    std::uint8_t secondHalfFrom;            // I/O pins from here on belong to the second half
    std::span<const ColumnRun> columns;
    std::array<std::int16_t, 13> cellFuses;  // offset of b0..b12 from the cell base; -1 reads 0
    std::array<Source, 4> sources;           // source of the code (x, y) at index 2x + y
    std::span<const GlobalStep> global;
    bool secondPlaneReversed;  // OR fuses of the second row group run backwards
};

using enum GlobalKind;
using enum GlobalSignal;

constexpr std::array<ColumnRun, 26> kColumns5416{{
    {1, 1, 0, 9, 8, -1, -1},     {2, 2, 0, 15, 14, -1, -1},   {3, 3, 0, 20, 21, -1, -1},
    {4, 4, 0, 27, 26, -1, -1},   {5, 5, 0, 32, 33, -1, -1},   {6, 6, 0, 39, 38, -1, -1},
    {8, 8, 0, 45, 44, -1, -1},   {9, 9, 0, 50, 51, -1, -1},   {10, 10, 0, 57, 56, -1, -1},
    {11, 11, 0, 62, 63, -1, -1}, {12, 12, 0, 69, 68, -1, -1}, {13, 13, 0, 72, 73, -1, -1},
    {14, 14, 0, 75, 74, -1, -1}, {15, 15, 0, 64, 65, 67, 66}, {16, 16, 0, 58, 59, 61, 60},
    {17, 17, 0, 52, 53, 55, 54}, {18, 18, 0, 49, 48, 70, 71}, {19, 19, 0, 43, 42, 46, 47},
    {20, 20, 0, 37, 36, 40, 41}, {22, 22, 0, 31, 30, 34, 35}, {23, 23, 0, 25, 24, 28, 29},
    {24, 24, 0, 19, 18, 22, 23}, {25, 25, 0, 13, 12, 16, 17}, {26, 26, 0, 7, 6, 10, 11},
    {27, 27, 0, 1, 0, 4, 5},     {28, 28, 0, 2, 3, -1, -1},
}};
constexpr std::array<ColumnRun, 8> kColumns5420{{
    {1, 1, 0, 7, 6, -1, -1},
    {2, 4, 2, 9, 8, -1, -1},
    {5, 16, 8, 19, 18, 21, 20},
    {17, 19, 2, 119, 118, -1, -1},
    {21, 21, 0, 117, 116, -1, -1},
    {22, 24, -2, 115, 114, -1, -1},
    {25, 36, -8, 103, 102, 105, 104},
    {37, 39, -2, 5, 4, -1, -1},
}};
constexpr std::array<ColumnRun, 6> kColumns5312{{
    {1, 1, 0, 0, 1, -1, -1},
    {2, 6, 4, 2, 3, 4, 5},
    {7, 11, 4, 26, 27, 24, 25},
    {13, 13, 0, 22, 23, -1, -1},
    {14, 19, 4, 46, 47, 44, 45},
    {20, 23, 4, 68, 69, 70, 71},
}};

constexpr std::array<GlobalStep, 6> kGlobal5416{{
    {PinChoice, Clock, 0, 0, 0},
    {ClockChoice, IoClock, 0, 1, 66},
    {ClockChoice, InputClock, 0, 4, 65},
    {Term, Mode, 0, 0, 64},
    {Column, AllReset, 0, 0, 1},
    {Column, AllPreset, 0, 0, 0},
}};
constexpr std::array<GlobalStep, 15> kGlobal5420{{
    {PinChoice, Clock, 0, 0, 0},
    {ClockChoice, IoClock, 0, 1, 0},
    {PinChoice, Clock, 1, 4, 0},
    {ClockChoice, IoClock, 1, 5, 122},
    {ClockChoice, InputClock, 0, 8, 124},
    {Term, Mode, 0, 0, 1},
    {Term, Mode, 1, 0, 123},
    {Column, AllReset, 0, 0, 0},
    {Column, AllPreset, 0, 0, 1},
    {Column, Load, 0, 0, 2},
    {Column, Observe, 0, 0, 3},
    {Column, AllReset, 1, 0, 100},
    {Column, AllPreset, 1, 0, 101},
    {Column, Load, 1, 0, 102},
    {Column, Observe, 1, 0, 103},
}};
constexpr std::array<GlobalStep, 10> kGlobal5312{{
    {PinChoice, Clock, 0, 0, 0},
    {ClockChoice, IoClock, 0, 1, 80},
    {PinChoice, Clock, 1, 4, 0},
    {ClockChoice, IoClock, 1, 5, 81},
    {Term, Mode, 0, 0, 82},
    {Term, Mode, 1, 0, 83},
    {Column, AllReset, 0, 0, 20},
    {Column, AllPreset, 0, 0, 21},
    {Column, AllReset, 1, 0, 82},
    {Column, AllPreset, 1, 0, 83},
}};

using enum Source;
constexpr std::array<std::int16_t, 13> kDenseCell{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// The 24-pin part interleaves the cells of its two groups and has no input-register data select.
constexpr std::array<std::int16_t, 13> kInterleavedCell{0, 1, 2, 3, 8, 9, 10, 11, 17, 18, 19, -1, 16};

constexpr std::array<VxModel, 3> kModels{{
    {.layout = LayoutId::Vx5312,
     .passLimit = 100,
     .dedicated = {1, 13},
     .preload = {1, 13},
     .secondHalfFrom = 14,
     .columns = kColumns5312,
     .cellFuses = kInterleavedCell,
     .sources = {Flop, Sum0, Sum1, Sum2},
     .global = kGlobal5312,
     .secondPlaneReversed = false},
    {.layout = LayoutId::Vx5416,
     .passLimit = 100,
     .dedicated = {1, 28},
     .preload = {1, 0},
     .secondHalfFrom = 0,
     .columns = kColumns5416,
     .cellFuses = kDenseCell,
     .sources = {Flop, Sum1, Sum0, Sum2},
     .global = kGlobal5416,
     .secondPlaneReversed = false},
    {.layout = LayoutId::Vx5420,
     .passLimit = 150,
     .dedicated = {1, 21},
     .preload = {21, 0},
     .secondHalfFrom = 21,
     .columns = kColumns5420,
     .cellFuses = kDenseCell,
     .sources = {Flop, Sum1, Sum0, Sum2},
     .global = kGlobal5420,
     .secondPlaneReversed = true},
}};

// One column of the AND array: the array input it carries.
struct ColumnSource {
    int pin = 0;
    bool node = false;
    bool inverted = false;
};

// The clock of a flip-flop, by its code (b2, b3).
enum class ClockSource : std::uint8_t { GlobalInverted, Global, SumC, SumD };

// What an input register does, by its code: (1, 0) registers on an edge, (0, 1) latches while
// its clock is high; an I/O cell at (1, 1) is always driven and reads its pin directly.
enum class InputMode : std::uint8_t { Direct, Latch, Register, Output };

constexpr InputMode InputModeOf(bool x, bool y) {
    return x ? (y ? InputMode::Output : InputMode::Register) : (y ? InputMode::Latch : InputMode::Direct);
}

// The cell fuses of an I/O pin, decoded once. Fuses b0 .. b12 of the cell give the flip-flop
// type (b0, b1, b12), the clock (b2, b3), the feedback (b4, b5) and output (b6, b7) sources, the
// polarity (b8), the input mode (b9, b10) and the use of sum D as the register data (b11).
struct LogicCell {
    int pin = 0;
    int half = 0;
    std::array<int, 4> sumColumns{};
    int flopType = 0;        // 2 b0 + b1
    bool typeFixed = false;  // b12: the mode term does not switch the type
    ClockSource clock = ClockSource::GlobalInverted;
    Source feedback = Flop;
    Source output = Flop;
    bool activeHigh = false;  // b8
    InputMode input = InputMode::Direct;
    bool sumDData = false;      // b11: sum D feeds the input register and the array, and the pin is driven
    bool globalReset = false;   // the cell's own sum C serves another purpose
    bool globalPreset = false;  // likewise sum B
    // Node state.
    std::array<char, 4> sum{'X', 'X', 'X', 'X'};
    char q = '0', savedQ = '0', inputRegister = '0';
    char node = 'X', pinInput = 'X';
    char history1 = '1', history2 = '1';
    bool cellClocked = false, inputClocked = false;
};

struct InputCell {
    int pin = 0;
    InputMode mode = InputMode::Direct;
    char inputRegister = '0';
    char pinInput = 'X';
    bool clocked = false;
};

struct GlobalValues {
    std::array<std::array<char, kSignals>, 2> now{};
    std::array<std::array<char, kSignals>, 2> previous{};
    char Get(GlobalSignal s, int half) const { return now[half][static_cast<int>(s)]; }
    char Previous(GlobalSignal s, int half) const { return previous[half][static_cast<int>(s)]; }
};

class VxChip final : public Chip {
  public:
    VxChip(const Layout& layout, const VxModel& model, const FuseMap& fuses)
        : Chip(layout.pinCount, model.passLimit), model_(model), gbc_(layout.vx->gbcBase) {
        const VxArray& vx = *layout.vx;
        CompileTerms(layout, fuses);
        CompileColumns(vx.andLength);
        CompileSums(layout, fuses);
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            if (RoleOf(layout, pin) == PinRole::Io) cells_.push_back(CompileCell(layout, pin, fuses));
        }
        for (const InputCellGroup& group : vx.inputCells) {
            for (int pin = group.firstPin; pin <= group.lastPin; ++pin) {
                const std::size_t f = group.base + 2u * static_cast<std::size_t>(pin);
                inputCells_.push_back({pin, InputModeOf(fuses.Get(f), fuses.Get(f + 1))});
            }
        }
        cellOfPin_.assign(static_cast<std::size_t>(layout.pinCount) + 1, -1);
        inputOfPin_ = cellOfPin_;
        for (std::size_t k = 0; k < cells_.size(); ++k)
            cellOfPin_[static_cast<std::size_t>(cells_[k].pin)] = static_cast<int>(k);
        for (std::size_t k = 0; k < inputCells_.size(); ++k) {
            inputOfPin_[static_cast<std::size_t>(inputCells_[k].pin)] = static_cast<int>(k);
        }
        for (std::size_t i = 0; i < gbcFuses_.size(); ++i) {
            gbcFuses_[i] = gbc_ + i < fuses.Size() && fuses.Get(gbc_ + i);
        }
        ResetState();
    }

    char Node(int pin) const override {
        const LogicCell* cell = CellAt(pin);
        return cell ? cell->node : ' ';
    }
    char ArrayInput(int pin) const override { return PinInput(pin); }
    char Register(int pin) const override {
        const LogicCell* cell = CellAt(pin);
        return cell ? cell->q : ' ';
    }

  protected:
    void ResetState() override {
        values_.assign(terms_.size(), 'X');
        for (LogicCell& cell : cells_) {
            cell.sum = {'X', 'X', 'X', 'X'};
            cell.q = cell.savedQ = cell.inputRegister = '0';
            cell.node = cell.pinInput = 'X';
            cell.history1 = cell.history2 = '1';
        }
        for (InputCell& in : inputCells_) {
            in.inputRegister = '0';
            in.pinInput = 'X';
        }
        for (auto& half : global_.now)
            half.fill('X');
        global_.previous = global_.now;
    }

    bool DedicatedInput(int pin) const override {
        return pin == model_.dedicated[0] || pin == model_.dedicated[1];
    }

    bool IsPreload() const override {
        return std::any_of(model_.preload.begin(), model_.preload.end(),
                           [&](std::uint8_t p) { return p != 0 && Outside(p) == 'P'; });
    }

    // Preload ignores polarity: the register takes the level on its pin.
    void Preload() override {
        for (LogicCell& cell : cells_) {
            const char level = Pin(cell.pin);
            if (level == '0' || level == '1') cell.q = level;
        }
    }

    void BeginVector() override {
        for (LogicCell& cell : cells_)
            cell.cellClocked = cell.inputClocked = false;
        for (InputCell& in : inputCells_)
            in.clocked = false;
    }

    void SaveRegisters() override {
        for (LogicCell& cell : cells_)
            cell.savedQ = cell.q;
    }

    void RouteInputs() override {
        for (LogicCell& cell : cells_) {
            cell.node = SourceValue(cell, cell.feedback);
            const bool direct = cell.input == InputMode::Direct || cell.input == InputMode::Output;
            cell.pinInput = !direct ? cell.inputRegister : cell.sumDData ? cell.sum[3] : Pin(cell.pin);
        }
        for (InputCell& in : inputCells_) {
            in.pinInput = in.mode == InputMode::Direct ? Pin(in.pin) : in.inputRegister;
        }
        columns_.Clear();
        for (std::size_t c = 0; c < columnSources_.size(); ++c) {
            const ColumnSource& s = columnSources_[c];
            if (s.pin == 0) continue;
            const char v = s.node ? CellAt(s.pin)->node : PinInput(s.pin);
            columns_.Put(static_cast<int>(c), InvertIf(s.inverted, v));
        }
    }

    bool EvaluateTerms(std::vector<int>* unstable) override {
        std::vector<int> moved;
        const bool changed =
            logic::EvaluateTerms(terms_, columns_, values_, termLevels_, unstable ? &moved : nullptr);
        for (int t : moved)
            unstable->push_back(t + 1);
        return changed;
    }

    void EvaluateCells() override {
        EvaluateGlobalCell();
        for (LogicCell& cell : cells_)
            EvaluateIoCell(cell);
        for (LogicCell& cell : cells_)
            ApplyResetPreset(cell, true);
    }

    bool ClockRegisters() override {
        bool settled = true;
        for (LogicCell& cell : cells_) {
            if (!cell.cellClocked) ClockLogicCell(cell);
            if (!cell.inputClocked) {
                settled &= ClockInput(cell.inputRegister, cell.inputClocked, cell.input,
                                      global_.Get(IoClock, cell.half), global_.Previous(IoClock, cell.half),
                                      cell.sumDData ? cell.sum[3] : Pin(cell.pin));
            }
        }
        for (InputCell& in : inputCells_) {
            if (!in.clocked) {
                settled &= ClockInput(in.inputRegister, in.clocked, in.mode, global_.Get(InputClock, 0),
                                      global_.Previous(InputClock, 0), Pin(in.pin));
            }
        }
        for (int h = 0; h < 2; ++h) {
            for (GlobalSignal s : {Clock, IoClock, InputClock}) {
                global_.previous[h][static_cast<int>(s)] = global_.Get(s, h);
            }
        }
        return settled;
    }

    bool RegistersChanged() const override {
        return std::any_of(cells_.begin(), cells_.end(), [](const LogicCell& c) { return c.q != c.savedQ; });
    }

    void MarkOutputs() override {
        for (const LogicCell& cell : cells_) {
            const char v = Outside(cell.pin);
            const bool sumClock = cell.clock == ClockSource::SumD;
            const bool fixedOn = AlwaysDriven(cell);
            const bool off = !fixedOn && !sumClock && cell.sum[3] == '0';
            const bool on = fixedOn || (!sumClock && cell.sum[3] == '1');
            if (off && IsExpectation(v) && global_.Get(Observe, cell.half) != '1') SetPin(cell.pin, 'Z');
            if (on && IsDrive(v) && global_.Get(Load, cell.half) != '1') SetMark(cell.pin, 'C');
        }
    }

  private:
    void CompileTerms(const Layout& layout, const FuseMap& fuses) {
        const VxArray& vx = *layout.vx;
        int rows = 0;
        for (const GlobalRow& g : vx.globalRows)
            rows = std::max(rows, g.row + 1);
        for (const OrArray& a : vx.orArrays)
            rows = std::max(rows, a.lastRow + 1);
        terms_.resize(static_cast<std::size_t>(rows));
        for (const OrArray& a : vx.orArrays) {
            for (int r = a.firstRow; r <= a.lastRow; ++r) {
                terms_[static_cast<std::size_t>(r)] = CompileTerm(
                    fuses, RowStart(layout, static_cast<std::size_t>(r)), vx.andLength, PairRule::FirstPair);
            }
        }
        for (const GlobalRow& g : vx.globalRows) {
            terms_[g.row] = CompileTerm(fuses, g.firstFuse, vx.andLength, PairRule::FirstPair);
        }
    }

    void CompileColumns(int andLength) {
        columnSources_.assign(static_cast<std::size_t>(andLength), ColumnSource{});
        for (const ColumnRun& run : model_.columns) {
            for (int pin = run.firstPin; pin <= run.lastPin; ++pin) {
                const int shift = run.step * (pin - run.firstPin);
                const auto put = [&](int first, bool node, bool inverted) {
                    if (first >= 0)
                        columnSources_[static_cast<std::size_t>(first) + static_cast<std::size_t>(shift)] = {
                            pin, node, inverted};
                };
                put(run.pin, false, false);
                put(run.notPin, false, true);
                put(run.node, true, false);
                put(run.notNode, true, true);
            }
        }
    }

    void CompileSums(const Layout& layout, const FuseMap& fuses) {
        const VxArray& vx = *layout.vx;
        sums_.assign(vx.orColumns, LineSet{});
        for (std::size_t a = 0; a < vx.orArrays.size(); ++a) {
            const OrArray& plane = vx.orArrays[a];
            const bool reversed = model_.secondPlaneReversed && a == 1;
            for (int r = plane.firstRow; r <= plane.lastRow; ++r) {
                const std::size_t orPart = RowStart(layout, static_cast<std::size_t>(r)) + vx.andLength;
                for (int c = plane.firstColumn; c <= plane.lastColumn; ++c) {
                    const int offset = reversed ? plane.lastColumn - c : c - plane.firstColumn;
                    if (!fuses.Get(orPart + static_cast<std::size_t>(offset))) sums_[c].Set(r);
                }
            }
        }
    }

    LogicCell CompileCell(const Layout& layout, int pin, const FuseMap& fuses) const {
        LogicCell cell;
        cell.pin = pin;
        cell.half = model_.secondHalfFrom != 0 && pin >= model_.secondHalfFrom ? 1 : 0;
        const std::size_t base = *LccBase(layout, pin);
        std::array<bool, 13> b{};
        for (std::size_t i = 0; i < b.size(); ++i) {
            const int offset = model_.cellFuses[i];
            b[i] = offset >= 0 && fuses.Get(base + static_cast<std::size_t>(offset));
        }
        for (int line = 0; line < 4; ++line)
            cell.sumColumns[line] = *OrColumn(layout, pin, line);
        cell.flopType = 2 * b[0] + b[1];
        cell.typeFixed = b[12];
        cell.clock = static_cast<ClockSource>(2 * b[2] + b[3]);
        cell.feedback = model_.sources[2 * b[4] + b[5]];
        cell.output = model_.sources[2 * b[6] + b[7]];
        cell.activeHigh = b[8];
        cell.input = InputModeOf(b[9], b[10]);
        cell.sumDData = b[11];
        // A JK type takes sum B as K; a clock or source from sum C takes that sum.
        cell.globalReset = cell.clock == ClockSource::SumC || cell.feedback == Sum2 || cell.output == Sum2;
        cell.globalPreset = b[1] || cell.feedback == Sum1 || cell.output == Sum1;
        return cell;
    }

    static bool AlwaysDriven(const LogicCell& cell) {
        return cell.sumDData || cell.input == InputMode::Output;
    }

    const LogicCell* CellAt(int pin) const {
        const int k = cellOfPin_.at(static_cast<std::size_t>(pin));
        return k < 0 ? nullptr : &cells_[static_cast<std::size_t>(k)];
    }

    char PinInput(int pin) const {
        if (const LogicCell* cell = CellAt(pin)) return cell->pinInput;
        const int k = inputOfPin_[static_cast<std::size_t>(pin)];
        return k < 0 ? Pin(pin) : inputCells_[static_cast<std::size_t>(k)].pinInput;
    }

    static char SourceValue(const LogicCell& cell, Source s) {
        switch (s) {
            case Flop:
                return cell.q;
            case Sum0:
                return cell.sum[0];
            case Sum1:
                return cell.sum[1];
            case Sum2:
                return cell.sum[2];
        }
        return 'X';
    }

    void EvaluateGlobalCell() {
        for (const GlobalStep& step : model_.global) {
            char& out = global_.now[step.half][static_cast<int>(step.signal)];
            const bool f0 = Gbc(step.fuse), f1 = Gbc(step.fuse + 1);
            switch (step.kind) {
                case PinChoice:
                    out = Pin(model_.dedicated[f0 ? 1 : 0]);
                    break;
                case ClockChoice: {
                    if (f0 && f1) return;
                    const char v = f0 ? values_[static_cast<std::size_t>(step.source)]
                                      : Pin(model_.dedicated[f1 ? 1 : 0]);
                    out = InvertIf(!Gbc(step.fuse + 2), v);
                    break;
                }
                case Term:
                    out = values_[static_cast<std::size_t>(step.source)];
                    break;
                case Column:
                    out = termLevels_.Or(sums_[static_cast<std::size_t>(step.source)]);
                    break;
            }
        }
    }

    bool Gbc(int offset) const { return gbcFuses_[static_cast<std::size_t>(offset)]; }

    void EvaluateIoCell(LogicCell& cell) {
        for (int line = 0; line < 4; ++line)
            cell.sum[line] = termLevels_.Or(sums_[cell.sumColumns[line]]);
        if (global_.Get(Observe, cell.half) == '1') {
            DriveOutput(cell.pin, cell.q);
            return;
        }
        const bool input = !AlwaysDriven(cell) && (cell.clock == ClockSource::SumD || cell.sum[3] == '0');
        if (input) {
            ReleaseOutput(cell.pin);
        } else {
            DriveOutput(cell.pin, InvertIf(!cell.activeHigh, SourceValue(cell, cell.output)));
        }
    }

    char ResetOf(const LogicCell& cell) const {
        return cell.globalReset ? global_.Get(AllReset, cell.half) : cell.sum[2];
    }
    char PresetOf(const LogicCell& cell) const {
        return cell.globalPreset ? global_.Get(AllPreset, cell.half) : cell.sum[1];
    }

    // The asynchronous form takes a pulse as active too; the one after a clock only a '1'.
    void ApplyResetPreset(LogicCell& cell, bool pulsesCount) const {
        const auto active = [&](char v) { return v == '1' || (pulsesCount && v == 'C'); };
        if (active(ResetOf(cell))) cell.q = '0';
        if (active(PresetOf(cell))) cell.q = '1';
    }

    void ClockLogicCell(LogicCell& cell) {
        const bool inverted = cell.clock == ClockSource::GlobalInverted;
        char now, old;
        if (inverted || cell.clock == ClockSource::Global) {
            now = InvertIf(inverted, global_.Get(Clock, cell.half));
            old = InvertIf(inverted, global_.Previous(Clock, cell.half));
        } else {
            const bool sumD = cell.clock == ClockSource::SumD;
            char& history = sumD ? cell.history2 : cell.history1;
            now = cell.sum[sumD ? 3 : 2];
            old = history;
            history = now;
        }
        if (old == 'X' && !FirstVector()) old = '0';
        if (IsClockEdge(old, now, inverted)) {
            cell.cellClocked = true;
            if (global_.Get(Load, cell.half) == '1') {
                ApplyOutside(cell.pin);
                cell.q = Pin(cell.pin) == '1' ? '1' : '0';
            } else {
                LoadFlipFlop(cell);
            }
        }
        ApplyResetPreset(cell, false);
    }

    // The flip-flop type by (b0, b1), switched by the mode term unless b12 fixes it.
    void LoadFlipFlop(LogicCell& cell) const {
        enum class Type { D, T, JK, None };
        const char mode = global_.Get(Mode, cell.half);
        const bool fixed = cell.typeFixed;
        if (!fixed && mode != '0' && mode != '1') return;
        const bool switched = !fixed && mode == '1';
        static constexpr std::array<std::array<Type, 2>, 4> kTypes{{
            {Type::D, Type::T},
            {Type::D, Type::JK},
            {Type::T, Type::D},
            {Type::JK, Type::D},
        }};
        const char d = cell.sum[0], k = cell.sum[1];
        switch (kTypes[static_cast<std::size_t>(cell.flopType)][switched]) {
            case Type::D:
                cell.q = d;
                break;
            case Type::T:
                if (d == '1') cell.q = Invert01(cell.q);
                break;
            case Type::JK:
                if (d == '0' && k == '1') cell.q = '0';
                if (d == '1' && k == '0') cell.q = '1';
                if (d == '1' && k == '1') cell.q = Invert01(cell.q);
                break;
            case Type::None:
                break;
        }
    }

    // An input register that takes its data on an edge, or a latch that a '1' holds open;
    // false when it moved or stood open to a new value.
    static bool ClockInput(char& reg, bool& clocked, InputMode mode, char now, char old, char data) {
        if (now == 'C') clocked = true;
        if (mode == InputMode::Register && IsClockEdge(old, now, false)) {
            reg = data;
            clocked = true;
            return false;
        }
        if (mode == InputMode::Latch) {
            if (now == 'C') {
                reg = data;
                clocked = true;
                return false;
            }
            if (now == '1') {
                const bool moved = reg != data;
                reg = data;
                return !moved;
            }
        }
        return true;
    }

    const VxModel& model_;
    std::size_t gbc_;
    std::array<bool, 11> gbcFuses_{};
    std::vector<ProductTerm> terms_;
    std::vector<char> values_;
    std::vector<ColumnSource> columnSources_;
    std::vector<LineSet> sums_;
    std::vector<LogicCell> cells_;
    std::vector<InputCell> inputCells_;
    std::vector<int> cellOfPin_, inputOfPin_;  // index by pin, -1 for none
    GlobalValues global_;
    LineLevels columns_, termLevels_;
};

}  // namespace

std::unique_ptr<Chip> MakeVxChip(const Layout& layout, const FuseMap& fuses) {
    for (const VxModel& model : kModels) {
        if (model.layout == layout.id) return std::make_unique<VxChip>(layout, model, fuses);
    }
    return nullptr;
}

}  // namespace orvex::pld::logic
