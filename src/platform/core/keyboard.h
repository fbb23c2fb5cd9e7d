// The PC keyboard as the programs know it: a BIOS queue of key codes (ASCII in the low byte, scan
// code in the high byte; extended keys have ASCII 0), read one character at a time.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/session.h"

namespace orvex::platform {

using KeyCode = std::uint16_t;

// Key codes the programs name. Extended keys arrive as 0 followed by the scan code.
namespace key {
inline constexpr KeyCode kEnter = 0x1C0D;
inline constexpr KeyCode kEscape = 0x011B;
inline constexpr KeyCode kTab = 0x0F09;
inline constexpr KeyCode kBackspace = 0x0E08;
inline constexpr KeyCode kCtrlEnter = 0x1C0A;  // ^J, not Enter
inline constexpr KeyCode kF1 = 0x3B00;         // F2..F10 follow at scan 3C..44
inline constexpr KeyCode kUp = 0x4800;
inline constexpr KeyCode kDown = 0x5000;
inline constexpr KeyCode kLeft = 0x4B00;
inline constexpr KeyCode kRight = 0x4D00;
inline constexpr KeyCode kHome = 0x4700;
inline constexpr KeyCode kEnd = 0x4F00;
inline constexpr KeyCode kPageUp = 0x4900;
inline constexpr KeyCode kPageDown = 0x5100;
inline constexpr KeyCode kInsert = 0x5200;
inline constexpr KeyCode kDelete = 0x5300;
inline constexpr KeyCode kCtrlLeft = 0x7300;
inline constexpr KeyCode kCtrlRight = 0x7400;
inline constexpr KeyCode kCtrlHome = 0x7700;
inline constexpr KeyCode kCtrlEnd = 0x7500;
inline constexpr KeyCode kCtrlPageUp = 0x8400;
inline constexpr KeyCode kCtrlPageDown = 0x7600;
constexpr KeyCode Function(int n) {
    return static_cast<KeyCode>((0x3A + n) << 8);
}  // F1..F10
constexpr KeyCode Control(char letter) {
    return static_cast<KeyCode>(letter >= 'a' && letter <= 'z' ? letter - 'a' + 1 : letter - 'A' + 1);
}
// Alt with a letter or with = and -: scan code only.
std::optional<KeyCode> Alt(char c);
// A typed character with the scan code of its key on the PC (letters, digits and the space bar; 0
// for the others).
KeyCode ForCharacter(unsigned char c);
constexpr std::uint8_t Ascii(KeyCode code) {
    return static_cast<std::uint8_t>(code & 0xFF);
}
constexpr std::uint8_t Scan(KeyCode code) {
    return static_cast<std::uint8_t>(code >> 8);
}
}  // namespace key

class Keyboard {
  public:
    explicit Keyboard(Session& session) : session_(session) {}

    // A loop that only input ends asks this: it counts as waiting (the script takes its next step)
    // and sleeps a moment when nothing is there.
    bool KeyPressed();
    // A look for a key during work, such as Esc in a long run: takes no script step, never sleeps.
    bool KeyWaitingDuringWork();
    // The next character, waiting for it; an extended key gives 0, then its scan code.
    char ReadKey();
    // The next whole key code, waiting for it.
    KeyCode ReadCode();
    // Puts a key behind the others, as a click that arrives as a key; false when 15 are waiting.
    bool Stuff(KeyCode code);
    void Flush();
    std::uint8_t LockFlags();
    // The key that closing the window gives the program (Esc unless the program says otherwise).
    void SetQuitKey(KeyCode code);

  private:
    std::optional<KeyCode> TakeKey();
    Session& session_;
    std::optional<std::uint8_t> pendingScan_;
};

}  // namespace orvex::platform
