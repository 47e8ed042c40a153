// The special guards' door to the incident points.
#include "incidents/IncidentPoints.h"

#include <string>

#include "engine/Log.h"
#include "incidents/model/EvtContr.h"
#include "incidents/model/NewEventPoint.h"

namespace prison {

engine::Transform* IncidentPoints::GetEvtContrById(int id) {
    EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(id);
    return ec ? ec->transform() : nullptr;
}

void IncidentPoints::AddSpecPG(int id, SpecPG* guard) {
    EvtContr* ec = NewEventPoint::Inse()->GetEvtContrById(id);
    // A null guard is dropped in the same way as an unknown id and logs the same text, so the
    // warning can name a point that does exist.
    if (!ec || !guard) {
        engine::Debug::LogWarning("no incident point " + std::to_string(id) + " for an arrival");
        return;
    }
    ec->AddSpecPG(guard);
}

} // namespace prison
