// The test-vector reader of both fitters.
#include <string>

#include "compiler/fit/fit.h"

namespace orvex::compiler::fit {

// Levels swap in pairs, 0 with 1 and H with L. Characters without an opposite, such as X, Z or C,
// pass unchanged.
char InvertVectorChar(char c, bool invert) {
    if (!invert) return c;
    switch (c) {
        case '0':
            return '1';
        case '1':
            return '0';
        case 'H':
            return 'L';
        case 'L':
            return 'H';
        default:
            return c;
    }
}

// The values of a section form one flat list that is cut into vectors by the number of columns:
// three columns and six values give two vectors. Pins that no column names keep the template's
// character.
std::optional<FitError> ReadTestVectors(const Design& design, const RedFile& red, pld::VectorBuffer& vectors,
                                        MapListing& listing) {
    constexpr std::string_view kValues = "01BCHLPXZ";
    const pld::Layout& layout = design.Layout();
    const std::size_t width = layout.pinCount;
    vectors.SetWidth(width);
    for (const VectorSection& section : red.vectors) {
        std::string vector = pld::VectorTemplate(layout);
        std::array<bool, kSlotCount + 1> invert{};
        std::vector<int> columns;
        for (const std::string& name : section.columns) {
            if (columns.size() == width) break;
            const auto signal = design.Lookup(name);
            if (!signal) {
                if (layout.terv) return FitError{0, name, section.line, UndefinedVariableText(name)};
                return FitError{kUnknownSignal, name, section.line, {}};
            }
            columns.push_back(signal->slot);
            if (signal->negated) invert[static_cast<std::size_t>(signal->slot)] = true;
        }
        // Without columns the loop below would not advance and would run forever.
        if (columns.empty()) continue;
        for (std::size_t at = 0; at < section.values.size();) {
            // A short last group leaves its remaining columns at the values of the vector before
            // it, because vector lives for the whole section.
            for (std::size_t k = 0; k < columns.size() && at < section.values.size(); ++k, ++at) {
                // A value must hold at least one character; the first is the one used.
                const char value = section.values[at].front();
                if (kValues.find(value) == std::string_view::npos) {
                    return FitError{layout.terv ? 0 : 25, section.values[at], section.line, {}};
                }
                const auto slot = static_cast<std::size_t>(columns[k]);
                // A slot beyond the pin count uses up its value but has no place in the vector.
                if (slot >= 1 && slot <= width) vector[slot - 1] = value;
            }
            // Inversion works on a copy. Done in place, a value carried over to the next vector
            // would be flipped a second time.
            std::string stored(width, ' ');
            for (std::size_t pin = 0; pin < width; ++pin)
                stored[pin] = InvertVectorChar(vector[pin], invert[pin + 1]);
            if (!vectors.Append(stored)) return FitError{kTooManyVectors, {}, section.line, {}};
            listing.Write(".");
        }
    }
    listing.WriteLn();
    listing.WriteLn();
    if (layout.terv) {
        listing.WriteLn("Assembly Completed...");
        listing.WriteLn();
    }
    return std::nullopt;
}

}  // namespace orvex::compiler::fit
