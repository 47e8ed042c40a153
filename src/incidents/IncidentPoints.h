// What the special guards ask of the incident mode's map points: the point of an incident id, and the arrival report.
#pragma once

#include "engine/Transform.h"

namespace prison {

class SpecPG;

// Answers from the scene's incident points (NewEventPoint and their EvtContr).
class IncidentPoints {
public:
    // NewEventPoint.GetEvtContrById: the transform of the point with that id; null when none.
    static engine::Transform* GetEvtContrById(int id);
    // EvtContr.AddSpecPG on the point with that id; ignored (logged) for an unknown id.
    static void AddSpecPG(int id, SpecPG* guard);
};

} // namespace prison
