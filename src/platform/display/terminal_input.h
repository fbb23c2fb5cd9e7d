// What a terminal sends, turned into the PC's keys and mouse: control characters raw, UTF-8 text
// as code page 437, the escape sequences of cursor and function keys with their modifiers, and
// xterm mouse reports (SGR and the older byte form), motion included.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"

namespace orvex::platform {

struct TerminalEvent {
    enum class Kind { Key, Move, Press, Release } kind = Kind::Key;
    KeyCode key = 0;
    MouseButton button = MouseButton::Left;
    int column = 0, row = 0;  // of a mouse event, from 0
    bool operator==(const TerminalEvent&) const = default;
};

class TerminalInputParser {
  public:
    // Adds the bytes and appends every event that they complete.
    void Feed(std::string_view bytes, std::vector<TerminalEvent>& events);
    // True when the bytes so far may be the start of a longer sequence.
    bool Pending() const { return !held_.empty(); }
    // The rest of a sequence did not come: a lone ESC is the Esc key, other pieces are dropped.
    void Timeout(std::vector<TerminalEvent>& events);

  private:
    // Takes one event or piece from the front; false when more bytes are needed.
    bool TakeOne(std::vector<TerminalEvent>& events);
    bool TakeEscape(std::vector<TerminalEvent>& events);
    bool TakeCsi(std::vector<TerminalEvent>& events);
    void AddMouse(std::vector<TerminalEvent>& events, int buttonBits, bool released, int column, int row);
    std::string held_;
    MouseButton lastPressed_ = MouseButton::Left;
};

}  // namespace orvex::platform
