// The time and the speaker that the HVN-1 driver and the programs over it wait and sound by. The program
// hands it the platform clock; tests and benchmarks use a clock on which delays pass at once.
#pragma once

#include <cstdint>

namespace orvex::common {

class Timebase {
  public:
    virtual ~Timebase() = default;
    virtual void Delay(int milliseconds) = 0;
    virtual std::int64_t Millis() = 0;
    virtual void Sound(int hertz) = 0;
    virtual void NoSound() = 0;
};

// Delays advance a counter and return at once; sounds are not made.
class SkippedTime : public Timebase {
  public:
    void Delay(int milliseconds) override { now_ += milliseconds > 0 ? milliseconds : 0; }
    std::int64_t Millis() override { return now_; }
    void Sound(int /*hertz*/) override {}
    void NoSound() override {}

  private:
    std::int64_t now_ = 0;
};

}  // namespace orvex::common
