// The tests' own model of the fitted arrays: AND columns, feedback and OR columns written out from
// the device descriptions, with random sums of products to check them against.
#pragma once

#include <map>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "pld/device.h"
#include "pld/fuse_map.h"

namespace orvex::compiler::fit::model {

// ---- An evaluator of TERV AND arrays with its own column tables -------------------------------

// The signal slot of each even AND column; the odd column is its complement.
inline std::map<int, int> TervColumnSlots(pld::LayoutId id) {
    std::map<int, int> slots;
    if (id == pld::LayoutId::Terv14Mx6) {
        for (int i = 1; i <= 9; ++i)
            slots[4 * i - 4] = i;
        slots[2] = 11;
        for (int i = 12; i <= 19; ++i)
            slots[82 - 4 * i] = i;
    } else if (id == pld::LayoutId::Terv26Mx6) {
        slots[0] = 1;
        slots[36] = 2;
        for (int i = 3; i <= 10; ++i)
            slots[4 * i - 8] = i;
        slots[38] = 11;
        slots[40] = 13;
        slots[2] = 14;
        for (int i = 15; i <= 22; ++i)
            slots[94 - 4 * i] = i;
        slots[42] = 23;
    } else {
        for (int i = 1; i <= 11; ++i)
            slots[4 * i - 4] = i;
        slots[42] = 13;
        for (int i = 14; i <= 23; ++i)
            slots[94 - 4 * i] = i;
    }
    return slots;
}

// Whether AND row `row` is true for the pin levels.
// Whether the pin of a macrocell reaches the array inverted, by its configuration fuses.
inline bool FeedsBackInverted(const pld::FuseMap& f, pld::LayoutId id, int i) {
    const auto at = [&](int fuse) { return f.Get(static_cast<std::size_t>(fuse)); };
    switch (id) {
        case pld::LayoutId::Terv14Mx6:
            return i >= 12 && i <= 19 && !at(2743 - 4 * i) && at(2740 - 4 * i);
        case pld::LayoutId::Terv26Mx6:
            return i >= 15 && i <= 22 && !at(3347 - 4 * i) && at(3344 - 4 * i);
        case pld::LayoutId::Terv26Mx12:
            return i >= 14 && i <= 23 && at(5808 + 2 * (23 - i)) && !at(5809 + 2 * (23 - i));
        default:
            break;
    }
    if (i < 14 || i > 23) return false;
    const int c = id == pld::LayoutId::Terv24Nk12        ? 4140 - 4 * i
                  : id == pld::LayoutId::Terv26W12BLPlus ? 5944 - 4 * i
                                                         : 5900 - 4 * i;
    return (at(c + 3) || at(c + 1) == at(c + 2)) && at(c + 3) != at(c);
}

inline bool RowValue(const pld::FuseMap& fuses, const pld::Layout& layout, std::size_t row,
                     const std::map<int, bool>& levels) {
    const auto slots = TervColumnSlots(layout.id);
    for (int column = 0; column < layout.rowWidth; ++column) {
        if (fuses.Get(row * layout.rowWidth + static_cast<std::size_t>(column))) continue;
        const int slot = slots.at(column & ~1);
        const bool level =
            (levels.count(slot) ? levels.at(slot) : false) != FeedsBackInverted(fuses, layout.id, slot);
        if (level == ((column & 1) != 0)) return false;
    }
    return true;
}

// A random sum of products over the named signals, as the reducer writes it.
struct Equation {
    std::vector<std::vector<std::pair<int, bool>>> terms;  // (signal index, negated)
};

inline std::string RedText(const std::string& left, const Equation& equation,
                           const std::vector<std::string>& names) {
    std::string text = left + " = ";
    for (std::size_t t = 0; t < equation.terms.size(); ++t) {
        if (t != 0) text += " # ";
        for (std::size_t k = 0; k < equation.terms[t].size(); ++k) {
            if (k != 0) text += " & ";
            const auto [signal, negated] = equation.terms[t][k];
            text += (negated ? "!" : "") + names[static_cast<std::size_t>(signal)];
        }
        if (equation.terms[t].empty()) text += "1";
    }
    return text + " ; \r\n";
}

inline bool Evaluate(const Equation& equation, unsigned assignment) {
    for (const auto& term : equation.terms) {
        bool value = true;
        for (auto [signal, negated] : term)
            value = value && (((assignment >> signal) & 1) != 0) != negated;
        if (value) return true;
    }
    return false;
}

inline Equation RandomEquation(std::mt19937& random, int signals, int maxTerms) {
    Equation equation;
    const int terms = 1 + static_cast<int>(random() % static_cast<unsigned>(maxTerms));
    for (int t = 0; t < terms; ++t) {
        std::vector<std::pair<int, bool>> term;
        for (int s = 0; s < signals; ++s) {
            if (random() % 3 == 0) term.emplace_back(s, random() % 2 == 0);
        }
        equation.terms.push_back(term);
    }
    return equation;
}

// Every output's rows, read back from the fuse map with the evaluator's own columns, give the
// equation's truth table; the output-enable row is always true.
// ---- An evaluator of VX arrays with its own tables ----------------------------------------------

// The AND column of a pin-table signal, written out from the device's column table.
inline std::optional<int> VxAndColumn(pld::LayoutId id, int i, int n) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            if (i == 1) return n;
            if (i >= 2 && i <= 6) return 4 * i + n - 6;
            if (i >= 7 && i <= 11) return 4 * i + n - 2;
            if (i == 13) return 22 + n;
            if (i >= 14 && i <= 19) return 4 * i + n - 10;
            if (i >= 20 && i <= 23) return 4 * i + n - 12;
            return std::nullopt;
        case pld::LayoutId::Vx5420:
            if (i >= 1 && i <= 4) return 2 * i + n + 4;
            if (i >= 5 && i <= 16) return 8 * i + n - 22;
            if (i >= 17 && i <= 19) return 2 * i + n + 84;
            if (i >= 21 && i <= 24) return 158 - 2 * i + n;
            if (i >= 25 && i <= 36) return 302 - 8 * i + n;
            if (i >= 37 && i <= 39) return 78 - 2 * i + n;
            return std::nullopt;
        default:
            if (i == 1 || i == 2 || i == 4 || i == 6) return 6 * i + 3 - n;
            if (i == 3 || i == 5) return 6 * i + 2 + n;
            if (i == 8 || i == 10 || i == 12) return 6 * i - 3 - n;
            if (i == 9 || i == 11) return 6 * i - 4 + n;
            if (i == 13) return 72 + n;
            if (i == 14) return 75 - n;
            if (i >= 15 && i <= 17) return 154 - 6 * i + n;
            if (i == 18) return 49 - n;
            if (i == 19 || i == 20) return 157 - 6 * i - n;
            if (i >= 22 && i <= 27) return 163 - 6 * i - n;
            if (i == 28) return 2 + n;
            return std::nullopt;
    }
}

