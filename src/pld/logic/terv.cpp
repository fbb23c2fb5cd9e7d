// The TERV macrocell parts: an AND array whose rows sum into one macrocell per output pin, each
// with an enable row, a register and a polarity, and rows for a shared synchronous preset, an
// asynchronous clear and, on one part, a product-term clock.
//
// The rows, cell fuses and columns come from the device table. What the cell fuses mean differs
// between the two generations of the family and is told here: which value a fuse at 1 selects,
// and what the cell feeds back into the even column of its pin (the odd one carries the
// complement). Every register is clocked by the rising edge of pin 1, or of the clock row where
// the part has one; a preload vector ('P' on pin 1) loads each register from its pin.
#include <algorithm>
#include <array>
#include <optional>

#include "pld/logic/array.h"
#include "pld/logic/engines.h"
#include "pld/logic/levels.h"

namespace orvex::pld::logic {
namespace {

enum class Feedback { Q, NotQ, Sum, PinLevel };

// The meaning of a cell's fuses c, c + 1 and, on four-fuse cells, c + 2 and c + 3.
struct CellModes {
    bool activeLowWhenSet;   // fuse c at 1 makes the output active low, else active high
    bool registeredWhenSet;  // fuse c + 1 at 1 makes it registered, else combinatorial
    // What the even column carries, by (c + 1, c + 2, c + 3) read as a number; the fuses a cell
    // lacks read as 0.
    std::array<Feedback, 8> feedback;
};

using enum Feedback;
constexpr CellModes kFirstGeneration{true, true, {Q, PinLevel, Sum, PinLevel, Q, PinLevel, Sum, PinLevel}};
constexpr CellModes kSecondGeneration{false, false, {NotQ, Sum, PinLevel, Sum, PinLevel, Sum, NotQ, Sum}};

struct LayoutModes {
    LayoutId layout;
    const CellModes* modes;
};
constexpr std::array<LayoutModes, 6> kLayoutModes{{
    {LayoutId::Terv14Mx6, &kFirstGeneration},
    {LayoutId::Terv26Mx6, &kFirstGeneration},
    {LayoutId::Terv24Nk12, &kSecondGeneration},
    {LayoutId::Terv26Mx12, &kSecondGeneration},
    {LayoutId::Terv26Mx12L, &kSecondGeneration},
    {LayoutId::Terv26W12BLPlus, &kSecondGeneration},
}};

constexpr int kClockPin = 1;
constexpr int kPassLimit = 100;

// The sum of `count` term values from `first`: '1' when any is '1', else the first that is not
// '0', else '0'.
char SumOf(const std::vector<char>& values, std::size_t first, std::size_t count) {
    char sum = '0';
    for (std::size_t t = first; t < first + count; ++t) {
        if (values[t] == '1') return '1';
        if (sum == '0') sum = values[t];
    }
    return sum;
}

struct Cell {
    int pin = 0;
    int column = 0;  // the even AND column of its feedback
    std::size_t enableRow = 0;
    std::size_t firstTermRow = 0;
    std::size_t terms = 0;
    bool activeLow = false;
    bool registered = false;
    Feedback feedback = PinLevel;
    char q = '0';
    char savedQ = '0';
    char sum = 'X';
};

struct InputColumn {
    int pin;
    int column;
};

class TervChip final : public Chip {
  public:
    TervChip(const Layout& layout, const CellModes& modes, const FuseMap& fuses)
        : Chip(layout.pinCount, kPassLimit), array_(*layout.terv) {
        for (int row = 0; row < array_.andRows; ++row) {
            terms_.push_back(CompileTerm(fuses, static_cast<std::size_t>(row) * layout.rowWidth,
                                         layout.rowWidth, PairRule::AnyPair));
        }
        for (std::size_t k = 0; k < array_.cells.size(); ++k) {
            const MacroCell& m = array_.cells[k];
            const std::size_t c = ConfigFuse(array_, k);
            const auto fuse = [&](std::size_t i) { return i < array_.configFuses && fuses.Get(c + i); };
            Cell cell;
            cell.pin = m.pin;
            cell.column = AndColumn(layout, m.pin, false).value_or(0);
            cell.enableRow = m.enableRow;
            cell.firstTermRow = m.firstTermRow;
            cell.terms = m.terms;
            cell.activeLow = fuse(0) == modes.activeLowWhenSet;
            cell.registered = fuse(1) == modes.registeredWhenSet;
            cell.feedback = modes.feedback[fuse(1) * 4 + fuse(2) * 2 + fuse(3)];
            cells_.push_back(cell);
        }
        for (int pin = 1; pin <= layout.pinCount; ++pin) {
            const auto column = AndColumn(layout, pin, false);
            if (column && RoleOf(layout, pin) == PinRole::Input) inputs_.push_back({pin, *column});
        }
        if (array_.clockRow && array_.clockSelectionFuse && !fuses.Get(*array_.clockSelectionFuse)) {
            clockRow_ = array_.clockRow;
        }
        clockInverted_ = array_.clockPolarityFuse && !fuses.Get(*array_.clockPolarityFuse);
        ResetState();
    }

