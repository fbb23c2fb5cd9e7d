// TERVEDIT: the full-screen editor that TERV starts on one text file, saved on F2 and on leaving.
#pragma once

#include <span>
#include <string>

namespace orvex::tervutil {

int RunTervEdit(std::span<const std::string> arguments);

}  // namespace orvex::tervutil
