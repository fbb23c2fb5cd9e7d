// Chooses and opens one of the displays.
#include <memory>
#include <string>

#include "platform/display/display.h"
#include "platform/display/none.h"

namespace orvex::platform {

std::unique_ptr<Display> OpenDisplay(DisplayKind kind, std::string& error) {
    switch (kind) {
        case DisplayKind::None:
            return std::make_unique<NoDisplay>();
        case DisplayKind::Terminal:
            error = "The terminal display is not available in this build.";
            return nullptr;
        case DisplayKind::Window:
            error = "The window display is not available in this build.";
            return nullptr;
    }
    return nullptr;
}

bool DesktopAvailable() {
    return false;
}

bool SaveScreenShot(const ScreenSnapshot&, const std::filesystem::path& path, std::string& error) {
    error = "Screen shots are not available in this build: " + path.string();
    return false;
}

}  // namespace orvex::platform
