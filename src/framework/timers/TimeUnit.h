// Units of timer periods and their factors to milliseconds.
#pragma once

#include <cmath>
#include <cstdint>

namespace prison {

enum class TimeUnit : int32_t { MilliSecond = 0, Second = 1, Minute = 2, Hour = 3, Day = 4 };

// The period in milliseconds; any other unit value counts as milliseconds. Computed in double
// and rounded to the microsecond, so that 0.1f seconds is 100 ms and not 100.0000015 ms. A NaN
// period counts as 0.
inline double TimeUnitToMilliseconds(float period, TimeUnit unit) {
    double factor = 1;
    switch (unit) {
    case TimeUnit::Second: factor = 1000; break;
    case TimeUnit::Minute: factor = 60000; break;
    case TimeUnit::Hour: factor = 3600000; break;
    case TimeUnit::Day: factor = 86400000; break;
    default: break;
    }
    if (std::isnan(period)) return 0;
    const double ms = static_cast<double>(period) * factor;
    if (!std::isfinite(ms)) return ms;
    return std::round(ms * 1000.0) / 1000.0;
}

} // namespace prison
