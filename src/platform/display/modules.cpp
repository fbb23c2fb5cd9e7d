#include "platform/display/modules.h"

#include <dlfcn.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace orvex::platform {
namespace {

std::filesystem::path ModuleDirectory() {
    std::error_code error;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return self.parent_path().parent_path() / "lib" / "orvex";
}

}  // namespace

void* ModuleEntryPoint(const ModuleEntry& entry, std::string& error) {
    // A module stays loaded for the life of the program: its code may run until the very end.
    struct Loaded {
        const char* file;
        void* handle = nullptr;
        std::string error;
    };
    static std::array<Loaded, 3> loaded{{{"orvex-window.so", nullptr, {}},
                                         {"orvex-terminal.so", nullptr, {}},
                                         {"orvex-png.so", nullptr, {}}}};
    Loaded* slot = nullptr;
    for (auto& candidate : loaded)
        if (std::strcmp(candidate.file, entry.file) == 0) slot = &candidate;
    if (slot == nullptr) {
        error = std::string("no such module: ") + entry.file;
        return nullptr;
    }
    if (slot->handle == nullptr && slot->error.empty()) {
        std::filesystem::path path = ModuleDirectory() / entry.file;
        slot->handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (slot->handle == nullptr) {
            const char* why = dlerror();
            slot->error = "cannot load " + path.string() + (why != nullptr ? std::string(": ") + why : "");
        }
    }
    if (slot->handle == nullptr) {
        error = slot->error;
        return nullptr;
    }
    void* symbol = dlsym(slot->handle, entry.symbol);
    if (symbol == nullptr) error = std::string(entry.file) + " lacks " + entry.symbol;
    return symbol;
}

}  // namespace orvex::platform
