// Straight-line agent movement on the ground plane, stepped once per physics step in creation order.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"

namespace engine {

struct NavigationStep {
    static void run(float dt);
};

namespace {

struct AgentRegistry {
    uint64_t generation = ~0ull;
    std::vector<NavMeshAgent*> agents; // creation order; an agent leaves in OnDestroy
};

AgentRegistry& registry() {
    static AgentRegistry r;
    if (r.generation != World::Get().generation()) {
        r.generation = World::Get().generation();
        r.agents.clear();
    }
    return r;
}

float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

void NavigationStep::run(float dt) {
    auto& list = registry().agents;
    for (size_t i = 0; i < list.size(); ++i) list[i]->step(dt);
}

void detail::StepAgents(float dt) { NavigationStep::run(dt); }

void NavMeshAgent::Awake() {
    if (registered_) return;
    registered_ = true;
    auto& list = registry().agents;
    auto at = std::upper_bound(list.begin(), list.end(), instanceId(),
                               [](uint64_t id, const NavMeshAgent* a) { return id < a->instanceId(); });
    list.insert(at, this);
}

void NavMeshAgent::OnDisable() { ResetPath(); }

void NavMeshAgent::OnDestroy() {
    if (!registered_) return;
    registered_ = false;
    std::erase(registry().agents, this);
}

NavMeshAgent::~NavMeshAgent() = default;

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) return false;
    const Vector3 at = transform()->position();
    if (!WalkableArea::IsWalkable(target.x, target.z)) {
        ResetPath();
        return false;
    }
    destination_ = {target.x, at.y, target.z};
    hasPath_ = true;
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath_ || !gameObject()) return 0.0f;
    return flatDistance(transform()->position(), destination_);
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    if (!hasPath_ || !gameObject()) return {};
    const Vector3 at = transform()->position();
    return {at, {destination_.x, at.y, destination_.z}};
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!gameObject()) return {};
    const Vector3 at = transform()->position();
    return hasPath_ ? Vector3{destination_.x, at.y, destination_.z} : at;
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
    if (!hasPath_ || isStopped || dt <= 0.0f || !isActiveAndEnabled()) {
        velocity_ = Vector3::zero();
        if (isStopped) currentSpeed_ = 0.0f;
        return;
    }
    Transform* t = transform();
    const Vector3 from = t->position();
    const Vector3 goal{destination_.x, from.y, destination_.z};
    const float remaining = flatDistance(from, goal);
    if (remaining == 0.0f || remaining <= stoppingDistance) {
        hasPath_ = false;
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    const float top = std::max(0.0f, speed);
    currentSpeed_ = acceleration > 0.0f ? std::min(top, currentSpeed_ + acceleration * dt) : top;
    const float move = currentSpeed_ * dt;
    // The last bit lands exactly on the goal, not a rounding error short of it.
    const Vector3 to = move >= remaining ? goal : from + (goal - from) * (move / remaining);
    velocity_ = (to - from) / dt;
    t->setPosition(to);
    if (updateRotation) {
        const Vector3 dir = (goal - from) / remaining;
        if (dir.x != lastFacing_.x || dir.z != lastFacing_.z) {
            lastFacing_ = dir;
            facing_ = Quaternion::LookRotation(dir);
        }
        t->setRotation(facing_);
    }
    const float left = move >= remaining ? 0.0f : remaining - move;
    if (left == 0.0f || left <= stoppingDistance) {
        hasPath_ = false;
        currentSpeed_ = 0.0f;
    }
}

} // namespace engine
