/*
 * Turns an SDL key press into a PC key code in three steps: a table of function and cursor keys, a
 * switch for keys with codes of their own, then ASCII characters held with Ctrl or the left Alt.
 * What falls through gives nullopt and is left to text input.
 */
#include "platform/display/window_keys.h"

#include <array>

#include "platform/display/pc_keys.h"

namespace orvex::platform {
namespace {

struct NamedKey {
    SDL_Keycode key;
    PcKey pc;
};
constexpr std::array<NamedKey, 22> kExtendedKeys{{
    {SDLK_F1, PcKey::F1},         {SDLK_F2, PcKey::F2},
    {SDLK_F3, PcKey::F3},         {SDLK_F4, PcKey::F4},
    {SDLK_F5, PcKey::F5},         {SDLK_F6, PcKey::F6},
    {SDLK_F7, PcKey::F7},         {SDLK_F8, PcKey::F8},
    {SDLK_F9, PcKey::F9},         {SDLK_F10, PcKey::F10},
    {SDLK_F11, PcKey::F11},       {SDLK_F12, PcKey::F12},
    {SDLK_UP, PcKey::Up},         {SDLK_DOWN, PcKey::Down},
    {SDLK_LEFT, PcKey::Left},     {SDLK_RIGHT, PcKey::Right},
    {SDLK_HOME, PcKey::Home},     {SDLK_END, PcKey::End},
    {SDLK_PAGEUP, PcKey::PageUp}, {SDLK_PAGEDOWN, PcKey::PageDown},
    {SDLK_INSERT, PcKey::Insert}, {SDLK_DELETE, PcKey::Delete},
}};

}  // namespace

// The right Alt does not count, because many layouts use it as AltGr to type characters.
bool TextTakenByKey(std::uint16_t modifiers) {
    return (modifiers & (KMOD_CTRL | KMOD_LALT)) != 0;
}

std::optional<KeyCode> WindowKey(SDL_Keycode key, std::uint16_t modifiers) {
    KeyModifiers held{(modifiers & KMOD_SHIFT) != 0, (modifiers & KMOD_CTRL) != 0,
                      (modifiers & KMOD_ALT) != 0};
    for (const auto& named : kExtendedKeys)
        if (named.key == key) return ExtendedKey(named.pc, held);
    switch (key) {
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return held.control ? key::kCtrlEnter : key::kEnter;
        case SDLK_ESCAPE:
            return key::kEscape;
        case SDLK_TAB:
            return held.shift ? KeyCode{0x0F00} : key::kTab;
        case SDLK_BACKSPACE:
            return held.control ? KeyCode{0x0E7F} : key::kBackspace;
        case SDLK_SPACE:
            // A plain space arrives as text, so only Ctrl+Space is a key here.
            return held.control ? std::optional<KeyCode>(key::ForCharacter(' ')) : std::nullopt;
        default:
            break;
    }
    // Letters, = and - with Ctrl or the left Alt; the rest arrives as text.
    bool leftAlt = (modifiers & KMOD_LALT) != 0;
    // SDL sets a high bit in the codes of keys without a character, so the range test keeps them
    // out and lets the cast below lose nothing.
    if ((held.control || leftAlt) && key >= 0 && key < 0x80) {
        auto c = static_cast<unsigned char>(key);
        // With both held the left Alt wins and Ctrl is dropped.
        return CharacterKey(c, {.shift = false, .control = held.control && !leftAlt, .alt = leftAlt});
    }
    return std::nullopt;
}

}  // namespace orvex::platform
