// The run of HVN3CFG.
#include "hvn3cfg/run.h"

#include <cstdio>
#include <optional>

#include "hvn3cfg/profile.h"
#include "platform/core/process.h"
#include "platform/files/file_system.h"

namespace orvex::hvn3cfg {
namespace {

constexpr std::string_view kProfile = "HVN-3.INI";

// True when hvn-3.ini now names the request's JEDEC file. A file that is missing, short or cannot be
// written is left exactly as it was.
bool UpdateProfile(const Request& request) {
    auto files = platform::FileSystem::Open();
    if (!files) return false;
    auto lines = files->ReadText(kProfile);
    if (!lines) return false;
    auto pointed = PointProfile(*lines, request);
    if (!pointed) return false;
    return files->WriteText(kProfile, *pointed).ok();
}

// The user's own HVN-3 program on the command path, else the installed stand-in.
std::filesystem::path Hvn3Program() {
    for (const char* name : {"HVN-3", "hvn-3"})
        if (auto own = platform::FindOnPath(name)) return *own;
    return platform::InstalledProgram("HVN-3.EXE");
}

}  // namespace

int RunHvn3Cfg(std::span<const std::string> arguments) {
    bool pointed = arguments.size() >= 3 && UpdateProfile({arguments[0], arguments[1], arguments[2]});
    std::vector<std::string> switches{"/L", "/Q"};
    if (pointed) switches.push_back("/F");
    auto result = platform::RunProgram(nullptr, Hvn3Program(), switches);
    if (!result.started) {
        std::fprintf(stderr, "hvn3cfg: %s\n", result.error.c_str());
        return 1;
    }
    return result.exitCode;
}

}  // namespace orvex::hvn3cfg
