// Time as the programs see it: the time of day, delays and the speaker. Under a script, or with no
// display, delays pass on a virtual clock so that a run never sleeps and always gives the same result.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/session.h"

namespace orvex::platform {

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0, hundredths = 0;
};

struct CalendarDate {
    int year = 1980, month = 1, day = 1, weekday = 0;  // weekday 0 = Sunday
};

class Clock {
  public:
    explicit Clock(Session& session) : session_(session) {}

    // Milliseconds since an arbitrary start, virtual delays included.
    std::int64_t Millis();
    TimeOfDay Time();
    CalendarDate Date();
    // Waits; on the virtual clock the time passes at once, and the screen shown meanwhile stays
    // visible to the script's `expect`.
    void Delay(int milliseconds);
    bool IsVirtual();

    void Sound(int hertz);
    void NoSound();
    // The short warning tone of BEL: 400 Hz for 100 ms, or the terminal's bell.
    void Beep();

  private:
    Session& session_;
};

}  // namespace orvex::platform
