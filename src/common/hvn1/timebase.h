// The time and the speaker that the HVN-1 driver and the programs over it wait and sound by. The program
// hands it the platform clock; tests and benchmarks use a clock on which delays pass at once.
#pragma once

#include <cstdint>
#include <vector>

namespace orvex::common {

class Timebase {
  public:
    virtual ~Timebase() = default;
    virtual void Delay(int milliseconds) = 0;
    virtual std::int64_t Millis() = 0;
    virtual void Sound(int hertz) = 0;
    virtual void NoSound() = 0;
};

// Delays advance a counter and return at once; sounds are kept as a list of tones.
class SkippedTime : public Timebase {
  public:
    void Delay(int milliseconds) override { now_ += milliseconds > 0 ? milliseconds : 0; }
    std::int64_t Millis() override { return now_; }
    void Sound(int hertz) override { tones_.push_back(hertz); }
    void NoSound() override {}

    const std::vector<int>& Tones() const { return tones_; }
    void ClearTones() { tones_.clear(); }

  private:
    std::int64_t now_ = 0;
    std::vector<int> tones_;
};

}  // namespace orvex::common
