// The tervxlt program.
#pragma once

#include <span>
#include <string>

namespace orvex::translator {

int RunTervxlt(std::span<const std::string> arguments);

}  // namespace orvex::translator
