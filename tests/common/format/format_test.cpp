/*
 * Compares text formatting and window layout results with literal expected values, so a changed
 * space or digit fails. The tests share no state, and the limit cases sit in small tables that a
 * loop runs through. Some calls are checked in pairs, the result of one being the input of the
 * next: an elapsed time goes on to its text, and a computed weekday goes into a date text.
 */
#include <gtest/gtest.h>

#include "common/format/memory_text.h"
#include "common/format/text_layout.h"
#include "common/format/time_text.h"

namespace orvex::format {
namespace {

TEST(TimeText, HourKeepsItsBlankMinutesAndSecondsTakeZeros) {
    EXPECT_EQ(TimeText({9, 5, 7, 0}), " 9:05:07");
    EXPECT_EQ(TimeText({23, 59, 0, 99}), "23:59:00");
    EXPECT_EQ(TimeText({0, 0, 0, 0}), " 0:00:00");
}

TEST(DateText, DayNameAndNumbersWithoutLeadingZeros) {
    EXPECT_EQ(DateText({1, 3, 7, 1994}), "Mon 3-7-1994");
    // The day name comes from the first field alone and is not checked against the date: 6 gives
    // Sat, though 31 December 2026 is a Thursday.
    EXPECT_EQ(DateText({6, 12, 31, 2026}), "Sat 12-31-2026");
}

// The run shares one Mbyte; a program is told of what is left of it, never more than 640 Kbytes.
TEST(FreeMemory, IsWhatTheArenaLeavesUpTo640KbytesAndNeverBelowNothing) {
    struct Case {
        std::size_t used;
        long free;
    };
    // 1048576 - 393216 is exactly 655360, so one more byte in use is the first to show below the
    // cap. A use beyond the whole Mbyte gives 0, not a negative number.
    for (const Case& c : {Case{0, 655360}, Case{393216, 655360}, Case{393217, 655359}, Case{1048575, 1},
                          Case{1048576, 0}, Case{2000000, 0}}) {
        EXPECT_EQ(FreeProgramMemory(c.used), c.free) << c.used;
    }
    EXPECT_EQ(MemAvailText(655360, 0), "655360");
    // The two amounts are added, 1000 + 24, and set right in six columns. A seven-digit sum widens
    // the text instead of losing a digit.
    EXPECT_EQ(MemAvailText(1000, 24), "  1024");
    EXPECT_EQ(MemAvailText(0, 0), "     0");
    EXPECT_EQ(MemAvailText(1048576, 0), "1048576");
}

TEST(TimeTaken, BorrowsAcrossFieldsFoldsHoursAndRunsOverMidnight) {
    struct Case {
        ClockTime start;
        ClockTime now;
        const char* text;
    };
    for (const Case& c : {
             // Ten seconds before midnight and five after it make 15. In the third case 0.70
             // seconds have passed, so the hundredths borrow the second and 0 is left.
             Case{{23, 59, 50, 0}, {0, 0, 5, 0}, "Time taken = 15 sec"},
             Case{{10, 0, 0, 0}, {11, 1, 3, 0}, "Time taken = 61 min 3 sec"},
             Case{{10, 0, 0, 50}, {10, 0, 1, 20}, "Time taken = 0 sec"},
             Case{{10, 0, 59, 0}, {10, 2, 0, 0}, "Time taken = 1 min 1 sec"},
         }) {
        EXPECT_EQ(TimeTakenText(ElapsedTime(c.start, c.now)), c.text);
    }
}

TEST(Weekday, OfKnownDates) {
    EXPECT_EQ(Weekday(1994, 3, 7), 1);
    EXPECT_EQ(Weekday(2000, 2, 29), 2);
    EXPECT_EQ(Weekday(2026, 12, 29), 2);
    EXPECT_EQ(Weekday(1980, 1, 1), 2);
    EXPECT_EQ(DateText({Weekday(1994, 3, 7), 3, 7, 1994}), "Mon 3-7-1994");
    EXPECT_EQ(ElapsedText({0, 15}), "15 sec");
}

TEST(TextLayout, WindowsEndInTheWorkingOneAndFollowTheColourRule) {
    for (TextLayout layout : {TextLayout::FullScreen, TextLayout::UpperPane, TextLayout::LowerPane,
                              TextLayout::MessageBox, TextLayout::LowerBox, TextLayout::Work}) {
        const auto windows = WindowsOf(layout);
        ASSERT_FALSE(windows.empty());
        for (const TextWindow& w : windows) {
            EXPECT_TRUE(w.left >= 1 && w.right <= 80 && w.top >= 1 && w.bottom <= 25 && w.left < w.right);
        }
        // The last window of a layout carries no colours of its own; the full screen is exempt
        // from this check.
        if (layout != TextLayout::FullScreen) {
            EXPECT_FALSE(windows.back().colours.has_value());
        }
    }
    const TextWindow& box = WindowsOf(TextLayout::MessageBox)[kMessageBoxTitleWindow];
    EXPECT_EQ(box.left, 16);
    EXPECT_TRUE(box.colours->swap);
    EXPECT_EQ(TitleColumn("Settings"), 21);

    const WindowColours swapped{11, 1, true};
    EXPECT_EQ(ColoursFor(swapped, 16).text, 1);
    EXPECT_EQ(ColoursFor(swapped, 16).background, 11);
    // With two colours the swapped window gets 0 on 7 whatever its own 11 and 1 are.
    EXPECT_EQ(ColoursFor(swapped, 2).text, 0) << "inverse video on a monochrome screen";
    EXPECT_EQ(ColoursFor(swapped, 2).background, 7);
    EXPECT_EQ(ColoursFor({14, 4}, 4).text, 7);
    EXPECT_EQ(ColoursFor({14, 4}, 4).background, 0);
}

}  // namespace
}  // namespace orvex::format
