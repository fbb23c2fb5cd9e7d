// Product terms and sums of a programmable array, evaluated a machine word at a time.
//
// A product term is '0' when any connected input is '0'. Otherwise it takes the value of the last
// connected input, in column order, that is unknown ('X') or a pulse ('C'); otherwise it is '1'.
// Any other level, such as 'Z', counts as '1'. A sum is '1' when any connected term is '1',
// otherwise the first connected term that is not '0', otherwise '0'.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "pld/fuse_map.h"

namespace orvex::pld::logic {

// A set of up to 128 columns or rows of an array.
class LineSet {
  public:
    static constexpr int kCapacity = 128;

    void Set(int i) { words_[i >> 6] |= std::uint64_t{1} << (i & 63); }
    bool Test(int i) const { return (words_[i >> 6] >> (i & 63)) & 1; }
    bool Any() const { return (words_[0] | words_[1]) != 0; }
    int Lowest() const {
        return words_[0] != 0 ? std::countr_zero(words_[0]) : 64 + std::countr_zero(words_[1]);
    }
    int Highest() const {
        return words_[1] != 0 ? 127 - std::countl_zero(words_[1]) : 63 - std::countl_zero(words_[0]);
    }
    friend LineSet operator&(const LineSet& a, const LineSet& b) {
        return LineSet{{a.words_[0] & b.words_[0], a.words_[1] & b.words_[1]}};
    }
    friend LineSet operator|(const LineSet& a, const LineSet& b) {
        return LineSet{{a.words_[0] | b.words_[0], a.words_[1] | b.words_[1]}};
    }
    friend bool operator==(const LineSet&, const LineSet&) = default;

    LineSet() = default;

  private:
    explicit LineSet(std::array<std::uint64_t, 2> words) : words_(words) {}
    std::array<std::uint64_t, 2> words_{};
};

// The levels on a set of lines, sorted into the classes that terms and sums tell apart.
class LineLevels {
  public:
    void Clear() { *this = LineLevels{}; }
    void Put(int line, char level) {
        switch (level) {
            case '0':
                zero_.Set(line);
                break;
            case '1':
                one_.Set(line);
                break;
            case 'X':
                unknown_.Set(line);
                break;
            case 'C':
                pulse_.Set(line);
                break;
            default:
                one_.Set(line);
                break;
        }
    }

    // The AND of the connected lines.
    char And(const LineSet& connected) const {
        if ((connected & zero_).Any()) return '0';
        const LineSet open = connected & (unknown_ | pulse_);
        if (!open.Any()) return '1';
        return pulse_.Test(open.Highest()) ? 'C' : 'X';
    }

    // The OR of the connected lines.
    char Or(const LineSet& connected) const {
        if ((connected & one_).Any()) return '1';
        const LineSet open = connected & (unknown_ | pulse_);
        if (!open.Any()) return '0';
        return pulse_.Test(open.Lowest()) ? 'C' : 'X';
    }

  private:
    LineSet zero_, one_, unknown_, pulse_;
};

// One product term of an AND array, compiled from its fuses.
struct ProductTerm {
    LineSet connected;         // columns whose fuse is intact
    bool alwaysFalse = false;  // an input and its complement are both connected

    char Evaluate(const LineLevels& columns) const { return alwaysFalse ? '0' : columns.And(connected); }
};

// Which connected pairs (a signal and its complement, columns 2t and 2t + 1) make a term false
// without looking at the inputs: on some parts any pair, on others only the first one.
enum class PairRule { AnyPair, FirstPair };

// The term whose AND fuses are fuses [first, first + columns); a fuse at 0 connects its column.
inline ProductTerm CompileTerm(const FuseMap& fuses, std::size_t first, int columns, PairRule rule) {
    ProductTerm term;
    for (int c = 0; c < columns; ++c) {
        if (!fuses.Get(first + static_cast<std::size_t>(c))) term.connected.Set(c);
    }
    const int pairs = rule == PairRule::AnyPair ? columns / 2 : 1;
    for (int t = 0; t < pairs && !term.alwaysFalse; ++t) {
        term.alwaysFalse = term.connected.Test(2 * t) && term.connected.Test(2 * t + 1);
    }
    return term;
}

// Evaluates a list of terms into `levels` (as lines 0, 1, ...) and `values`; true when a value
// moved. Each moved term is listed in `moved` when it is given.
bool EvaluateTerms(std::span<const ProductTerm> terms, const LineLevels& columns, std::vector<char>& values,
                   LineLevels& levels, std::vector<int>* moved);

}  // namespace orvex::pld::logic
