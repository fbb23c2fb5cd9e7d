// The TAKTO program: the command mode that HVN2 starts for every device operation, and the
// service menu for the bench.
#pragma once

#include <span>
#include <string>

namespace orvex::takto {

// `arguments` are those after the program name; gives the exit code.
int RunTakto(std::span<const std::string> arguments);

}  // namespace orvex::takto
