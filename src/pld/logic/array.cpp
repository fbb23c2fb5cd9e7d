// Evaluation of a whole array of product terms in one sweep.
#include "pld/logic/array.h"

namespace orvex::pld::logic {

bool EvaluateTerms(std::span<const ProductTerm> terms, const LineLevels& columns, std::vector<char>& values,
                   LineLevels& levels, std::vector<int>* moved) {
    bool changed = false;
    levels.Clear();
    for (std::size_t t = 0; t < terms.size(); ++t) {
        const char v = terms[t].Evaluate(columns);
        if (v != values[t]) {
            changed = true;
            values[t] = v;
            if (moved) moved->push_back(static_cast<int>(t));
        }
        levels.Put(static_cast<int>(t), v);
    }
    return changed;
}

}  // namespace orvex::pld::logic
