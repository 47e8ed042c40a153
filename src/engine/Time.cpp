// Clock accessors; the frame loop advances them.
#include "engine/Time.h"

#include <chrono>
#include <ctime>

#include "engine/detail/TimeState.h"

namespace engine {
namespace detail {

// Holds the one set of clock values that the game clock and the device clock both work from. The
// first call fills it with the system's UTC time and zone offset, and later calls return the same
// object. The accessors below read and write it through timeState(). The device clock is not
// polled again: it is derived from a stored base plus the unscaled time passed since that base was
// set.
TimeState& makeTimeState() {
    static TimeState s = [] {
        TimeState t;
        const auto now = std::chrono::system_clock::now().time_since_epoch();
        t.deviceUtcBase = std::chrono::duration<double>(now).count();
        const std::time_t raw = std::time(nullptr);
        std::tm local{};
        std::tm utc{};
        localtime_r(&raw, &local);
        gmtime_r(&raw, &utc);
        t.timeZoneOffset = static_cast<int>(local.tm_gmtoff);
        (void)utc;
        return t;
    }();
    return s;
}

void resetTime() {
    TimeState& t = timeState();
    // Assigning a fresh TimeState would wipe the zone, so it is carried over; an offset set
    // through SetTimeZoneOffsetSeconds therefore survives a reset too.
    const int zone = t.timeZoneOffset;
    t = TimeState{};
    t.deviceUtcBase = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    t.timeZoneOffset = zone;
}

} // namespace detail

using detail::timeState;

float Time::time() { return static_cast<float>(timeState().time); }
double Time::timeAsDouble() { return timeState().time; }
float Time::unscaledTime() { return static_cast<float>(timeState().unscaledTime); }
double Time::unscaledTimeAsDouble() { return timeState().unscaledTime; }
float Time::unscaledDeltaTime() { return timeState().unscaledDeltaTime; }
float Time::timeScale() { return timeState().timeScale; }
// A NaN scale fails the comparison as well and becomes 0.
void Time::setTimeScale(float scale) { timeState().timeScale = scale > 0 ? scale : 0; }
float Time::maximumDeltaTime() { return timeState().maximumDeltaTime; }
void Time::setMaximumDeltaTime(float seconds) {
    timeState().maximumDeltaTime = seconds >= fixedDeltaTime() ? seconds : fixedDeltaTime();
}
uint64_t Time::frameCount() { return timeState().frameCount; }

double DeviceClock::UtcNowSeconds() {
    const auto& t = timeState();
    // With a base of 1000 set at unscaled time 5, a reading at unscaled time 8 gives 1003.
    return t.deviceUtcBase + (t.unscaledTime - t.deviceUtcBaseAt);
}

void DeviceClock::SetUtcNowSeconds(double seconds) {
    auto& t = timeState();
    t.deviceUtcBase = seconds;
    // The anchor moves together with the base; otherwise unscaled time that passed before this
    // call would be added on top of the new value.
    t.deviceUtcBaseAt = t.unscaledTime;
}

void DeviceClock::Advance(double seconds) { timeState().deviceUtcBase += seconds; }

int DeviceClock::TimeZoneOffsetSeconds() { return timeState().timeZoneOffset; }
void DeviceClock::SetTimeZoneOffsetSeconds(int seconds) { timeState().timeZoneOffset = seconds; }

} // namespace engine
