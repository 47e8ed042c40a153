// Civil-date arithmetic, zone conversion and the duration text.
#include "framework/text/DateTimeUtil.h"

#include <cstdio>
#include <limits>

#include "engine/Time.h"

namespace prison {
namespace {

// Treats a moment as a millisecond count with a kind, Utc or Local. Calendar and clock fields are
// computed from the count as it stands, so they read in the zone of that kind. Conversion shifts
// the count by the device's offset, and timestamps come back as local times.
constexpr int64_t kMsPerDay = 86400000;

// Rounds down where C++ division truncates toward zero: for -1 ms and a day, 0 - 1 gives day -1,
// not day 0.
int64_t floorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

// Stays within 0 to 86399999 for negative counts too: -1 gives -1 + 86400000 = 86399999, which
// reads as 23:59:59.
int64_t msOfDay(int64_t ms) { return ms - floorDiv(ms, kMsPerDay) * kMsPerDay; }

int64_t zoneMs() { return static_cast<int64_t>(engine::DeviceClock::TimeZoneOffsetSeconds()) * 1000; }

} // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind) {
    const int64_t days = DaysFromCivil(year, month, day);
    // The kind is only attached, with no offset applied. Time fields are summed unchecked, so hour
    // 24 carries into the next day.
    return DateTime{days * kMsPerDay + ((hour * 60 + minute) * 60 + second) * int64_t{1000}, kind};
}

DateTime DateTime::ToUniversalTime() const {
    // The kind test keeps the offset from being applied twice. At an offset of 28800 seconds,
    // local 08:00 becomes 00:00 UTC.
    return kind == Kind::Utc ? *this : DateTime{milliseconds - zoneMs(), Kind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    return kind == Kind::Local ? *this : DateTime{milliseconds + zoneMs(), Kind::Local};
}

int DateTime::year() const {
    int64_t y;
    int m, d;
    CivilFromDays(floorDiv(milliseconds, kMsPerDay), y, m, d);
    return static_cast<int>(y);
}

int DateTime::month() const {
    int64_t y;
    int m, d;
    CivilFromDays(floorDiv(milliseconds, kMsPerDay), y, m, d);
    return m;
}

int DateTime::day() const {
    int64_t y;
    int m, d;
    CivilFromDays(floorDiv(milliseconds, kMsPerDay), y, m, d);
    return d;
}

int DateTime::hour() const { return static_cast<int>(msOfDay(milliseconds) / 3600000); }
// For 45296000 ms into the day, 45296000 / 60000 is 754, and 754 % 60 gives minute 34 of 12:34:56.
int DateTime::minute() const { return static_cast<int>(msOfDay(milliseconds) / 60000 % 60); }
int DateTime::second() const { return static_cast<int>(msOfDay(milliseconds) / 1000 % 60); }

int DateTime::dayOfWeek() const { return engine::DayOfWeek(floorDiv(milliseconds, kMsPerDay)); }

std::string DateTime::ToString() const {
    char out[48];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d %02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    return out;
}

int64_t DateTimeUtil::DateTimeToTimeStamp(const DateTime& time) {
    return time.UtcMilliseconds() / 1000; // truncates toward zero
}

int64_t DateTimeUtil::DateTimeToLongTimeStamp(const DateTime& time) { return time.UtcMilliseconds(); }

DateTime DateTimeUtil::TimeStampToDateTime(int64_t seconds) {
    return DateTime{seconds * 1000, DateTime::Kind::Utc}.ToLocalTime();
}

DateTime DateTimeUtil::LongTimeStampToDateTime(int64_t milliseconds) {
    return DateTime{milliseconds, DateTime::Kind::Utc}.ToLocalTime();
}

std::string DateTimeUtil::sec_to_hms(int64_t duration) {
    // The duration is a 32-bit count of seconds; a negative one (a moment already past) is 0.
    if (duration < 0) duration = 0;
    if (duration > std::numeric_limits<int32_t>::max()) duration = std::numeric_limits<int32_t>::max();
    // Whole days drop out of the text: 90000 seconds is 25 hours and reads 01:00:00.
    const int hours = static_cast<int>(duration / 3600 % 24);
    const int minutes = static_cast<int>(duration / 60 % 60);
    const int seconds = static_cast<int>(duration % 60);
    char out[16];
    // The largest nonzero field picks the shape: 3661 gives 01:01:01, 61 gives 01:01 and 5 gives
    // 00:05.
    if (hours >= 1)
        std::snprintf(out, sizeof out, "%02d:%02d:%02d", hours, minutes, seconds);
    else if (minutes >= 1)
        std::snprintf(out, sizeof out, "%02d:%02d", minutes, seconds);
    else
        std::snprintf(out, sizeof out, "00:%02d", seconds);
    return out;
}

} // namespace prison
