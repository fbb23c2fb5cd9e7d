// The HVN-1 service screens in text mode: pin diagnostics of the empty socket, a pin exerciser, the
// ADJUST PARAMETERS screen for voltages, DAC law and timing, the timing calibration values and the
// switch that turns the continuity test off.
#pragma once

#include <string_view>

#include "common/format/text_layout.h"
#include "platform/core/clock.h"
#include "platform/core/keyboard.h"
#include "platform/core/text_screen.h"
#include "programmer/engine/continuity.h"
#include "programmer/engine/hvn1_driver.h"
#include "programmer/engine/parameters.h"

namespace orvex::programmer {

struct ServiceContext {
    platform::TextScreen& text;
    platform::Keyboard& keyboard;
    platform::Clock& clock;
    engine::Hvn1Driver& driver;
    engine::DeviceParameters& parameters;
    engine::ContinuityContext& continuity;
    int delayCalibration = 0;  // CommonBlock +1524
    int colourCount = 16;
};

// Runs the service menu until Q. The settings changed here stay for the rest of the run.
void Hvn1ServiceMenu(ServiceContext& context);

}  // namespace orvex::programmer
