// The screen as text: what `dump` writes and what `expect` looks for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

namespace orvex::platform::detail {

struct ScreenPoint {
    int x = 0, y = 0;  // mouse-driver units
};

// Where a script's "text" target lies: the middle of its `nth` match (from 1) counted from the top.
std::optional<ScreenPoint> FindTextTarget(const SharedState& state, std::string_view text, int nth);

// The digest of the pixels of a box on the frame buffer (parts off the screen left out).
std::uint32_t PixelDigest(const SharedState& state, int x, int y, int width, int height);

// True while some character of a run of drawn text still shows on the frame buffer.
bool TextRunShown(const SharedState& state, const SharedTextRun& run);

// True when the text is on the screen now, or was shown in a timed pause since the last input.
bool TextShown(const SharedState& state, std::string_view text);

}  // namespace orvex::platform::detail
