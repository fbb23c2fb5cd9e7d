// A small evaluator of sums of products with its own representation, to judge the minimiser:
// a term is a string of '0', '1' and '-' per input and a string of '0' and '1' per output.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace orvex::test {

struct Term {
    std::string in;
    std::string out;
};
using Terms = std::vector<Term>;

inline bool Holds(const Term& t, std::uint32_t minterm) {
    for (std::size_t i = 0; i < t.in.size(); ++i) {
        bool bit = (minterm >> i) & 1U;
        if ((t.in[i] == '1' && !bit) || (t.in[i] == '0' && bit)) return false;
    }
    return true;
}

inline bool Value(const Terms& terms, std::uint32_t minterm, std::size_t output) {
    for (const Term& t : terms)
        if (t.out[output] == '1' && Holds(t, minterm)) return true;
    return false;
}

inline Terms RandomTerms(std::mt19937& rng, int inputs, int outputs, int count, int literalPercent) {
    Terms terms;
    std::uniform_int_distribution<int> percent(0, 99);
    for (int k = 0; k < count; ++k) {
        Term t;
        for (int i = 0; i < inputs; ++i)
            t.in += percent(rng) < literalPercent ? (percent(rng) < 50 ? '0' : '1') : '-';
        bool any = false;
        for (int j = 0; j < outputs; ++j) {
            bool on = percent(rng) < 60;
            t.out += on ? '1' : '0';
            any = any || on;
        }
        if (!any) t.out[0] = '1';
        terms.push_back(t);
    }
    return terms;
}

}  // namespace orvex::test
