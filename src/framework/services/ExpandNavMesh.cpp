// Agent destinations that take over from the move-order service.
#include "framework/services/ExpandNavMesh.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/services/ArriverSys.h"

namespace prison {

// Sends an agent straight to a place, first cancelling any move order that would steer it
// elsewhere.
void ExpandNavMesh::SetDestination(engine::NavMeshAgent* agent, engine::Transform* target) {
    if (!agent || !target) {
        engine::Debug::LogWarning(!agent ? "nav为空" : "目标为空");
        return;
    }
    ArriverSys::Instance()->DeleMover(agent->gameObject());
    agent->SetDestination(target->position());
}

void ExpandNavMesh::SetDestination(engine::NavMeshAgent* agent, engine::Vector3 point, bool cancelOrder) {
    if (!agent) {
        engine::Debug::LogWarning("nav为空");
        return;
    }
    // An order left in place sets its own goal again on the next physics step and overrides this
    // destination.
    if (cancelOrder) ArriverSys::Instance()->DeleMover(agent->gameObject());
    agent->SetDestination(point);
}

} // namespace prison
