// Echoed line input.
#include "platform/core/line_input.h"

namespace orvex::platform {

std::string ReadLine(TextScreen& screen, Keyboard& keyboard, std::size_t capacity) {
    std::string line;
    for (;;) {
        char c = keyboard.ReadKey();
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

}  // namespace orvex::platform
