// Echoed line input.
#include "platform/core/line_input.h"

namespace orvex::platform {

namespace {

constexpr char kEndOfInput = 0x1A;

std::optional<std::string> Read(TextScreen& screen, Keyboard& keyboard, std::size_t capacity, bool endable) {
    std::string line;
    for (;;) {
        char c = keyboard.ReadKey();
        if (endable && c == kEndOfInput) {
            screen.Print("^Z\r\n");
            return std::nullopt;
        }
        if (c == 0) {
            (void)keyboard.ReadKey();  // the scan code of an extended key
            continue;
        }
        if (c == '\r') break;
        if (c == '\b') {
            if (!line.empty()) {
                line.pop_back();
                screen.Print("\b \b");
            }
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20) continue;
        if (line.size() >= capacity) {
            screen.Print("\a");
            continue;
        }
        line += c;
        screen.Print(std::string_view(&c, 1));
    }
    screen.Print("\r\n");
    return line;
}

}  // namespace

std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::size_t capacity) {
    return *Read(screen, keyboard, capacity, false);
}

std::optional<std::string> ReadLineUntilEnd(TextScreen& screen, Keyboard& keyboard, std::size_t capacity) {
    return Read(screen, keyboard, capacity, true);
}

}  // namespace orvex::platform
