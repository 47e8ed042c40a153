// Proleptic Gregorian calendar arithmetic on day counts since 1970-01-01.
#pragma once

#include <cstdint>

namespace engine {

// Days since 1970-01-01 of a calendar date (month 1-12, day 1-31).
int64_t DaysFromCivil(int64_t year, int month, int day);
// The calendar date of a day count since 1970-01-01.
void CivilFromDays(int64_t days, int64_t& year, int& month, int& day);

} // namespace engine
