// Straight-line agent movement on the ground plane, stepped once per physics step in creation order.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/detail/TransformStore.h"
#include "engine/physics/WorldPose.h"

namespace engine {

namespace {
constexpr int kMovedBit = 1; // the agents' bit in the transform store's moved lists

float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

// The agents a step can change, in creation order: those with a path, and those that stopped in the
// last step (their velocity goes to zero in the next). Any other agent's step changes nothing: such
// rows are dropped from time to time. The walks are kept here as arrays, one row an agent.
struct AgentRows {
    std::vector<NavMeshAgent*> agent;
    std::vector<uint32_t> slot;
    std::vector<Vector3> destination, velocity, lastFacing, goal, at, heading;
    std::vector<Quaternion> facing;
    std::vector<float> remaining, currentSpeed;
    std::vector<uint64_t> ownStamp; // the transform's change stamp after the row's own last write
    std::vector<uint8_t> hasPath, known;
    // By transform slot: the step in which the store last handed the slot out as moved by someone else.
    std::vector<uint32_t> movedAt;
    uint32_t stepCount = 0;
    std::vector<uint8_t> keep;  // prune's
    std::vector<uint32_t> left; // prune's

    static AgentRows& Get() {
        static WorldLocal<AgentRows> rows;
        return rows.get();
    }
    template <class F>
    void eachColumn(F&& f) {
        f(agent), f(slot), f(destination), f(velocity), f(lastFacing), f(goal), f(at), f(heading), f(facing);
        f(remaining), f(currentSpeed), f(ownStamp), f(hasPath), f(known);
    }
    void insert(NavMeshAgent* a);
    void erase(size_t row);
    void prune();
    void renumberFrom(size_t row) {
        for (size_t k = row; k < agent.size(); ++k) agent[k]->row_ = static_cast<int>(k);
    }
    void store(size_t k, const NavMeshAgent::Walk& w);
    NavMeshAgent::Walk load(size_t k) const;
    bool atRest(size_t k) const {
        // Bit for bit: a step would write +0, not -0.
        const float zeros[3] = {};
        return !hasPath[k] && std::memcmp(&currentSpeed[k], zeros, sizeof(float)) == 0 &&
               std::memcmp(&velocity[k], zeros, sizeof(Vector3)) == 0;
    }
    void step(size_t k, float dt);
    void run(float dt);
};

void AgentRows::store(size_t k, const NavMeshAgent::Walk& w) {
    velocity[k] = w.velocity, lastFacing[k] = w.lastFacing, facing[k] = w.facing;
    goal[k] = w.goal, at[k] = w.at, heading[k] = w.heading, remaining[k] = w.remaining;
    currentSpeed[k] = w.currentSpeed, known[k] = w.known;
}

NavMeshAgent::Walk AgentRows::load(size_t k) const {
    NavMeshAgent::Walk w;
    w.velocity = velocity[k], w.lastFacing = lastFacing[k], w.facing = facing[k];
    w.goal = goal[k], w.at = at[k], w.heading = heading[k], w.remaining = remaining[k];
    w.currentSpeed = currentSpeed[k], w.known = known[k] != 0;
    return w;
}

void AgentRows::insert(NavMeshAgent* a) {
    const auto at = std::upper_bound(agent.begin(), agent.end(), a->instanceId(),
                                     [](uint64_t id, const NavMeshAgent* x) { return id < x->instanceId(); });
    const auto k = static_cast<size_t>(at - agent.begin());
    eachColumn([&](auto& column) {
        using Value = typename std::decay_t<decltype(column)>::value_type;
        column.insert(column.begin() + static_cast<std::ptrdiff_t>(k), Value{});
    });
    agent[k] = a;
    slot[k] = a->slot_;
    destination[k] = a->destination_;
    hasPath[k] = a->hasPath_;
    store(k, a->walk_);
    renumberFrom(k);
    if (a->slot_ >= movedAt.size()) movedAt.resize(a->slot_ + 1, 0);
    detail::TransformStore::Listen(a->slot_, kMovedBit);
}

void AgentRows::erase(size_t k) {
    NavMeshAgent* a = agent[k];
    a->walk_ = load(k);
    a->row_ = -1;
    const uint32_t s = slot[k];
    eachColumn([&](auto& column) { column.erase(column.begin() + static_cast<std::ptrdiff_t>(k)); });
    renumberFrom(k);
    if (std::find(slot.begin(), slot.end(), s) == slot.end()) detail::TransformStore::Unlisten(s, kMovedBit);
}

void AgentRows::prune() {
    // A step calls nothing that could change the list, so it is pruned after it, in one pass.
    keep.resize(agent.size());
    left.clear();
    for (size_t k = 0; k < agent.size(); ++k) {
        keep[k] = !atRest(k);
        if (keep[k]) continue;
        agent[k]->walk_ = load(k);
        agent[k]->row_ = -1;
        left.push_back(slot[k]);
    }
    eachColumn([&](auto& column) {
        size_t w = 0;
        for (size_t k = 0; k < column.size(); ++k)
            if (keep[k]) column[w++] = column[k];
        column.resize(w);
    });
    renumberFrom(0);
    for (uint32_t s : left)
        if (std::find(slot.begin(), slot.end(), s) == slot.end()) detail::TransformStore::Unlisten(s, kMovedBit);
}

void AgentRows::step(size_t k, float dt) {
    NavMeshAgent* a = agent[k];
    if (!hasPath[k]) {
        // (At rest already: the settings are not looked at; a speed of +0 stays as it is.)
        velocity[k] = Vector3::zero();
        const float zero = 0.0f;
        if (std::memcmp(&currentSpeed[k], &zero, sizeof(float)) != 0 && a->isStopped) currentSpeed[k] = 0.0f;
        return;
    }
    if (a->isStopped || dt <= 0.0f || !a->live_ || a->isDestroyPending()) {
        velocity[k] = Vector3::zero();
        if (a->isStopped) currentSpeed[k] = 0.0f;
        return;
    }
    const uint32_t s = slot[k];
    const detail::TransformSlot& t = detail::TransformStore::At(s);
    // The parent's world pose, as the transform store keeps it (no parent: the world origin).
    detail::WorldPose parentPose;
    if (t.parent != detail::kNoSlot) {
        const detail::TransformPose& p = detail::TransformStore::Pose(t.parent);
        parentPose = {p.position, p.rotation, p.scale};
    }
    const bool plain = parentPose.rotation == Quaternion::identity() && parentPose.scale == Vector3::one();
    auto toWorld = [&](Vector3 local) {
        return plain ? local + parentPose.position : parentPose.TransformPoint(local);
    };
    auto toLocal = [&](Vector3 world) {
        return plain ? world - parentPose.position : parentPose.InverseTransformPoint(world);
    };
    // Unless something else moved the object (or its parents) or the destination changed, the walk
    // goes on from where the last step left it: no square root, no division.
    // (Written since by someone else: another stamp; moved above before this step: handed out by the
    // store; in it, by an agent above: queued again.)
    const bool untouched = t.stamp == ownStamp[k] && movedAt[s] != stepCount && !(t.queued & (1u << kMovedBit));
    const bool isKnown = known[k] && untouched && goal[k] == destination[k];
    const Vector3 dest = destination[k];
    Vector3 from, dir;
    float left;
    if (isKnown) {
        from = at[k];
        dir = heading[k];
        left = remaining[k];
    } else {
        from = toWorld(t.localPosition);
        const float dx = dest.x - from.x, dz = dest.z - from.z;
        left = std::sqrt(dx * dx + dz * dz);
        dir = left > 0.0f ? Vector3{dx / left, 0.0f, dz / left} : Vector3{};
    }
    if (left == 0.0f || left <= a->stoppingDistance) {
        hasPath[k] = a->hasPath_ = false;
        known[k] = false;
        velocity[k] = Vector3::zero();
        currentSpeed[k] = 0.0f;
        return;
    }
    const float top = std::max(0.0f, a->speed);
    currentSpeed[k] = a->acceleration > 0.0f ? std::min(top, currentSpeed[k] + a->acceleration * dt) : top;
    const float move = currentSpeed[k] * dt;
    // The last bit lands exactly on the goal, not a rounding error short of it.
    const bool arrives = move >= left;
    const Vector3 to =
        arrives ? Vector3{dest.x, from.y, dest.z} : Vector3{from.x + dir.x * move, from.y, from.z + dir.z * move};
    const float perSecond = 1.0f / dt;
    velocity[k] = {(to.x - from.x) * perSecond, 0.0f, (to.z - from.z) * perSecond};
    Quaternion rotation;
    bool turn = false;
    if (a->updateRotation) {
        // A straight walk keeps one heading: the rotation is worked out when the heading turns,
        // and put back when something else touched the object.
        const bool turned = std::abs(dir.x - lastFacing[k].x) + std::abs(dir.z - lastFacing[k].z) > 1e-5f;
        if (turned) {
            lastFacing[k] = dir;
            facing[k] = Quaternion::LookRotation(dir);
        }
        turn = turned || !isKnown;
        if (turn) rotation = plain ? facing[k] : parentPose.rotation.inverse() * facing[k];
    }
    detail::TransformStore::WriteOwn(s, toLocal(to), turn ? &rotation : nullptr, kMovedBit);
    ownStamp[k] = t.stamp;
    const float rest = arrives ? 0.0f : left - move;
    known[k] = true;
    goal[k] = dest;
    at[k] = to;
    heading[k] = dir;
    remaining[k] = rest;
    if (rest == 0.0f || rest <= a->stoppingDistance) {
        hasPath[k] = a->hasPath_ = false;
        known[k] = false;
        currentSpeed[k] = 0.0f;
    }
}

void AgentRows::run(float dt) {
    const uint32_t now = ++stepCount;
    const size_t n = agent.size();
    if (n == 0) return;
    detail::TransformStore::TakeMoved(kMovedBit, [&](uint32_t s) {
        if (s < movedAt.size()) movedAt[s] = now;
    });
    size_t resting = 0;
    for (size_t k = 0; k < n; ++k) {
        // The agents' settings lie apart on the heap: ask for the next ones early.
        if (k + 8 < n) __builtin_prefetch(reinterpret_cast<const char*>(agent[k + 8]) + 64);
        step(k, dt);
        resting += atRest(k);
    }
    // Rows at rest cost little (their agents are not looked at): they go once they are a quarter.
    if (resting * 4 > n) prune();
}

void detail::StepAgents(float dt) { AgentRows::Get().run(dt); }

void NavMeshAgent::Awake() {
    if (registered_) return;
    registered_ = true;
    slot_ = transform()->slot();
}

void NavMeshAgent::OnEnable() { live_ = true; }

void NavMeshAgent::OnDisable() {
    live_ = false;
    ResetPath();
}

void NavMeshAgent::OnDestroy() {
    if (row_ >= 0) AgentRows::Get().erase(static_cast<size_t>(row_));
    registered_ = false;
}

NavMeshAgent::~NavMeshAgent() = default;

Vector3 NavMeshAgent::velocity() const {
    return row_ >= 0 ? AgentRows::Get().velocity[static_cast<size_t>(row_)] : walk_.velocity;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) return false;
    if (const WalkableArea* area = WalkableArea::Current()) {
        if (area == refused_.area && area->revision() == refused_.revision &&
            std::memcmp(&target, &refused_.target, sizeof target) == 0)
            return false;
        if (!area->Contains(target.x, target.z)) {
            ResetPath();
            refused_ = {target, area, area->revision()};
            return false;
        }
    }
    refused_.area = nullptr;
    const Vector3 at = transform()->position();
    destination_ = {target.x, at.y, target.z};
    hasPath_ = true;
    if (row_ < 0 && registered_) AgentRows::Get().insert(this);
    if (row_ >= 0) {
        AgentRows& rows = AgentRows::Get();
        rows.destination[static_cast<size_t>(row_)] = destination_;
        rows.hasPath[static_cast<size_t>(row_)] = true;
    }
    return true;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath() || !gameObject()) return 0.0f;
    return flatDistance(transform()->position(), destination());
}

std::vector<Vector3> NavMeshAgent::pathCorners() const {
    if (!hasPath() || !gameObject()) return {};
    const Vector3 at = transform()->position();
    const Vector3 goal = destination();
    return {at, {goal.x, at.y, goal.z}};
}

Vector3 NavMeshAgent::steeringTarget() const {
    if (!gameObject()) return {};
    const Vector3 at = transform()->position();
    const Vector3 goal = destination();
    return hasPath() ? Vector3{goal.x, at.y, goal.z} : at;
}

bool NavMeshAgent::Warp(Vector3 position) {
    if (!gameObject()) return false;
    transform()->setPosition(position);
    ResetPath();
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath_ = false;
    if (row_ >= 0) {
        AgentRows& rows = AgentRows::Get();
        const auto k = static_cast<size_t>(row_);
        rows.hasPath[k] = false;
        rows.known[k] = false;
        rows.velocity[k] = Vector3::zero();
        rows.currentSpeed[k] = 0.0f;
        return;
    }
    walk_.known = false;
    walk_.velocity = Vector3::zero();
    walk_.currentSpeed = 0.0f;
}

} // namespace engine
