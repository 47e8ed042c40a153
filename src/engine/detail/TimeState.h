// Internal: the clocks' state, moved only by the frame loop and reset with the world.
#pragma once

#include <cstdint>

namespace engine::detail {

struct TimeState {
    double time = 0;
    float deltaTime = 0;
    double unscaledTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;
    uint64_t frameCount = 0;
    double deviceUtcBase = 0; // device UTC at unscaledTime == deviceUtcBaseAt
    double deviceUtcBaseAt = 0;
    int timeZoneOffset = 0;
    bool inFixedStep = false;
};

// Made at the first use: the host's clock and time zone.
TimeState& makeTimeState();
// Inline: game code reads the clocks many times a frame.
inline TimeState& timeState() {
    static TimeState& s = makeTimeState();
    return s;
}
// Back to start-up values: clocks at 0, device clock at the host's current UTC time.
void resetTime();

} // namespace engine::detail
