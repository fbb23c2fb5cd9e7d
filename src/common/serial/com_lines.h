// COM1 and COM2 as the run's environment connects them: a host serial device, the name of a model that
// the program plugs in, or nothing.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/serial/serial_port.h"
#include "platform/host/environment.h"

namespace orvex::common {

// The name that connects the modelled HVN-2 programmer in place of a host device.
inline constexpr std::string_view kModelledProgrammer = "hvn2";

// Builds the line of a modelled device; nullptr when the program has no model of that name.
using ComModelFactory = std::function<std::unique_ptr<platform::SerialLine>(const std::string& name)>;

class EnvironmentComLines final : public ComLines {
  public:
    // `connected` holds what ORVEX_COM1 and ORVEX_COM2 name.
    explicit EnvironmentComLines(std::array<std::optional<std::string>, 2> connected,
                                 ComModelFactory models = {})
        : connected_(std::move(connected)), models_(std::move(models)) {}
    static EnvironmentComLines From(const platform::Environment& environment, ComModelFactory models = {});

    bool Present(int port) const override;
    std::unique_ptr<platform::SerialLine> Open(int port, std::string& error) override;

  private:
    std::array<std::optional<std::string>, 2> connected_;
    ComModelFactory models_;
};

}  // namespace orvex::common
