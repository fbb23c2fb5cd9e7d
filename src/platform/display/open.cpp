// Chooses and opens one of the displays. The window and the terminal are modules loaded here when
// they are asked for, so that SDL2 and ncursesw stay out of every program that opens neither.
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/display/modules.h"
#include "platform/display/none.h"

namespace orvex::platform {
namespace {

std::unique_ptr<Display> OpenModule(const ModuleEntry& entry, const char* what, std::string& error) {
    std::string why;
    auto* open = reinterpret_cast<Display* (*)(std::string*)>(ModuleEntryPoint(entry, why));
    if (open == nullptr) {
        error = std::string("The ") + what + " display is not available: " + why;
        return nullptr;
    }
    return std::unique_ptr<Display>(open(&error));
}

bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::unique_ptr<Display> OpenDisplay(DisplayKind kind, std::string& error) {
    switch (kind) {
        case DisplayKind::None:
            return std::make_unique<NoDisplay>();
        case DisplayKind::Terminal:
            return OpenModule(kTerminalOpen, "terminal", error);
        case DisplayKind::Window:
            return OpenModule(kWindowOpen, "window", error);
    }
    return nullptr;
}

bool DesktopAvailable() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
    std::string error;
    auto* available = reinterpret_cast<int (*)()>(ModuleEntryPoint(kWindowAvailable, error));
    return available != nullptr && available() != 0;
}

}  // namespace orvex::platform
