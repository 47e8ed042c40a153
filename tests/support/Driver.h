// Steps the headless frame loop in simulated time: what a scripted player and the tests use.
#pragma once

#include <functional>

namespace prison::testing {

class Driver {
public:
    explicit Driver(float frameSeconds = 1.0f / 30.0f) : frame_(frameSeconds) {}

    // One frame of the given length (default: the driver's frame).
    void step();
    void step(float seconds);
    void steps(int frames);
    // Frames until at least `seconds` of real time have passed.
    void runFor(float seconds);
    // Frames until pred() is true (checked before each frame); false on timeout.
    bool runUntil(const std::function<bool()>& pred, float timeoutSeconds);

    float frameSeconds() const { return frame_; }

private:
    float frame_;
};

} // namespace prison::testing
