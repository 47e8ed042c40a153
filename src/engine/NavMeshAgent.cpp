// Straight-line agent movement, stepped by the frame loop in every fixed step.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "engine/detail/FrameServices.h"

namespace engine {

struct NavigationStep {
    static void run(float dt);
};

namespace {

struct AgentRegistry {
    uint64_t generation = ~0ull;
    std::vector<Ref<NavMeshAgent>> agents; // creation order
};

AgentRegistry& agents() {
    static AgentRegistry r;
    auto& world = World::Get();
    if (r.generation != world.generation()) {
        r.generation = world.generation();
        r.agents.clear();
    }
    return r;
}

} // namespace

void NavigationStep::run(float dt) {
    auto& list = agents().agents;
    std::erase_if(list, [](const Ref<NavMeshAgent>& a) { return !a; });
    for (size_t i = 0; i < list.size(); ++i)
        if (NavMeshAgent* a = list[i].get()) a->step(dt);
}

void detail::StepAgents(float step) { NavigationStep::run(step); }

void NavMeshAgent::Awake() { agents().agents.emplace_back(this); }

void NavMeshAgent::OnDisable() { ResetPath(); }

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled() || isDestroyPending()) return false;
    destination_ = target;
    hasPath_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || !gameObject()) return 0.0f;
    return Vector3::Distance(transform()->position(), destination_);
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!gameObject()) return false;
    transform()->setPosition(position);
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vector3::zero();
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::step(float dt) {
    if (!hasPath_ || isStopped || !isActiveAndEnabled() || dt <= 0.0f) {
        velocity_ = Vector3::zero();
        if (isStopped) currentSpeed_ = 0.0f;
        return;
    }
    Transform* t = transform();
    const Vector3 from = t->position();
    const float remaining = Vector3::Distance(from, destination_);
    if (remaining == 0.0f || remaining <= stoppingDistance) {
        hasPath_ = false;
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    const float top = std::max(0.0f, speed);
    currentSpeed_ = acceleration > 0.0f ? std::min(top, currentSpeed_ + acceleration * dt) : top;
    const Vector3 to = Vector3::MoveTowards(from, destination_, currentSpeed_ * dt);
    velocity_ = (to - from) / dt;
    t->setPosition(to);
    if (updateRotation) {
        const Vector3 flat{to.x - from.x, 0.0f, to.z - from.z};
        if (flat.sqrMagnitude() > 1e-12f) t->setRotation(Quaternion::LookRotation(flat));
    }
    const float left = Vector3::Distance(to, destination_);
    if (left == 0.0f || left <= stoppingDistance) {
        hasPath_ = false;
        currentSpeed_ = 0.0f;
    }
}

} // namespace engine
