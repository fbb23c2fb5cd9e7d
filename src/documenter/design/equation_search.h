// Finding the equation of a signal in the EQUATIONS section of the design text, and how many lines it
// spans: the cell pages print what these find.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "documenter/design/design_model.h"

namespace orvex::documenter {

struct TextPosition {
    int line = -1;
    int column = 0;
};

// The first whole-word, case-blind occurrence of the pattern from the EQUATIONS line on, comments
// excluded; nothing in a design without EQUATIONS.
std::optional<TextPosition> FindEquation(const DesignModel& model, std::string_view pattern);

enum class EquationEnd { kNone = 0, kSemicolon = 1, kTestVectors = 2, kNewEquation = 3 };

struct EquationExtent {
    int following = 0;  // lines after the first that continue the equation
    EquationEnd end = EquationEnd::kNone;
};

EquationExtent CountEquationLines(const DesignModel& model, int line);

// The lines of the equation that assigns `name` (a match followed by "="), or nothing.
std::optional<std::vector<std::string>> EquationOf(const DesignModel& model, std::string_view name);

}  // namespace orvex::documenter
