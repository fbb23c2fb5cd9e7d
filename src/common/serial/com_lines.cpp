// COM ports from the environment; see com_lines.h.
#include "common/serial/com_lines.h"

namespace orvex::common {

// Turns a port number into an open line through the two names taken from the environment: port - 1
// is the index, and the modelled programmer's name goes to the factory instead of the host.
EnvironmentComLines EnvironmentComLines::From(const platform::Environment& environment,
                                              ComModelFactory models) {
    return EnvironmentComLines({environment.com[0], environment.com[1]}, std::move(models));
}

bool EnvironmentComLines::Present(int port) const {
    return (port == 1 || port == 2) && connected_[static_cast<std::size_t>(port - 1)].has_value();
}

std::unique_ptr<platform::SerialLine> EnvironmentComLines::Open(int port, std::string& error) {
    const std::string name = "COM" + std::to_string(port);
    // Turns away numbers other than 1 and 2 as well, so the index and the dereference below hold.
    if (!Present(port)) {
        error = name + ": nothing is connected";
        return nullptr;
    }
    const std::string& target = *connected_[static_cast<std::size_t>(port - 1)];
    if (target != kModelledProgrammer) return platform::OpenSerialDevice(target, error);
    // Calling an empty std::function throws, so a missing factory counts as having no model.
    if (auto model = models_ ? models_(target) : nullptr) return model;
    error = name + ": this program has no model of " + target;
    return nullptr;
}

}  // namespace orvex::common
