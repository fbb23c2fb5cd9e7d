// The time and date texts that headers and result lines show, and the elapsed time of a stop-watch.
#pragma once

#include <string>

namespace orvex::format {

struct ClockTime {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int hundredths = 0;
};

struct CalendarDate {
    int weekday = 0;  // 0 Sunday .. 6 Saturday
    int month = 1;
    int day = 1;
    int year = 1980;
};

// Hours, minutes and seconds in two places joined by ":"; minutes and seconds take a leading zero,
// the hour keeps its blank (" 9:05:07").
std::string TimeText(const ClockTime& time);

// Day name, month, day and year without leading zeros ("Mon 3-7-1994").
std::string DateText(const CalendarDate& date);

struct Elapsed {
    int minutes = 0;  // hours are folded in
    int seconds = 0;
};

// From start to now; a run over midnight counts on into the next day. Hundredths are dropped.
Elapsed ElapsedTime(const ClockTime& start, const ClockTime& now);

// The minutes when there are any, then the seconds: "61 min 3 sec", "15 sec".
std::string ElapsedText(const Elapsed& elapsed);

// "Time taken = " and the elapsed time.
std::string TimeTakenText(const Elapsed& elapsed);

// The day of the week of a date of the Gregorian calendar, 0 for Sunday.
int Weekday(int year, int month, int day);

}  // namespace orvex::format
