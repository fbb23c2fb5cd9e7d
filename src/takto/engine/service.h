// The service menu for the bench, when TAKTO is started with fewer than three arguments: numbered
// items that exercise the programmer, the continuity test, single addresses of the TERV14MX6 and
// VX5312, and the command-line hand-over.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "takto/engine/link.h"
#include "takto/engine/operation.h"

namespace orvex::takto {

// `checkout` runs the command mode with TAKTO's own arguments.
void RunServiceMenu(Link& link, const Firmware& firmware, std::span<const std::string> arguments,
                    const std::function<void()>& checkout);

}  // namespace orvex::takto