// The OR column of an output's line A (its D input), from the device's column formulas.
inline int VxDataColumn(pld::LayoutId id, int i) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            if (i <= 6) return 4 * i - 8 + 3;
            if (i <= 11) return 4 * i - 28 + 22;
            if (i <= 19) return 4 * i - 56 + 42;
            return 4 * i - 80 + 69;
        case pld::LayoutId::Vx5420:
            return i <= 16 ? 4 * i - 13 : 4 * i - 48;
        default:
            return 4 * i + 4 * (i < 21 ? 1 : 0) - 62;
    }
}

struct VxGeometry {
    std::size_t width;
    std::size_t andLength;
    std::size_t firstRow;
    std::size_t lastRow;
};

inline VxGeometry GeometryOf(pld::LayoutId id) {
    switch (id) {
        case pld::LayoutId::Vx5312:
            return {168, 84, 0, 79};
        case pld::LayoutId::Vx5420:
            return {176, 124, 2, 121};
        default:
            return {126, 76, 0, 63};
    }
}

inline std::size_t VxRowStart(pld::LayoutId id, std::size_t row) {
    return id == pld::LayoutId::Vx5420 ? row * 176 - 104 : row * GeometryOf(id).width;
}

// The sum on an OR column for the pin levels.
inline bool VxColumnValue(const pld::FuseMap& fuses, pld::LayoutId id, int column,
                          const std::map<int, bool>& levels) {
    const VxGeometry g = GeometryOf(id);
    std::map<int, std::pair<int, int>> signals;  // AND column -> (slot, n)
    for (int slot = 1; slot <= 40; ++slot) {
        for (int n = 0; n <= 1; ++n) {
            if (auto c = VxAndColumn(id, slot, n)) signals[*c] = {slot, n};
        }
    }
    bool sum = false;
    for (std::size_t row = g.firstRow; row <= g.lastRow; ++row) {
        std::size_t orFuse = row * g.width + g.andLength + static_cast<std::size_t>(column);
        if (id == pld::LayoutId::Vx5420) {
            if ((column < 52) != (row <= 61)) continue;
            orFuse = column < 52 ? row * 176 + 20 + static_cast<std::size_t>(column)
                                 : row * 176 + 123 - static_cast<std::size_t>(column);
        }
        if (fuses.Get(orFuse)) continue;
        bool product = true;
        for (std::size_t k = 0; k < g.andLength && product; ++k) {
            if (fuses.Get(VxRowStart(id, row) + k)) continue;
            const int andColumn = id == pld::LayoutId::Vx5420 ? static_cast<int>(k ^ 1) : static_cast<int>(k);
            const auto it = signals.find(andColumn);
            product = it != signals.end() && levels.count(it->second.first) != 0 &&
                      levels.at(it->second.first) != (it->second.second != 0);
        }
        sum = sum || product;
    }
    return sum;
}

}  // namespace orvex::compiler::fit::model
