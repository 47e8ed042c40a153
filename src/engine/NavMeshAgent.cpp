// Straight-line agent movement on the ground plane, stepped once per physics step in creation order.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/WorldPose.h"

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
    transform_ = transform();
    auto& list = registry().agents;
    auto at = std::upper_bound(list.begin(), list.end(), instanceId(),
                               [](uint64_t id, const NavMeshAgent* a) { return id < a->instanceId(); });
    list.insert(at, this);
}

void NavMeshAgent::OnEnable() { live_ = true; }

void NavMeshAgent::OnDisable() {
    live_ = false;
    ResetPath();
}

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
    if (!hasPath_ || isStopped || dt <= 0.0f || !live_ || isDestroyPending()) {
        velocity_ = Vector3::zero();
        if (isStopped) currentSpeed_ = 0.0f;
        return;
    }
    // The parent's pose once, for reading and for writing back the position and facing. A
    // manager object that holds walkers usually stands unturned and unscaled at some point:
    // then local and world values differ by its position only.
    Transform* t = transform_;
    const Transform* parent = t->parent();
    const detail::WorldPose pose = parent ? detail::WorldPose::Of(parent) : detail::WorldPose{};
    const bool plain = pose.rotation == Quaternion::identity() && pose.scale == Vector3::one();
    const Vector3 local = t->localPosition();
    const Vector3 from = plain ? local + pose.position : pose.TransformPoint(local);
    const float dx = destination_.x - from.x, dz = destination_.z - from.z;
    const float remaining = std::sqrt(dx * dx + dz * dz);
    if (remaining == 0.0f || remaining <= stoppingDistance) {
        hasPath_ = false;
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    const float top = std::max(0.0f, speed);
    currentSpeed_ = acceleration > 0.0f ? std::min(top, currentSpeed_ + acceleration * dt) : top;
    const float move = currentSpeed_ * dt;
    const float inv = 1.0f / remaining;
    // The last bit lands exactly on the goal, not a rounding error short of it.
    const bool arrives = move >= remaining;
    const Vector3 to = arrives ? Vector3{destination_.x, from.y, destination_.z}
                               : Vector3{from.x + dx * (move * inv), from.y, from.z + dz * (move * inv)};
    velocity_ = (to - from) * (1.0f / dt);
    t->setLocalPosition(plain ? to - pose.position : pose.InverseTransformPoint(to));
    if (updateRotation) {
        // A straight walk keeps one heading: work the rotation out only when the heading turns.
        const float hx = dx * inv, hz = dz * inv;
        if (std::abs(hx - lastFacing_.x) + std::abs(hz - lastFacing_.z) > 1e-5f) {
            lastFacing_ = {hx, 0.0f, hz};
            facing_ = Quaternion::LookRotation(lastFacing_);
        }
        t->setLocalRotation(plain ? facing_ : pose.rotation.inverse() * facing_);
    }
    const float left = arrives ? 0.0f : remaining - move;
    if (left == 0.0f || left <= stoppingDistance) {
        hasPath_ = false;
        currentSpeed_ = 0.0f;
    }
}

} // namespace engine
