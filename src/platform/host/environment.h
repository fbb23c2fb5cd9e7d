// The run's settings from the environment. A bad value is one clear line on standard error and exit
// code 2, before anything is shown.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/session.h"

namespace orvex::platform {

struct SocketSetting {
    std::string device;              // the chip in the models' socket
    std::filesystem::path cellFile;  // the file that keeps its cells; empty for none
};

struct Environment {
    std::optional<DisplayKind> display;             // ORVEX_DISPLAY, when set
    std::optional<std::filesystem::path> script;    // ORVEX_SCRIPT
    std::array<std::optional<std::string>, 2> com;  // ORVEX_COM1, ORVEX_COM2: a device, or "hvn2"
    std::array<std::optional<std::string>, 3> lpt;  // ORVEX_LPT1..3: a device or a file
    std::optional<std::string> hvn1;                // ORVEX_HVN1: "model" or "ports"
    std::optional<SocketSetting> socket;            // ORVEX_SOCKET
    Adapter adapter = Adapter::Vga;                 // ORVEX_ADAPTER, for tests that pose as another adapter
    bool adapterChosen = false;                     // ORVEX_ADAPTER was set
    bool mouse = true;                              // ORVEX_MOUSE=none takes the mouse away
};

// Reads and checks the variables; on a bad value returns nullopt and sets `error` to the line to show.
std::optional<Environment> ReadEnvironment(std::string& error);

}  // namespace orvex::platform
