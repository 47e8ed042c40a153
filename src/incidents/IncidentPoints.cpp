// Stand-in for the incident mode's map points: a per-world table of points and a record of arrivals.
#include "incidents/IncidentPoints.h"

#include <map>
#include <string>

#include "engine/Log.h"
#include "engine/WorldLocal.h"
#include "world/characters/SpecPG.h"

namespace prison {

namespace {
struct PointTable {
    std::map<int, engine::Ref<engine::Transform>> points;
    std::vector<IncidentPoints::Arrival> arrivals;
};
engine::WorldLocal<PointTable> table;
} // namespace

engine::Transform* IncidentPoints::GetEvtContrById(int id) {
    auto it = table->points.find(id);
    return it == table->points.end() ? nullptr : it->second.get();
}

void IncidentPoints::AddSpecPG(int id, SpecPG* guard) {
    if (!GetEvtContrById(id) || !guard) {
        engine::Debug::LogWarning("no incident point " + std::to_string(id) + " for an arrival");
        return;
    }
    table->arrivals.push_back({id, guard->heroID});
}

void IncidentPoints::Register(int id, engine::Transform* point) {
    table->points[id] = engine::Ref<engine::Transform>(point);
}

const std::vector<IncidentPoints::Arrival>& IncidentPoints::Arrivals() { return table->arrivals; }

} // namespace prison
