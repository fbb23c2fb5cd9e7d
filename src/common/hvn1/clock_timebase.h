// The HVN-1 time base on the run's clock: delays and the speaker go to the platform, so a scripted
// run waits on the virtual clock and a run on the screen waits for real.
#pragma once

#include <cstdint>

#include "common/hvn1/timebase.h"
#include "platform/core/clock.h"

namespace orvex::common {

class ClockTimebase : public Timebase {
  public:
    explicit ClockTimebase(platform::Clock& clock) : clock_(clock) {}
    void Delay(int milliseconds) override {
        if (milliseconds > 0) clock_.Delay(milliseconds);
    }
    std::int64_t Millis() override { return clock_.Millis(); }
    void Sound(int hertz) override { clock_.Sound(hertz); }
    void NoSound() override { clock_.NoSound(); }

  private:
    platform::Clock& clock_;
};

}  // namespace orvex::common
