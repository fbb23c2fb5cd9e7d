// What TAKTO needs of the screen, keyboard, speaker and clock it shares with the program that
// started it: it writes at the cursor that program left, and its programming pulses and settle
// times are real delays.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvex::takto {

struct CursorPosition {
    int column = 1;
    int row = 1;
};

class Console {
  public:
    virtual ~Console() = default;
    // Writes at the cursor; BEL sounds, CR and LF move the cursor. With an attribute the text is
    // written in it, else in the current one.
    virtual void Print(std::string_view text, std::optional<std::uint8_t> attribute = std::nullopt) = 0;
    virtual void Clear() = 0;
    virtual CursorPosition Cursor() = 0;
    virtual void MoveTo(CursorPosition position) = 0;
    virtual void Sound(int hertz) = 0;
    virtual void NoSound() = 0;
    // Waits on the clock of the run.
    virtual void Delay(int milliseconds) = 0;
    // The service menu's input: a line of text, or nullopt at the end of the input.
    virtual std::optional<std::string> ReadLine() = 0;
    virtual bool KeyPressed() = 0;
    // Waits for a key; false at the end of the input.
    virtual bool WaitKey() = 0;
};

}  // namespace orvex::takto
