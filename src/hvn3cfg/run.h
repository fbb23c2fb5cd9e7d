// The run of HVN3CFG: rewrite hvn-3.ini in the working directory when the arguments allow it, then start
// the HVN-3 program with /L /Q, and /F when the file now names the JEDEC file.
#pragma once

#include <span>
#include <string>

namespace orvex::hvn3cfg {

// Returns the HVN-3 program's exit code.
int RunHvn3Cfg(std::span<const std::string> arguments);

}  // namespace orvex::hvn3cfg
