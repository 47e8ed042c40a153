// One move order: walk an object to a followed node or a fixed point, then call back once.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/Transform.h"

namespace prison {

class Mover {
public:
    float minDis = 0.0f;                   // arrival when the distance is strictly below this
    engine::Ref<engine::Transform> target; // follow order: the node to follow
    engine::Vector3 tarPos;                // point order: the point to reach
    engine::Ref<engine::GameObject> moverObj;
    std::function<void()> onCompelete;
    engine::Ref<engine::NavMeshAgent> nav; // taken from moverObj when the order is made
    float speed = 0.0f;
    int32_t moveid = 0; // 1 follow order, 2 point order
    bool isloop = false;

    // Set once the order has left the service (arrived, replaced or removed).
    bool removed = false;
};

} // namespace prison
