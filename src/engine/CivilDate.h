// Proleptic Gregorian calendar arithmetic on day counts since 1970-01-01.
#pragma once

#include <cstdint>

namespace engine {

// Days since 1970-01-01 of a calendar date (month 1-12, day 1-31).
int64_t DaysFromCivil(int64_t year, int month, int day);
// The calendar date of a day count since 1970-01-01.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);
bool IsLeapYear(int64_t year);
// Days of the month (1-12) in that year; 0 for a month outside 1-12.
int DaysInMonth(int64_t year, int month);
// 0 Sunday to 6 Saturday, of a day count since 1970-01-01.
int DayOfWeek(int64_t days);

// The dates the calendar of dates and times covers: 0001-01-01 00:00:00 to 9999-12-31 23:59:59
// UTC, as seconds since 1970-01-01. Times outside are not read as dates.
inline constexpr int64_t kFirstCalendarSecond = -62135596800;
inline constexpr int64_t kLastCalendarSecond = 253402300799;
inline constexpr bool InCalendarRange(int64_t utcSeconds) {
    return utcSeconds >= kFirstCalendarSecond && utcSeconds <= kLastCalendarSecond;
}

} // namespace engine
