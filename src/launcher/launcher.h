// The launcher `orvex [DESIGN]`: owns the CommonBlock in the shared arena and runs the operation programs
// one after another, each named by the block's next operation, until one of them asks to quit.
#pragma once

#include <span>
#include <string>

namespace orvex::launcher {

// `arguments` are those after the program name. Returns the exit code: 0 after a quit, else the code of
// the program that failed, was killed or could not start.
int RunLauncher(std::span<const std::string> arguments);

}  // namespace orvex::launcher
