// Keys and lines from standard input, for a command-line program run from a shell: on a terminal a key
// is taken as it is typed, without waiting for Enter; from a file or pipe, byte by byte.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace orvex::platform {

// nullopt at the end of input.
std::optional<char> ReadStandardInputKey();
// The next line without its line end; nullopt at the end of input. Longer lines are cut to `capacity`.
std::optional<std::string> ReadStandardInputLine(std::size_t capacity);

}  // namespace orvex::platform

namespace orvex::platform {

bool StandardOutputIsTerminal();

// Keys typed on the terminal while a command-line program works: while this lives the terminal hands
// them over at once and echoes nothing. The old settings come back when it ends, and through
// RestoreTerminal on an interrupt. Without a terminal on standard input it does nothing.
class TerminalKeys {
  public:
    TerminalKeys();
    ~TerminalKeys();
    TerminalKeys(const TerminalKeys&) = delete;
    TerminalKeys& operator=(const TerminalKeys&) = delete;

    bool Active() const { return active_; }
    // A key waiting now, or nothing; never waits.
    std::optional<char> Poll();

  private:
    bool active_ = false;
};

// Puts back the terminal settings that a TerminalKeys changed; safe in a signal handler.
void RestoreTerminal();

}  // namespace orvex::platform