    char Node(int pin) const override {
        const Cell* cell = CellAt(pin);
        return cell ? FeedbackValue(*cell) : ' ';
    }
    char ArrayInput(int pin) const override {
        const Cell* cell = CellAt(pin);
        return cell ? FeedbackValue(*cell) : Pin(pin);
    }
    char Register(int pin) const override {
        const Cell* cell = CellAt(pin);
        return cell ? cell->q : ' ';
    }

  protected:
    void ResetState() override {
        values_.assign(terms_.size(), 'X');
        for (Cell& cell : cells_) {
            cell.q = '0';
            cell.sum = 'X';
        }
        previousClock_ = 'X';
    }
    bool DedicatedInput(int pin) const override { return pin == kClockPin; }
    bool IsPreload() const override { return Outside(kClockPin) == 'P'; }

    void Preload() override {
        for (Cell& cell : cells_) {
            const char level = Pin(cell.pin);
            if (level == '0' || level == '1') cell.q = level;
        }
    }

    void BeginVector() override { clocked_ = false; }

    void SaveRegisters() override {
        for (Cell& cell : cells_)
            cell.savedQ = cell.q;
    }

    void RouteInputs() override {
        columns_.Clear();
        for (const InputColumn& in : inputs_)
            PutPair(in.column, Pin(in.pin));
        for (const Cell& cell : cells_)
            PutPair(cell.column, FeedbackValue(cell));
    }

    bool EvaluateTerms(std::vector<int>* unstable) override {
        std::vector<int> moved;
        const bool changed =
            logic::EvaluateTerms(terms_, columns_, values_, termLevels_, unstable ? &moved : nullptr);
        for (const Cell& cell : cells_) {
            const auto inCell = [&](int row) {
                const auto r = static_cast<std::size_t>(row);
                return r == cell.enableRow || (r >= cell.firstTermRow && r < cell.firstTermRow + cell.terms);
            };
            if (std::any_of(moved.begin(), moved.end(), inCell)) unstable->push_back(cell.pin);
        }
        return changed;
    }

    void EvaluateCells() override {
        ClearIfAsked();
        for (Cell& cell : cells_) {
            cell.sum = SumOf(values_, cell.firstTermRow, cell.terms);
            if (values_[cell.enableRow] == '0') {
                ReleaseOutput(cell.pin);
            } else {
                DriveOutput(cell.pin, InvertIf(cell.activeLow, cell.registered ? cell.q : cell.sum));
            }
        }
    }

    bool ClockRegisters() override {
        if (clocked_) return true;
        const char raw = clockRow_ ? values_[*clockRow_] : Pin(kClockPin);
        const char now = InvertIf(clockInverted_, raw);
        const char old = previousClock_ == 'X' && !FirstVector() ? '0' : previousClock_;
        previousClock_ = now;
        if (!IsClockEdge(old, now, clockInverted_)) return true;
        clocked_ = true;
        const bool preset = values_[array_.presetRow] == '1';
        for (Cell& cell : cells_)
            cell.q = preset ? '1' : cell.sum;
        ClearIfAsked();
        return true;
    }

    bool RegistersChanged() const override {
        return std::any_of(cells_.begin(), cells_.end(), [](const Cell& c) { return c.q != c.savedQ; });
    }

    void MarkOutputs() override {
        for (const Cell& cell : cells_) {
            const char v = Outside(cell.pin);
            if (!Drives(cell.pin) && IsExpectation(v)) SetPin(cell.pin, 'Z');
            if (Drives(cell.pin) && IsDrive(v)) SetMark(cell.pin, 'C');
        }
    }

  private:
    const Cell* CellAt(int pin) const {
        auto it = std::find_if(cells_.begin(), cells_.end(), [&](const Cell& c) { return c.pin == pin; });
        return it == cells_.end() ? nullptr : &*it;
    }

    char FeedbackValue(const Cell& cell) const {
        switch (cell.feedback) {
            case Q:
                return cell.q;
            case NotQ:
                return Invert01(cell.q);
            case Sum:
                return cell.sum;
            case PinLevel:
                return Pin(cell.pin);
        }
        return 'X';
    }

    void PutPair(int column, char level) {
        columns_.Put(column, level);
        columns_.Put(column + 1, Invert01(level));
    }

    // The clear row empties every register at once, and wins over the clock.
    void ClearIfAsked() {
        const char clear = values_[array_.clearRow];
        if (clear != '1' && clear != 'C') return;
        for (Cell& cell : cells_)
            cell.q = '0';
    }

    const TervArray& array_;
    std::vector<Cell> cells_;
    std::vector<InputColumn> inputs_;
    std::vector<ProductTerm> terms_;
    std::vector<char> values_;
    LineLevels columns_, termLevels_;
    std::optional<std::size_t> clockRow_;
    bool clockInverted_ = false;
    bool clocked_ = false;
    char previousClock_ = 'X';
};

}  // namespace

std::unique_ptr<Chip> MakeTervChip(const Layout& layout, const FuseMap& fuses) {
    for (const LayoutModes& entry : kLayoutModes) {
        if (entry.layout == layout.id) return std::make_unique<TervChip>(layout, *entry.modes, fuses);
    }
    return nullptr;
}

}  // namespace orvex::pld::logic
