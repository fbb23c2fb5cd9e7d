// What a run says when one of the models here stands in for a programmer: a modelled chip is never
// to be taken for a real one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hardware/hvn1_model.h"
#include "platform/host/machine.h"

namespace orvex::hardware {

// "HVN-1 card with a TERV26MX12L in its socket", or "... with an empty socket".
std::string ModelInUse(std::string_view card, const std::optional<ChipSocket>& socket);

// Says it once for the run through the machine, or, for a program without one, as one line on
// standard error.
void AnnounceModel(platform::Machine* machine, std::string_view card,
                   const std::optional<ChipSocket>& socket);

}  // namespace orvex::hardware
