// Screen shots: the screen as a person would see it, drawn here and written as PNG by its module.
#include <string>

#include "platform/display/display.h"
#include "platform/display/modules.h"
#include "platform/display/render.h"

namespace orvex::platform {

bool SaveScreenShot(const ScreenSnapshot& snapshot, const std::filesystem::path& path, std::string& error) {
    ScreenImage image;
    RenderScreen(snapshot, BlinkPhase{}, image);
    auto* save = reinterpret_cast<int (*)(const ScreenImage*, const char*, std::string*)>(
        ModuleEntryPoint(kPngSave, error));
    return save != nullptr && save(&image, path.c_str(), &error) != 0;
}

}  // namespace orvex::platform
