#include "platform/core/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/core/screen_text.h"

namespace orvex::platform {
namespace {

std::int64_t SteadyMillis() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::tm LocalNow(std::int64_t extraMillis) {
    std::time_t now = std::time(nullptr) + static_cast<std::time_t>(extraMillis / 1000);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

}  // namespace

std::int64_t Clock::Millis() {
    auto access = session_.Lock();
    return SteadyMillis() + access->clock.virtualMillis;
}

TimeOfDay Clock::Time() {
    std::int64_t extra = session_.Lock()->clock.virtualMillis;
    std::tm local = LocalNow(extra);
    using namespace std::chrono;
    auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count() + extra;
    return {local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>((sinceEpoch % 1000) / 10)};
}

CalendarDate Clock::Date() {
    std::tm local = LocalNow(session_.Lock()->clock.virtualMillis);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

bool Clock::IsVirtual() {
    return session_.Lock()->clock.isVirtual != 0;
}

void Clock::Delay(int milliseconds) {
    if (milliseconds <= 0) return;
    {
        auto access = session_.Lock();
        if (access->clock.isVirtual) {
            access->clock.virtualMillis += milliseconds;
            detail::RememberPauseText(*access);
            access.Notify();
            return;
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void Clock::Sound(int hertz) {
    auto access = session_.Lock();
    access->clock.toneHz = static_cast<std::uint16_t>(hertz > 0 ? hertz : 0);
    access.Notify();
}

void Clock::NoSound() {
    Sound(0);
}

void Clock::Beep() {
    Sound(400);
    Delay(100);
    NoSound();
}

}  // namespace orvex::platform
