// The display of a run with no screen: a script, a test or a pipe. It shows nothing and hears nothing.
#pragma once

#include "platform/display/display.h"

namespace orvex::platform {

class NoDisplay final : public Display {
  public:
    void Present(const ScreenSnapshot&) override {}
    void Pump(HostInput&, std::chrono::milliseconds) override {}
    void Tone(int) override {}
};

}  // namespace orvex::platform
