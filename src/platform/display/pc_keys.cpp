#include "platform/display/pc_keys.h"

#include <array>
#include <cctype>

namespace orvex::platform {
namespace {

// Scan codes of the extended keys, alone and with Shift, Ctrl and Alt (0: the PC has none).
struct ExtendedCodes {
    std::uint8_t plain, shift, control, alt;
};
constexpr std::array<ExtendedCodes, 22> kExtended{{
    {0x3B, 0x54, 0x5E, 0x68},  // F1
    {0x3C, 0x55, 0x5F, 0x69}, {0x3D, 0x56, 0x60, 0x6A}, {0x3E, 0x57, 0x61, 0x6B},
    {0x3F, 0x58, 0x62, 0x6C}, {0x40, 0x59, 0x63, 0x6D}, {0x41, 0x5A, 0x64, 0x6E},
    {0x42, 0x5B, 0x65, 0x6F}, {0x43, 0x5C, 0x66, 0x70}, {0x44, 0x5D, 0x67, 0x71},  // F10
    {0x85, 0x87, 0x89, 0x8B},                                                      // F11
    {0x86, 0x88, 0x8A, 0x8C},                                                      // F12
    {0x48, 0x48, 0x8D, 0x98},                                                      // Up
    {0x50, 0x50, 0x91, 0xA0},                                                      // Down
    {0x4B, 0x4B, 0x73, 0x9B},                                                      // Left
    {0x4D, 0x4D, 0x74, 0x9D},                                                      // Right
    {0x47, 0x47, 0x77, 0x97},                                                      // Home
    {0x4F, 0x4F, 0x75, 0x9F},                                                      // End
    {0x49, 0x49, 0x84, 0x99},                                                      // PgUp
    {0x51, 0x51, 0x76, 0xA1},                                                      // PgDn
    {0x52, 0x52, 0x92, 0xA2},                                                      // Ins
    {0x53, 0x53, 0x93, 0xA3},                                                      // Del
}};

}  // namespace

std::optional<KeyCode> ExtendedKey(PcKey key, KeyModifiers modifiers) {
    const ExtendedCodes& codes = kExtended[static_cast<std::size_t>(key)];
    std::uint8_t scan = modifiers.alt       ? codes.alt
                        : modifiers.control ? codes.control
                        : modifiers.shift   ? codes.shift
                                            : codes.plain;
    if (scan == 0) return std::nullopt;
    return static_cast<KeyCode>(scan << 8);
}

std::optional<KeyCode> CharacterKey(unsigned char c, KeyModifiers modifiers) {
    if (modifiers.alt) return key::Alt(static_cast<char>(c));
    if (modifiers.control) {
        if (!std::isalpha(c)) return std::nullopt;
        return static_cast<KeyCode>((key::Scan(key::ForCharacter(c)) << 8) |
                                    key::Control(static_cast<char>(c)));
    }
    return key::ForCharacter(c);
}

}  // namespace orvex::platform
