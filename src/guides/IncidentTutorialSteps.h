// What the incident mode asks of its tutorial: the overlay moves to a numbered step.
#pragma once

#include <vector>

#include "engine/WorldLocal.h"

namespace prison {

class IncidentTutorialSteps {
public:
    // GuideJailerUI1.HollowOutMove_<step> on the incident UI manager's overlay (guideJail); a step asked for
    // without an overlay is logged and does nothing. Callers test "NewGameGruide" first and bring the overlay
    // to the front (NewUIManger.LoadGui) where their step needs it.
    static void HollowOutMove(int step);
    // The steps asked for in this world, in order.
    static const std::vector<int>& Calls() { return calls.get(); }

private:
    static inline engine::WorldLocal<std::vector<int>> calls;
};

} // namespace prison
