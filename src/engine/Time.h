// Game time (scaled), unscaled real time, the fixed step, and the tamper-resistant device UTC clock.
#pragma once

#include <cstdint>

#include "engine/detail/TimeState.h"

namespace engine {

// All values in seconds. Headless runs advance every clock by the simulated frame time; a
// window front end advances them by the measured frame time. Only the frame loop moves them.
class Time {
public:
    static float time(); // scaled game time since start
    static double timeAsDouble();
    // Scaled duration of this frame (fixedDeltaTime inside FixedUpdate).
    static float deltaTime() {
        const detail::TimeState& t = detail::timeState();
        return t.inFixedStep ? fixedDeltaTime() : t.deltaTime;
    }
    static float unscaledTime(); // real time since start, unaffected by timeScale
    static double unscaledTimeAsDouble();
    static float unscaledDeltaTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void setTimeScale(float scale); // negative values are taken as 0
    static constexpr float fixedDeltaTime() { return 0.02f; }
    // The most game time the fixed steps of one frame catch up (default 1/3 s): a longer frame
    // runs that many steps and drops the rest, so a stalled frame never ends in a burst of
    // physics. Game time itself still advances by the whole frame. Values below
    // fixedDeltaTime are taken as fixedDeltaTime.
    static float maximumDeltaTime();
    static void setMaximumDeltaTime(float seconds);
    static uint64_t frameCount();
};

// The device's UTC clock: seconds since 1970, unaffected by changes of the device's date once
// the process runs (it moves only with real elapsed time). Injectable for tests.
class DeviceClock {
public:
    static double UtcNowSeconds();
    // Sets the current UTC time; the clock goes on from there with real elapsed time.
    static void SetUtcNowSeconds(double seconds);
    // Moves the clock by `seconds` (may be negative) on top of the frames' time: a simulated
    // frame loop that waited on outside I/O keeps the clock at the real time waited.
    static void Advance(double seconds);
    // The device's time-zone offset from UTC in seconds (28800 at UTC+8).
    static int TimeZoneOffsetSeconds();
    static void SetTimeZoneOffsetSeconds(int seconds);
};

} // namespace engine
