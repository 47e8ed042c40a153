// What the incident mode asks of its tutorial: the overlay's mask moves to a numbered step. Recorded until the
// incident tutorial's steps exist.
#pragma once

#include <vector>

#include "engine/WorldLocal.h"

namespace prison {

class IncidentTutorialSteps {
public:
    // GuideJailerUI1.HollowOutMove_<step>: the overlay's hole moves to that step.
    static void HollowOutMove(int step) { calls->push_back(step); }
    // The steps asked for in this world, in order.
    static const std::vector<int>& Calls() { return calls.get(); }

private:
    static inline engine::WorldLocal<std::vector<int>> calls;
};

} // namespace prison
