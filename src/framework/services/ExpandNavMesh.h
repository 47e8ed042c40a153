// Destination helpers for navigation agents that also cancel the agent's move order.
#pragma once

#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"

namespace prison {

class ExpandNavMesh {
public:
    // Cancels the agent's object's move order (its completion is not called), then walks to
    // the node's current position. Logged and ignored for a missing agent or node.
    static void SetDestination(engine::NavMeshAgent* agent, engine::Transform* target);
    // As above with a point; the order is cancelled only when cancelOrder is true.
    static void SetDestination(engine::NavMeshAgent* agent, engine::Vector3 point, bool cancelOrder);
};

} // namespace prison
