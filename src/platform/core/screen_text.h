// The screen as text: what `dump` writes and what `expect` looks for.
#pragma once

#include <string>

#include "platform/core/shared_state.h"

namespace orvex::platform::detail {

// The visible text in code page 437, one line a row, trailing blanks removed.
std::string ScreenText(const SharedState& state);

// Keeps the screen shown during a timed pause, so that a script's `expect` still finds it after the
// pause has passed on the virtual clock.
void RememberPauseText(SharedState& state);

// Forgets the paused screens; called when the script gives input.
void ForgetPauseText(SharedState& state);

}  // namespace orvex::platform::detail
