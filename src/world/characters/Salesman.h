// The salesman walks once from where he is placed to his end point and stays there.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/NavMeshAgent.h"
#include "engine/presentation/Animator.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Template properties: {"startPoint", "EndPoint": point paths}. Agent and animator on his object.
class Salesman : public engine::Component {
public:
    static void ReadTemplateProperties(Salesman& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Point> startPoint, EndPoint, targetPoint;
    engine::Vector3 targetPosition;
    bool isMove = false;

    void Start() override;
    void Update() override;
    void ArrivePoint() { isMove = false; }
};

} // namespace prison
