// A small evaluator of covers with its own view of the parts: a point gives every variable one
// value, and a cube holds it when it holds that value's part in every variable. Functions are
// tables of points, so that the library's results are judged without its own routines. A workspace and
// the reading of a text serve the tests as well.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "reducer/errors.h"
#include "reducer/pla/pla.h"
#include "reducer/pla/read.h"

namespace orvex::reducer::pla::test {

struct Space {
    std::vector<int> sizes;  // per variable, the last one the outputs

    std::vector<int> Offsets() const {
        std::vector<int> at;
        int next = 0;
        for (int s : sizes) {
            at.push_back(next);
            next += s;
        }
        return at;
    }
    int Parts() const {
        int n = 0;
        for (int s : sizes)
            n += s;
        return n;
    }
    // Every combination of values of the variables before the last.
    void ForEachInput(const std::function<void(const std::vector<int>&)>& visit) const {
        std::vector<int> values(sizes.size() - 1, 0);
        for (;;) {
            visit(values);
            std::size_t v = 0;
            while (v < values.size() && ++values[v] == sizes[v])
                values[v++] = 0;
            if (v == values.size()) return;
        }
    }
};

// Whether a family holds the input point for output part `output` (counted within the outputs).
inline bool Holds(const Space& space, const SetFamily& f, const std::vector<int>& input, int output) {
    std::vector<int> at = space.Offsets();
    for (const Set& c : f) {
        bool all = c.Test(at.back() + output);
        for (std::size_t v = 0; all && v < input.size(); ++v)
            all = c.Test(at[v] + input[v]);
        if (all) return true;
    }
    return false;
}

// 1 ON, 0 OFF, 2 don't care, per input point (in ForEachInput order) and output.
using Table = std::vector<std::vector<int>>;

inline Table RandomTable(std::mt19937& rng, const Space& space, int dcPercent) {
    Table t;
    std::uniform_int_distribution<int> percent(0, 99);
    int outputs = space.sizes.back();
    space.ForEachInput([&](const std::vector<int>&) {
        std::vector<int> row;
        for (int j = 0; j < outputs; ++j)
            row.push_back(percent(rng) < dcPercent ? 2 : percent(rng) % 2);
        t.push_back(row);
    });
    return t;
}

// One cube per point and output part of the given value, in the space's geometry.
inline SetFamily Minterms(const Space& space, const Table& t, int value) {
    std::vector<int> at = space.Offsets();
    SetFamily f(space.Parts());
    std::size_t k = 0;
    space.ForEachInput([&](const std::vector<int>& input) {
        for (int j = 0; j < space.sizes.back(); ++j) {
            if (t[k][static_cast<std::size_t>(j)] != value) continue;
            Set c(space.Parts());
            for (std::size_t v = 0; v < input.size(); ++v)
                c.Insert(at[v] + input[v]);
            c.Insert(at.back() + j);
            f.Add(std::move(c));
        }
        ++k;
    });
    return f;
}

// Whether the cover equals the table's ON-set wherever the table cares.
inline ::testing::AssertionResult Realises(const Space& space, const Table& t, const SetFamily& f) {
    std::size_t k = 0;
    std::string fault;
    space.ForEachInput([&](const std::vector<int>& input) {
        if (k >= t.size() || t[k].size() != static_cast<std::size_t>(space.sizes.back())) {
            if (fault.empty()) fault = "a table that does not fit the space, row " + std::to_string(k);
            ++k;
            return;
        }
        for (int j = 0; j < space.sizes.back() && fault.empty(); ++j) {
            int want = t[k][static_cast<std::size_t>(j)];
            if (want != 2 && Holds(space, f, input, j) != (want == 1))
                fault = "point " + std::to_string(k) + " output " + std::to_string(j);
        }
        ++k;
    });
    if (fault.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "differs at " << fault;
}

// A workspace whose output and messages the tests read.
struct Fixture {
    std::ostringstream out, err;
    Workspace ws{out, err};
};

struct Read {
    int result = 0;
    Pla pla;
};

inline Read ReadText(Workspace& ws, const std::string& text, int type = kOnSet, bool needsDc = false,
                     bool needsOff = false) {
    std::istringstream in(text);
    Read r;
    r.result = read_pla(ws, in, needsDc, needsOff, type, r.pla);
    return r;
}

}  // namespace orvex::reducer::pla::test
