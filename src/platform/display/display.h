// The three displays behind one interface: a window, the terminal, or none. A display shows snapshots
// of the shared screen and hands the host's keys and mouse on; it runs in the first program of a run.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/keyboard.h"
#include "platform/core/mouse.h"
#include "platform/core/snapshot.h"

namespace orvex::platform {

// Where a display delivers what the user did. Positions are in mouse-driver units of the screen shown
// (8 per text cell, pixels in graphics).
class HostInput {
  public:
    virtual ~HostInput() = default;
    virtual void Key(KeyCode code) = 0;
    virtual void MouseMove(int x, int y) = 0;
    virtual void MouseButton(MouseButton button, bool pressed, int x, int y) = 0;
    // The window was closed: the program gets its quit key.
    virtual void CloseRequested() = 0;
};

class Display {
  public:
    virtual ~Display() = default;
    // Shows the snapshot.
    virtual void Present(const ScreenSnapshot& snapshot) = 0;
    // Waits up to `timeout` for host events and hands them to `input`.
    virtual void Pump(HostInput& input, std::chrono::milliseconds timeout) = 0;
    // Sounds the speaker at `hertz`, or silences it at 0.
    virtual void Tone(int hertz) = 0;
    // Lets go of the terminal for a shell, and takes it back.
    virtual void Release() {}
    virtual void Resume() {}
    // The text rows it shows at most; 0 when it shows any number.
    virtual int Rows() const { return 0; }
};

// Opens the display of that kind; nullptr with `error` set when it cannot (no desktop, no terminal, a
// terminal below 80 x 25).
std::unique_ptr<Display> OpenDisplay(DisplayKind kind, std::string& error);

// True when a desktop is there for a window.
bool DesktopAvailable();

// Writes the screen as a person would see it, as PNG.
[[nodiscard]] bool SaveScreenShot(const ScreenSnapshot& snapshot, const std::filesystem::path& path,
                                  std::string& error);

// Code page 437 as Unicode, for the terminal and for text dumps.
char32_t Cp437ToUnicode(unsigned char c);
std::string Cp437ToUtf8(std::string_view text);
// The code that shows a Unicode character, for typed text; nullopt when code page 437 has none.
std::optional<unsigned char> UnicodeToCp437(char32_t c);

}  // namespace orvex::platform
