// Chooses and opens one of the displays. The window display is a module loaded here, when a window
// is asked for, so that SDL2 stays out of every program that opens none.
#include <dlfcn.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/display/display.h"
#include "platform/display/none.h"
#include "platform/display/terminal.h"
#include "platform/display/window.h"

namespace orvex::platform {
namespace {

// The module lies in lib/orvex beside the programs' bin directory, in the build tree as installed.
std::filesystem::path WindowModulePath() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "lib" / "orvex" / kWindowModule;
}

// Loads the module once; it stays loaded for the life of the program, as the window's code and
// SDL2's threads may run until the end.
void* WindowModule(std::string& error) {
    static void* handle = nullptr;
    static std::string loadError;
    if (handle == nullptr && loadError.empty()) {
        std::filesystem::path path = WindowModulePath();
        handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            loadError =
                "The window display cannot be loaded: " + std::string(why != nullptr ? why : path.string());
        }
    }
    if (handle == nullptr) error = loadError;
    return handle;
}

template <typename Function>
Function* EntryPoint(void* module, const char* name, std::string& error) {
    void* symbol = dlsym(module, name);
    if (symbol == nullptr) error = std::string("The window display lacks ") + name + ".";
    return reinterpret_cast<Function*>(symbol);
}

std::unique_ptr<Display> OpenWindow(std::string& error) {
    void* module = WindowModule(error);
    if (module == nullptr) return nullptr;
    auto* open = EntryPoint<Display*(std::string*)>(module, kWindowOpen, error);
    if (open == nullptr) return nullptr;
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
            return OpenTerminalDisplay(error);
        case DisplayKind::Window:
            return OpenWindow(error);
    }
    return nullptr;
}

bool DesktopAvailable() {
    if (!Set("DISPLAY") && !Set("WAYLAND_DISPLAY")) return false;
    std::string error;
    void* module = WindowModule(error);
    if (module == nullptr) return false;
    auto* available = EntryPoint<int()>(module, kWindowAvailable, error);
    return available != nullptr && available() != 0;
}

}  // namespace orvex::platform
