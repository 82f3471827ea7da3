#include "platform/clock.h"

#include <chrono>
#include <ctime>
#include <thread>

#include "platform/console.h"
#include "platform/dos_format.h"

namespace {

CalendarTime fromTimeT(std::time_t t)
{
    std::tm parts{};
    localtime_r(&t, &parts);
    return CalendarTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                        parts.tm_min, parts.tm_sec, parts.tm_wday};
}

class SystemClock : public ClockSource {
public:
    int64_t monotonicMilliseconds() override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t monotonicMicroseconds() override
    {
        using namespace std::chrono;
        return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
    }
    int64_t calendarSeconds() override { return static_cast<int64_t>(std::time(nullptr)); }
    CalendarTime calendarNow() override { return fromTimeT(std::time(nullptr)); }
    void sleepMilliseconds(int64_t milliseconds) override
    {
        if (milliseconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        }
    }
};

SystemClock systemClock;
ClockSource* installed = &systemClock;

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int64_t m, int64_t d)
{
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

CalendarTime civilFromSeconds(int64_t seconds)
{
    int64_t days = seconds / 86400;
    int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp + (mp < 10 ? 3 : -9);
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    const int64_t weekday = ((days % 7) + 11) % 7;   // 1970-01-01 was a Thursday
    return CalendarTime{static_cast<int>(y), static_cast<int>(m), static_cast<int>(d),
                        static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                        static_cast<int>(rest % 60), static_cast<int>(weekday)};
}

} // namespace

void ClockInstall(ClockSource* clock) { installed = clock == nullptr ? &systemClock : clock; }

int64_t ClockMonotonicMilliseconds() { return installed->monotonicMilliseconds(); }

int64_t ClockMonotonicMicroseconds() { return installed->monotonicMicroseconds(); }

int64_t ClockMonotonicSeconds() { return installed->monotonicMilliseconds() / 1000; }

int64_t ClockCalendarSeconds() { return installed->calendarSeconds(); }

CalendarTime ClockCalendarNow() { return installed->calendarNow(); }

std::string CalendarDateText(const CalendarTime& time)
{
    return DosFormat("%02d/%02d/%02d", time.month, time.day, time.year % 100);
}

std::string CalendarTimeText(const CalendarTime& time)
{
    return DosFormat("%02d:%02d:%02d", time.hour, time.minute, time.second);
}

void ClockSleepMilliseconds(int64_t milliseconds)
{
    ConsoleFlush();
    installed->sleepMilliseconds(milliseconds);
}

void Delay(int seconds)
{
    if (seconds < 0) {
        return;
    }
    const int64_t start = ClockCalendarSeconds();
    while (ClockCalendarSeconds() - start <= seconds) {
        // Sleep in short steps so the wait ends soon after the second turns.
        ClockSleepMilliseconds(50);
    }
}

TestClock::TestClock(CalendarTime start)
    : startCalendar_(daysFromCivil(start.year, start.month, start.day) * 86400 + start.hour * 3600 +
                     start.minute * 60 + start.second)
{
}

int64_t TestClock::monotonicMilliseconds()
{
    elapsed_ += autoAdvance_;
    return elapsed_;
}

int64_t TestClock::calendarSeconds() { return startCalendar_ + elapsed_ / 1000; }

CalendarTime TestClock::calendarNow() { return civilFromSeconds(calendarSeconds()); }

void TestClock::sleepMilliseconds(int64_t milliseconds)
{
    if (milliseconds > 0) {
        elapsed_ += milliseconds;
        slept_ += milliseconds;
    }
}
