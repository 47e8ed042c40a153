// The salesman's one walk to his end point.
#include "world/characters/Salesman.h"

#include "engine/Template.h"
#include "engine/Transform.h"

namespace prison {

// Walks a character to its end point once. The template supplies the point, Start copies its
// position and raises isMove, and Update steers the agent until it is within 0.15 of that
// position. Without an end point isMove stays false and Update returns at once.
void Salesman::ReadTemplateProperties(Salesman& c, const nlohmann::json& p, const engine::TemplateContext& ctx) {
    if (p.contains("startPoint"))
        c.startPoint = engine::Ref<Point>(ctx.FindComponent<Point>(p["startPoint"].get<std::string>()));
    if (p.contains("EndPoint"))
        c.EndPoint = engine::Ref<Point>(ctx.FindComponent<Point>(p["EndPoint"].get<std::string>()));
}

void Salesman::Start() {
    agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    targetPoint = EndPoint;
    if (Point* end = targetPoint.get()) {
        targetPosition = end->transform()->position();
        isMove = true;
    }
}

void Salesman::Update() {
    if (!isMove) return;
    engine::NavMeshAgent* a = agent.get();
    if (!a) return;
    a->SetDestination(targetPosition);
    const std::vector<engine::Vector3> corners = a->pathCorners();
    // An empty corner list falls back to the goal, since front() needs at least one element.
    transform()->LookAt(corners.empty() ? targetPosition : corners.front());
    const bool arrived = engine::Vector3::Distance(transform()->position(), targetPosition) <= 0.15f;
    // The animator is still set below in this frame, because later updates return before reaching
    // it.
    if (arrived) isMove = false;
    if (engine::Animator* an = animator.get()) an->SetBool("isWalk", !arrived);
}

} // namespace prison
