#include <gtest/gtest.h>

#include "platform/clock.h"

namespace {

TEST(Clock, DelaySleepsMoreThanNAndAtMostNPlusOneSeconds)
{
    for (int seconds : {0, 1, 3}) {
        TestClock clock;
        TestClockScope scope(clock);
        Delay(seconds);
        EXPECT_GT(clock.slept(), seconds * 1000) << seconds;
        EXPECT_LE(clock.slept(), (seconds + 1) * 1000) << seconds;
    }
}

TEST(Clock, TestClockStartsAtItsFixedMomentAndMovesWhenTold)
{
    TestClock clock;
    TestClockScope scope(clock);
    CalendarTime now = ClockCalendarNow();
    EXPECT_EQ(now.year, 2026);
    EXPECT_EQ(now.month, 12);
    EXPECT_EQ(now.day, 23);
    EXPECT_EQ(now.hour, 9);
    EXPECT_EQ(now.minute, 30);
    int64_t start = ClockMonotonicSeconds();
    clock.advanceSeconds(61);
    EXPECT_EQ(ClockMonotonicSeconds() - start, 61);
    EXPECT_EQ(ClockCalendarNow().minute, 31);
    EXPECT_EQ(ClockCalendarNow().second, 1);
}

} // namespace
