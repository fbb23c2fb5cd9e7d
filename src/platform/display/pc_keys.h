// The PC's key codes for what a host keyboard reports, shared by the window and the terminal:
// extended keys with their Ctrl, Alt and Shift forms, and characters with Ctrl or Alt.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/keyboard.h"

namespace orvex::platform {

enum class PcKey : std::uint8_t {
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    Up,
    Down,
    Left,
    Right,
    Home,
    End,
    PageUp,
    PageDown,
    Insert,
    Delete,
};

struct KeyModifiers {
    bool shift = false, control = false, alt = false;
};

// The code of an extended key; nullopt where the PC has no such combination.
std::optional<KeyCode> ExtendedKey(PcKey key, KeyModifiers modifiers);

// The code of a typed code page 437 character: plain, as a control key (Ctrl with a letter gives
// 01h-1Ah) or with Alt (letters, = and -). Nullopt where the PC gives nothing.
std::optional<KeyCode> CharacterKey(unsigned char c, KeyModifiers modifiers);

}  // namespace orvex::platform
