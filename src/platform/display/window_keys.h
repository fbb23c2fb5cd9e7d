// The window's keys: what SDL reports for a key going down, as the PC's key code. Printable
// characters without Ctrl or Alt come as text input instead and give nullopt here.
#pragma once

#include <SDL2/SDL_keycode.h>

#include <cstdint>
#include <optional>

#include "platform/core/keyboard.h"

namespace orvex::platform {

std::optional<KeyCode> WindowKey(SDL_Keycode key, std::uint16_t modifiers);

// True when text input must be dropped because Ctrl or the left Alt made a key of it already.
bool TextTakenByKey(std::uint16_t modifiers);

}  // namespace orvex::platform
