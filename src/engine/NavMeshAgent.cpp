// Straight-line agent movement on the ground plane, stepped once per physics step in creation order.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/physics/WorldPose.h"
#include "engine/WorldLocal.h"

namespace engine {

struct NavigationStep {
    static void run(float dt);
};

namespace {

// The agents a step can change: those with a path, and those that stopped in the last step (their
// velocity goes to zero in the next). Any other agent's step changes nothing, so it is skipped.
std::vector<NavMeshAgent*>& walking() {
    static WorldLocal<std::vector<NavMeshAgent*>> list;
    return list.get();
}

float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

} // namespace

void NavigationStep::run(float dt) {
    std::vector<NavMeshAgent*>& list = walking();
    const size_t n = list.size();
    bool anyAtRest = false;
    for (size_t i = 0; i < n; ++i) {
        // Agents and their transforms lie apart on the heap: ask for the next ones early.
        if (i + 8 < n) __builtin_prefetch(reinterpret_cast<const char*>(list[i + 8]) + 64);
        if (i + 4 < n) __builtin_prefetch(reinterpret_cast<const char*>(list[i + 4]->transform_) + 64);
        NavMeshAgent* a = list[i];
        a->step(dt);
        anyAtRest |= a->atRest();
    }
    // A step calls nothing that could change the list, so it is pruned once after.
    if (!anyAtRest) return;
    std::erase_if(list, [](NavMeshAgent* a) {
        if (!a->atRest()) return false;
        a->walking_ = false;
        return true;
    });
}

void detail::StepAgents(float dt) { NavigationStep::run(dt); }

void NavMeshAgent::Awake() {
    if (registered_) return;
    registered_ = true;
    transform_ = transform();
}

void NavMeshAgent::OnEnable() { live_ = true; }

void NavMeshAgent::OnDisable() {
    live_ = false;
    ResetPath();
}

void NavMeshAgent::OnDestroy() {
    if (walking_) std::erase(walking(), this);
    walking_ = false;
    if (!registered_) return;
    registered_ = false;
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
    if (!walking_ && registered_) {
        walking_ = true;
        // In creation order, as the step goes.
        auto& list = walking();
        list.insert(std::upper_bound(list.begin(), list.end(), instanceId(),
                                     [](uint64_t id, const NavMeshAgent* x) { return id < x->instanceId(); }),
                    this);
    }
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
    walkKnown_ = false;
    velocity_ = Vector3::zero();
    currentSpeed_ = 0.0f;
}

void NavMeshAgent::step(float dt) {
    if (!hasPath_ || isStopped || dt <= 0.0f || !live_ || isDestroyPending()) {
        velocity_ = Vector3::zero();
        if (isStopped) currentSpeed_ = 0.0f;
        return;
    }
    Transform* t = transform_;
    // Unless something else moved the object (or its parents) or the destination changed, the
    // walk goes on from where the last step left it: no square root, no division. (Untouched
    // since its own write means not reparented either.)
    const bool selfStill = walkKnown_ && t->changeStamp() == walkStamp_;
    bool parentStill = selfStill && parentPose_.StillCurrent();
    if (!parentStill) {
        const Transform* parent = t->parent();
        parentStill = parentPose_.HoldsCurrent(parent);
        if (!parentStill) parentPose_.Refresh(parent);
    }
    const bool known = selfStill && parentStill && walkGoal_ == destination_;
    Vector3 from, heading;
    float remaining;
    if (known) {
        from = walkAt_;
        heading = walkHeading_;
        remaining = walkRemaining_;
    } else {
        from = parentPose_.ToWorld(t->localPosition());
        const float dx = destination_.x - from.x, dz = destination_.z - from.z;
        remaining = std::sqrt(dx * dx + dz * dz);
        heading = remaining > 0.0f ? Vector3{dx / remaining, 0.0f, dz / remaining} : Vector3{};
    }
    if (remaining == 0.0f || remaining <= stoppingDistance) {
        hasPath_ = false;
        walkKnown_ = false;
        velocity_ = Vector3::zero();
        currentSpeed_ = 0.0f;
        return;
    }
    const float top = std::max(0.0f, speed);
    currentSpeed_ = acceleration > 0.0f ? std::min(top, currentSpeed_ + acceleration * dt) : top;
    const float move = currentSpeed_ * dt;
    // The last bit lands exactly on the goal, not a rounding error short of it.
    const bool arrives = move >= remaining;
    const Vector3 to = arrives ? Vector3{destination_.x, from.y, destination_.z}
                               : Vector3{from.x + heading.x * move, from.y, from.z + heading.z * move};
    const float perSecond = 1.0f / dt;
    velocity_ = {(to.x - from.x) * perSecond, 0.0f, (to.z - from.z) * perSecond};
    t->setLocalPosition(parentPose_.ToLocal(to));
    if (updateRotation) {
        // A straight walk keeps one heading: the rotation is worked out when the heading turns,
        // and put back when something else touched the object.
        const bool turned = std::abs(heading.x - lastFacing_.x) + std::abs(heading.z - lastFacing_.z) > 1e-5f;
        if (turned) {
            lastFacing_ = heading;
            facing_ = Quaternion::LookRotation(heading);
        }
        if (turned || !known)
            t->setLocalRotation(parentPose_.plain ? facing_ : parentPose_.pose.rotation.inverse() * facing_);
    }
    const float left = arrives ? 0.0f : remaining - move;
    walkKnown_ = true;
    walkStamp_ = t->changeStamp();
    walkGoal_ = destination_;
    walkAt_ = to;
    walkHeading_ = heading;
    walkRemaining_ = left;
    if (left == 0.0f || left <= stoppingDistance) {
        hasPath_ = false;
        walkKnown_ = false;
        currentSpeed_ = 0.0f;
    }
}

} // namespace engine
