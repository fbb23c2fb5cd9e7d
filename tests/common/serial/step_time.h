// Time for the tests of the serial driver and of the programs that use it: it passes only while they
// wait, and a wait of N milliseconds moves it on by `pace` times N, so that a long time-out takes a
// moment.
#pragma once

#include <cstdint>

#include "common/serial/serial_port.h"

namespace orvex::test {

class StepTime : public common::SerialTime {
  public:
    explicit StepTime(int pace = 1) : pace_(pace) {}
    std::int64_t Millis() override { return now; }
    void Delay(int milliseconds) override { now += std::int64_t{pace_} * milliseconds; }
    std::int64_t now = 0;

  private:
    int pace_;
};

}  // namespace orvex::test
