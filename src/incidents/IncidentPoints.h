// What the special guards ask of the incident mode's map points: the point of an incident id, and the arrival report.
#pragma once

#include <vector>

#include "engine/Transform.h"

namespace prison {

class SpecPG;

// The incident points live in the incident mode (NewEventPoint and its EvtContr points). Until
// they land, the points are a per-world table that the mode (or a test) fills with Register,
// and the arrivals are recorded in order.
class IncidentPoints {
public:
    // NewEventPoint.GetEvtContrById: the transform of the point with that id; null when none.
    static engine::Transform* GetEvtContrById(int id);
    // EvtContr.AddSpecPG on the point with that id; ignored (logged) for an unknown id.
    static void AddSpecPG(int id, SpecPG* guard);

    // The stand-in's table and record.
    static void Register(int id, engine::Transform* point);
    struct Arrival {
        int pointId;
        int heroID;
    };
    static const std::vector<Arrival>& Arrivals();
};

} // namespace prison
