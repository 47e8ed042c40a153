// Frame stepping for tests and headless runs.
#include "support/Driver.h"

#include "engine/World.h"

namespace prison::testing {

void Driver::step() { engine::World::Get().Step(frame_); }
void Driver::step(float seconds) { engine::World::Get().Step(seconds); }
void Driver::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

void Driver::runFor(float seconds) {
    // Whole frames, counted so rounding never adds or drops one.
    const long frames = static_cast<long>(seconds / frame_ + 0.5f);
    for (long i = 0; i < frames; ++i) step();
}

bool Driver::runUntil(const std::function<bool()>& pred, float timeoutSeconds) {
    const long frames = static_cast<long>(timeoutSeconds / frame_ + 0.5f);
    for (long i = 0; i < frames; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

} // namespace prison::testing
