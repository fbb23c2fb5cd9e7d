#include "common/format/time_text.h"

#include <array>
#include <string_view>

namespace orvex::format {
namespace {

std::string TwoPlaces(int value, char fill) {
    std::string text = std::to_string(value);
    if (text.size() < 2) text.insert(0, 2 - text.size(), fill);
    return text;
}

constexpr std::array<std::string_view, 7> kDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

}  // namespace

std::string TimeText(const ClockTime& time) {
    return TwoPlaces(time.hour, ' ') + ":" + TwoPlaces(time.minute, '0') + ":" + TwoPlaces(time.second, '0');
}

std::string DateText(const CalendarDate& date) {
    const std::string_view day = date.weekday >= 0 && date.weekday < 7
                                     ? kDayNames[static_cast<std::size_t>(date.weekday)]
                                     : std::string_view("???");
    return std::string(day) + " " + std::to_string(date.month) + "-" + std::to_string(date.day) + "-" +
           std::to_string(date.year);
}

Elapsed ElapsedTime(const ClockTime& start, const ClockTime& now) {
    int c = now.hundredths - start.hundredths;
    int s = now.second - start.second;
    int m = now.minute - start.minute;
    int h = now.hour - start.hour;
    if (c < 0) --s;
    if (s < 0) {
        s += 60;
        --m;
    }
    if (m < 0) {
        m += 60;
        --h;
    }
    if (h < 0) h += 24;
    return {m + 60 * h, s};
}

std::string ElapsedText(const Elapsed& elapsed) {
    std::string text;
    if (elapsed.minutes != 0) text += std::to_string(elapsed.minutes) + " min ";
    return text + std::to_string(elapsed.seconds) + " sec";
}

std::string TimeTakenText(const Elapsed& elapsed) {
    return "Time taken = " + ElapsedText(elapsed);
}

int Weekday(int year, int month, int day) {
    // Days from a Sunday, counting March as the first month so that the leap day ends the year.
    static constexpr int kMonthOffsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    if (month < 3) --year;
    const int index = month >= 1 && month <= 12 ? month - 1 : 0;
    const int days = year + year / 4 - year / 100 + year / 400 + kMonthOffsets[index] + day;
    return ((days % 7) + 7) % 7;
}

}  // namespace orvex::format
