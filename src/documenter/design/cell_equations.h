// The equations a cell page and the Global Cell page print, found in the design text by the names the
// cell carries: four sums of a logic-control cell, the enable and data of a TERV I/O cell, and the
// clock, reset and preset equations of the global cells.
#pragma once

#include <vector>

#include "documenter/design/design_model.h"
#include "documenter/print/page_image.h"

namespace orvex::documenter {

// A VX logic-control cell (1..24): "Sum A:" to "Sum D:".
std::vector<EquationItem> LccEquations(const DesignModel& model, int cell);

// A TERV I/O cell pin: "And A:" for its enable, "Sum B:" for its data.
std::vector<EquationItem> TervCellEquations(const DesignModel& model, int pin);

// Global cell A, and B when GLOBAL = 2.
std::vector<EquationItem> GlobalCellEquations(const DesignModel& model);

}  // namespace orvex::documenter
