// Standard input as keys and lines.
#include "platform/core/standard_input.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>
#include <cerrno>
#include <csignal>

namespace orvex::platform {
namespace {

// End of input and a failed read both come back as nullopt, so callers cannot tell them apart.
// Only a read interrupted by a signal is tried again.
std::optional<char> ReadByte() {
    char c = 0;
    for (;;) {
        ssize_t n = ::read(STDIN_FILENO, &c, 1);
        if (n == 1) return c;
        if (n == 0) return std::nullopt;
        if (errno != EINTR) return std::nullopt;
    }
}

}  // namespace

// Changes the terminal for one key and puts it back. When the input is no terminal, the byte comes
// back as read, so a '\n' stays '\n' there.
std::optional<char> ReadStandardInputKey() {
    termios saved{};
    if (!::isatty(STDIN_FILENO) || ::tcgetattr(STDIN_FILENO, &saved) != 0) return ReadByte();
    termios raw = saved;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // One byte is enough and there is no time limit, so the read blocks until a key comes.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    auto key = ReadByte();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    if (key == '\n') key = '\r';  // Enter, as the PC gives it
    return key;
}

std::optional<std::string> ReadStandardInputLine(std::size_t capacity) {
    std::string line;
    for (;;) {
        auto c = ReadByte();
        // A last line without a line end is still returned; an empty line gives an empty string,
        // not nullopt.
        if (!c) {
            if (line.empty()) return std::nullopt;
            break;
        }
        if (*c == '\n') break;
        // Characters past the capacity are read and dropped up to the '\n': with capacity 3,
        // "abcde\r\n" gives "abc" and the next call starts on the following line.
        if (*c != '\r' && line.size() < capacity) line += *c;
    }
    return line;
}

}  // namespace orvex::platform

namespace orvex::platform {
namespace {

// The settings to put back. A signal handler must reach them, so they live here, once per process.
termios gSavedTerminal{};
// Nonzero while gSavedTerminal holds settings that must be put back.
volatile sig_atomic_t gTerminalChanged = 0;

}  // namespace

bool StandardOutputIsTerminal() {
    return ::isatty(STDOUT_FILENO) != 0;
}

TerminalKeys::TerminalKeys() {
    // The flag is tested before tcgetattr, so a second object made while one is active cannot
    // overwrite the saved settings with the changed ones. It stays inactive.
    if (!::isatty(STDIN_FILENO) || gTerminalChanged || ::tcgetattr(STDIN_FILENO, &gSavedTerminal) != 0)
        return;
    termios raw = gSavedTerminal;
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
    // With both values 0 a read returns at once even when no key waits.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (::tcsetattr(STDIN_FILENO, TCSANOW, &raw) != 0) return;
    gTerminalChanged = 1;
    active_ = true;
}

TerminalKeys::~TerminalKeys() {
    if (active_) RestoreTerminal();
}

std::optional<char> TerminalKeys::Poll() {
    if (!active_) return std::nullopt;
    pollfd ready{STDIN_FILENO, POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return std::nullopt;
    char c = 0;
    if (::read(STDIN_FILENO, &c, 1) != 1) return std::nullopt;
    return c;
}

void RestoreTerminal() {
    // Makes a repeated call harmless, as when the destructor runs after a handler has already
    // restored the terminal.
    if (!gTerminalChanged) return;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &gSavedTerminal);
    gTerminalChanged = 0;
}

}  // namespace orvex::platform
