// Dates and times on the UTC or the device's wall clock, timestamps and the h:m:s duration text.
#pragma once

#include "engine/CivilDate.h"

#include <cstdint>
#include <string>

namespace prison {

// A wall-clock reading in UTC or in the device's zone (DeviceClock::TimeZoneOffsetSeconds,
// read at each conversion), in milliseconds since 1970-01-01 00:00 of that clock.
struct DateTime {
    enum class Kind { Utc, Local };
    int64_t milliseconds = 0;
    Kind kind = Kind::Local;

    static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, Kind kind);
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Milliseconds since 1970-01-01 00:00:00 UTC of the instant this reading names.
    int64_t UtcMilliseconds() const { return ToUniversalTime().milliseconds; }

    int year() const;
    int month() const; // 1 to 12
    int day() const;   // 1 to 31
    int hour() const;
    int minute() const;
    int second() const;
    int dayOfWeek() const; // 0 Sunday to 6 Saturday
    // "yyyy-MM-dd HH:mm:ss"
    std::string ToString() const;

    // Instants compare and subtract as instants, whatever their kind.
    bool operator==(const DateTime& o) const { return UtcMilliseconds() == o.UtcMilliseconds(); }
    auto operator<=>(const DateTime& o) const { return UtcMilliseconds() <=> o.UtcMilliseconds(); }
    // Seconds from o to this.
    double operator-(const DateTime& o) const {
        return static_cast<double>(UtcMilliseconds() - o.UtcMilliseconds()) / 1000.0;
    }
};

// Days from 1970-01-01 of a proleptic Gregorian date, and back.
using engine::CivilFromDays;
using engine::DaysFromCivil;

class DateTimeUtil {
public:
    static inline const DateTime timeStampStartTime{0, DateTime::Kind::Utc};

    // Whole seconds (milliseconds) from 1970-01-01 00:00:00 UTC, truncated toward zero.
    static int64_t DateTimeToTimeStamp(const DateTime& time);
    static int64_t DateTimeToLongTimeStamp(const DateTime& time);
    // The instant as the device's local time.
    static DateTime TimeStampToDateTime(int64_t seconds);
    static DateTime LongTimeStampToDateTime(int64_t milliseconds);

    // "HH:mm:ss" when the hour within the day is at least 1, "mm:ss" when the minutes are,
    // "00:ss" otherwise; whole days are not shown. A negative duration reads as 0.
    static std::string sec_to_hms(int64_t duration);
};

} // namespace prison
