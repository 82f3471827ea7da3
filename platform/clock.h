#pragma once

// The clock: monotonic whole seconds for delays, elapsed times and
// time-outs; the calendar date and time for stamps. Tests install a
// TestClock that they drive; sleeping on it advances it.

#include <cstdint>
#include <string>

struct CalendarTime {
    int year = 1970;   // four digits
    int month = 1;     // 1-12
    int day = 1;       // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int weekday = 4;   // 0 Sunday
};

// "mm/dd/yy" and "hh:mm:ss", as the program's files stamp a moment.
std::string CalendarDateText(const CalendarTime& time);
std::string CalendarTimeText(const CalendarTime& time);

class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual int64_t monotonicMilliseconds() = 0;
    virtual int64_t monotonicMicroseconds() { return monotonicMilliseconds() * 1000; }
    virtual int64_t calendarSeconds() = 0;          // seconds since 1970, local time base
    virtual CalendarTime calendarNow() = 0;
    virtual void sleepMilliseconds(int64_t milliseconds) = 0;
};

// The system clock is in use until a test installs another; nullptr restores it.
void ClockInstall(ClockSource* clock);

int64_t ClockMonotonicSeconds();
int64_t ClockMonotonicMilliseconds();
int64_t ClockMonotonicMicroseconds();
int64_t ClockCalendarSeconds();
CalendarTime ClockCalendarNow();
// Every wait of the program sleeps here. What was drawn and not yet shown
// (ConsoleFlush) reaches the screen first, so the operator sees what the
// program waits on.
void ClockSleepMilliseconds(int64_t milliseconds);

// Waits n whole seconds by the calendar clock: more than n and at most
// n + 1 seconds. A negative n returns at once. Sleeps; never spins.
void Delay(int seconds);

// A clock for tests: starts at a fixed moment and moves only when told,
// or when slept on. With autoAdvance set, every reading of the monotonic
// clock moves it on by that many milliseconds, so that a loop waiting for
// a time-out on it ends.
class TestClock : public ClockSource {
public:
    explicit TestClock(CalendarTime start = CalendarTime{2026, 12, 23, 9, 30, 0, 3});
    void advanceMilliseconds(int64_t milliseconds) { elapsed_ += milliseconds; }
    void advanceSeconds(int64_t seconds) { elapsed_ += seconds * 1000; }
    void setAutoAdvance(int64_t milliseconds) { autoAdvance_ = milliseconds; }
    int64_t slept() const { return slept_; }

    int64_t monotonicMilliseconds() override;
    int64_t calendarSeconds() override;
    CalendarTime calendarNow() override;
    void sleepMilliseconds(int64_t milliseconds) override;

private:
    int64_t startCalendar_;
    int64_t elapsed_ = 0;
    int64_t autoAdvance_ = 0;
    int64_t slept_ = 0;
};

class TestClockScope {
public:
    explicit TestClockScope(TestClock& clock) { ClockInstall(&clock); }
    ~TestClockScope() { ClockInstall(nullptr); }
    TestClockScope(const TestClockScope&) = delete;
    TestClockScope& operator=(const TestClockScope&) = delete;
};
