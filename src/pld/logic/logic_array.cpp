// The logic arrays: combinatorial AND-OR arrays whose outputs feed back only through their pins.
//
// Each AND row is made of input pairs, the even column of a pair carrying the pin and the odd one
// its complement. The 42-row parts have a sum of enable terms and a sum of data terms for every
// output (OR lines 2k and 2k + 1); the 32-row parts have one data sum per output and a row of
// their own for each output's enable. A polarity fuse at 1 makes its output active low.
#include <algorithm>
#include <array>
#include <cstdint>

#include "pld/logic/array.h"
#include "pld/logic/engines.h"
#include "pld/logic/levels.h"

namespace orvex::pld::logic {
namespace {

// The pins behind the AND pairs and the outputs, which the fuse geometry alone does not give.
struct ArrayPins {
    LayoutId layout;
    std::array<std::uint8_t, 22> pairPins;    // pair t carries pin pairPins[t]
    std::array<std::uint8_t, 10> outputPins;  // output k drives pin outputPins[k]
};

constexpr std::array<std::uint8_t, 22> kPairs24{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::array<std::uint8_t, 22> kPairs20{1,  2,  3,  4,  5,  6,  7,  8,  9,
                                                11, 12, 13, 14, 15, 16, 17, 18, 19};
constexpr std::array<std::uint8_t, 10> kOutputs24{23, 22, 21, 20, 19, 18, 17, 16, 15, 14};
constexpr std::array<std::uint8_t, 10> kOutputs20{19, 18, 17, 16, 15, 14, 13, 12, 11, 9};

constexpr std::array<ArrayPins, 4> kArrayPins{{
    {LayoutId::Terv461, kPairs20, kOutputs20},
    {LayoutId::Terv463, kPairs24, kOutputs24},
    {LayoutId::Terv561, kPairs20, kOutputs20},
    {LayoutId::Terv563, kPairs24, kOutputs24},
}};

constexpr int kPassLimit = 100;

struct ArrayOutput {
    int pin = 0;
    bool activeLow = false;
    LineSet enable;  // the terms whose sum enables the output
    LineSet data;    // the terms of its data sum
};

class LogicArrayChip final : public Chip {
  public:
    LogicArrayChip(const Layout& layout, const ArrayPins& pins, const FuseMap& fuses)
        : Chip(layout.pinCount, kPassLimit) {
        const LogicArrayGeometry& g = *layout.logicArray;
        pairs_ = g.andFuses / 2;
        pairPins_.assign(pins.pairPins.begin(), pins.pairPins.begin() + pairs_);
        const bool pairedSums = g.enableTerms == 0;  // OR lines 2k (enable) and 2k + 1 (data)
        outputs_.resize(g.polarityFuses);
        for (std::size_t k = 0; k < outputs_.size(); ++k) {
            outputs_[k].pin = pins.outputPins[k];
            outputs_[k].activeLow = fuses.Get(g.polarityFuse + k);
        }
        for (int t = 0; t < g.terms; ++t) {
            const std::size_t row = static_cast<std::size_t>(t) * layout.rowWidth;
            terms_.push_back(CompileTerm(fuses, row, g.andFuses, PairRule::AnyPair));
            for (int line = 0; line < g.orFuses; ++line) {
                if (fuses.Get(row + g.andFuses + line)) continue;
                ArrayOutput& out = outputs_[pairedSums ? line / 2 : line];
                (pairedSums && line % 2 == 0 ? out.enable : out.data).Set(t);
            }
        }
        // Enable row j of the 32-row parts serves output 9 - j.
        const std::size_t enableBase = static_cast<std::size_t>(g.terms) * layout.rowWidth;
        for (int j = 0; j < g.enableTerms; ++j) {
            const int t = static_cast<int>(terms_.size());
            terms_.push_back(CompileTerm(fuses, enableBase + static_cast<std::size_t>(j) * g.andFuses,
                                         g.andFuses, PairRule::AnyPair));
            outputs_[outputs_.size() - 1 - static_cast<std::size_t>(j)].enable.Set(t);
        }
        ResetState();
    }

    char Node(int) const override { return ' '; }
    char ArrayInput(int pin) const override { return Pin(pin); }
    char Register(int) const override { return ' '; }

  protected:
    void ResetState() override { values_.assign(terms_.size(), 'X'); }
    bool DedicatedInput(int) const override { return false; }
    bool IsPreload() const override { return false; }
    void Preload() override {}
    void BeginVector() override {}
    void SaveRegisters() override {}

    void RouteInputs() override {
        columns_.Clear();
        for (int t = 0; t < pairs_; ++t) {
            const char level = Pin(pairPins_[t]);
            columns_.Put(2 * t, level);
            columns_.Put(2 * t + 1, Invert01(level));
        }
    }

    bool EvaluateTerms(std::vector<int>* unstable) override {
        std::vector<int> moved;
        const bool changed =
            logic::EvaluateTerms(terms_, columns_, values_, termLevels_, unstable ? &moved : nullptr);
        for (const ArrayOutput& out : outputs_) {
            const bool hit = std::any_of(moved.begin(), moved.end(),
                                         [&](int t) { return out.enable.Test(t) || out.data.Test(t); });
            if (hit) unstable->push_back(out.pin);
        }
        return changed;
    }

    void EvaluateCells() override {
        for (const ArrayOutput& out : outputs_) {
            if (termLevels_.Or(out.enable) == '0') {
                ReleaseOutput(out.pin);
            } else {
                DriveOutput(out.pin, InvertIf(out.activeLow, termLevels_.Or(out.data)));
            }
        }
    }

    bool ClockRegisters() override { return true; }
    bool RegistersChanged() const override { return false; }

    void MarkOutputs() override {
        for (const ArrayOutput& out : outputs_) {
            const char v = Outside(out.pin);
            if (!Drives(out.pin) && IsExpectation(v)) SetPin(out.pin, 'Z');
            if (Drives(out.pin) && IsDrive(v)) SetMark(out.pin, 'C');
        }
    }

  private:
    int pairs_ = 0;
    std::vector<std::uint8_t> pairPins_;
    std::vector<ArrayOutput> outputs_;
    std::vector<ProductTerm> terms_;
    std::vector<char> values_;
    LineLevels columns_, termLevels_;
};

}  // namespace

std::unique_ptr<Chip> MakeLogicArrayChip(const Layout& layout, const FuseMap& fuses) {
    for (const ArrayPins& pins : kArrayPins) {
        if (pins.layout == layout.id) return std::make_unique<LogicArrayChip>(layout, pins, fuses);
    }
    return nullptr;
}

}  // namespace orvex::pld::logic
