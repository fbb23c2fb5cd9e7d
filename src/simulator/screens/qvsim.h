// The QVSIM program: started by the launcher with its CommonBlock, or stand-alone with an optional
// design name; runs the Simulate screen and hands the block back, or keeps its settings, at the end.
#pragma once

#include <string>
#include <vector>

namespace orvex::simulator {

int RunQvsim(const std::vector<std::string>& arguments);

}  // namespace orvex::simulator
