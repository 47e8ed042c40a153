// Straight-line agent movement on the ground plane, stepped once per physics step in creation order.
#include "engine/NavMeshAgent.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WalkableArea.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"
#include "engine/detail/DestroyMarks.h"
#include "engine/detail/TransformStore.h"
#include "engine/physics/WorldPose.h"
#include "engine/presentation/RowPool.h"

namespace engine {

namespace detail {
// An agent's settings as the step reads them, with the agents' others in a pool: a walking step reads
// these few bytes and its row, not the component.
struct AgentSettings {
    float speed = 3.5f;
    float acceleration = 8.0f;
    float stoppingDistance = 0.0f;
    bool updateRotation = true;
    bool isStopped = false;
    bool live = false;    // between OnEnable and OnDisable
    bool leaving = false; // marked for destruction at the end of the frame (seen by the step's run)
};
// isStopped, live and leaving as a walking agent has them, compared in one piece.
inline constexpr bool kWalking[3] = {false, true, false};
static_assert(offsetof(AgentSettings, live) == offsetof(AgentSettings, isStopped) + 1 &&
              offsetof(AgentSettings, leaving) == offsetof(AgentSettings, isStopped) + 2);
using AgentSettingsPool = RowPool<AgentSettings>;
} // namespace detail

namespace {
constexpr int kMovedBit = 1; // the agents' bit in the transform store's moved lists

// std::max(0.0f, x) (NaN gives +0), without a branch.
float positivePart(float x) {
#if defined(__SSE2__)
    return _mm_cvtss_f32(_mm_max_ss(_mm_set_ss(x), _mm_setzero_ps())); // x > 0 ? x : +0
#else
    return std::max(0.0f, x);
#endif
}

float flatDistance(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}
} // namespace

// One agent's walk as the step keeps it, in two cache lines: the first holds what a step of a walk that
// goes on reads and writes, the second what starting, turning and ending one does.
struct alignas(64) AgentRow {
    const detail::AgentSettings* settings; // the agent's
    uint32_t slot;
    uint8_t hasPath, known;
    uint8_t movedByOthers; // handed out as moved by someone else (it or one above) at this run's start
    uint8_t sameGoal;      // goal == destination as the floats compare, worked out by every write of either
    uint64_t ownStamp;     // the transform's change stamp after the row's own last write
    Vector3 at;
    float headingX, headingZ; // the heading's Y is always +0
    float remaining, currentSpeed;
    float velocityX, velocityZ; // the velocity's Y is always +0
    // The last walking step looked at the facing for the heading (updateRotation was on): while the walk
    // goes on with that heading, the facing needs no new look.
    uint8_t facingKept;

    alignas(64) NavMeshAgent* agent;
    Vector3 destination, goal;
    Vector3 lastFacing;
    Quaternion facing;

    Vector3 velocity() const { return {velocityX, 0.0f, velocityZ}; }
    void stand() { velocityX = velocityZ = 0.0f; }
};
static_assert(sizeof(AgentRow) == 128 && offsetof(AgentRow, agent) == 64);

// Every agent that has walked, in creation order, one row each, until it is destroyed: an agent that
// stops and walks again keeps its row. The step visits only the rows it can change (the active bits):
// those with a path, and those that stopped in the last step (their velocity goes to zero in the next).
struct AgentRows {
    std::vector<AgentRow> rows;
    std::vector<uint64_t> active; // bit k: rows[k] is not at rest
    // By transform slot: the row of the agent on it, kNoRow, or kSeveralRows (more than one agent on it).
    static constexpr uint32_t kNoRow = UINT32_MAX, kSeveralRows = UINT32_MAX - 1;
    std::vector<uint32_t> rowOf;
    uint64_t destroyMarksSeen = 0; // detail::destroyMarks when the rows' agents were last looked at

    static AgentRows& Get() {
        static WorldLocal<AgentRows> rows;
        return rows.get();
    }
    void insert(NavMeshAgent* a);
    void erase(size_t k);
    void renumberFrom(size_t k) {
        for (; k < rows.size(); ++k) {
            rows[k].agent->row_ = static_cast<int>(k);
            if (rowOf[rows[k].slot] != kSeveralRows) rowOf[rows[k].slot] = static_cast<uint32_t>(k);
        }
    }
    // The store handed slot s out as moved: the rows on it learn so in their next step.
    void movedByOthers(uint32_t s) {
        if (s >= rowOf.size() || rowOf[s] == kNoRow) return;
        if (rowOf[s] != kSeveralRows) {
            rows[rowOf[s]].movedByOthers = 1;
            return;
        }
        for (AgentRow& r : rows)
            if (r.slot == s) r.movedByOthers = 1;
    }
    static void store(AgentRow& r, const NavMeshAgent::Walk& w);
    static NavMeshAgent::Walk load(const AgentRow& r);
    static bool atRest(const AgentRow& r) {
        // Bit for bit: a step would write +0, not -0.
        const float zeros[3] = {};
        return !r.hasPath && std::memcmp(&r.currentSpeed, zeros, sizeof(float)) == 0 &&
               std::memcmp(&r.velocityX, zeros, 2 * sizeof(float)) == 0;
    }
    void setActive(size_t k, bool on) {
        const uint64_t bit = uint64_t{1} << (k % 64);
        active[k / 64] = on ? active[k / 64] | bit : active[k / 64] & ~bit;
    }
    // Row k came or went: the bits from k on move up or down by one.
    void shiftActive(size_t k, bool up);
    // The step's time, as every step works with it.
    struct StepTime {
        float dt, perSecond; // and 1 / dt
    };
    // One step of row r, in a step whose dt <= 0 or not (kNoTime). False when the row surely is not at
    // rest after it.
    template <bool kNoTime>
    [[gnu::always_inline]] inline bool step(AgentRow& r, const StepTime& time);
    // The usual step, of a walk that goes on as the last step left it, under no parent or a plain one, with
    // no turn and no end: done as step would, with fewer values to keep. False, with nothing written, for
    // any other (step does it).
    [[gnu::always_inline]] static inline bool walkOn(AgentRow& r, const StepTime& time);
    // The steps of every row not at rest.
    template <bool kNoTime>
    void stepActive(const StepTime& time);
    void run(float dt);
};

void AgentRows::store(AgentRow& r, const NavMeshAgent::Walk& w) {
    r.velocityX = w.velocity.x, r.velocityZ = w.velocity.z, r.lastFacing = w.lastFacing, r.facing = w.facing;
    r.goal = w.goal, r.at = w.at, r.headingX = w.heading.x, r.headingZ = w.heading.z, r.remaining = w.remaining;
    r.currentSpeed = w.currentSpeed, r.known = w.known;
}

NavMeshAgent::Walk AgentRows::load(const AgentRow& r) {
    NavMeshAgent::Walk w;
    w.velocity = r.velocity(), w.lastFacing = r.lastFacing, w.facing = r.facing;
    w.goal = r.goal, w.at = r.at, w.heading = {r.headingX, 0.0f, r.headingZ}, w.remaining = r.remaining;
    w.currentSpeed = r.currentSpeed, w.known = r.known != 0;
    return w;
}

void AgentRows::shiftActive(size_t k, bool up) {
    active.resize((rows.size() + 63) / 64 + 1, 0);
    const size_t w0 = k / 64;
    const uint64_t low = (uint64_t{1} << (k % 64)) - 1; // the bits below k in its word stay
    if (up) {
        for (size_t w = active.size() - 1; w > w0; --w) active[w] = (active[w] << 1) | (active[w - 1] >> 63);
        active[w0] = (active[w0] & low) | ((active[w0] & ~low) << 1);
    } else {
        const uint64_t above = active[w0] & ~low & ~(uint64_t{1} << (k % 64));
        active[w0] = (active[w0] & low) | (above >> 1) | (w0 + 1 < active.size() ? active[w0 + 1] << 63 : 0);
        for (size_t w = w0 + 1; w < active.size(); ++w)
            active[w] = (active[w] >> 1) | (w + 1 < active.size() ? active[w + 1] << 63 : 0);
    }
}

void AgentRows::insert(NavMeshAgent* a) {
    const auto at = std::upper_bound(rows.begin(), rows.end(), a->instanceId(),
                                     [](uint64_t id, const AgentRow& r) { return id < r.agent->instanceId(); });
    const auto k = static_cast<size_t>(at - rows.begin());
    AgentRow r{};
    r.agent = a;
    r.settings = &a->settings_;
    r.slot = a->slot_;
    r.destination = a->destination_;
    r.hasPath = a->hasPath_;
    store(r, a->walk_);
    r.sameGoal = r.goal == r.destination;
    rows.insert(at, r);
    shiftActive(k, true);
    setActive(k, !atRest(rows[k]));
    if (a->slot_ >= rowOf.size()) rowOf.resize(a->slot_ + 1, kNoRow);
    if (rowOf[a->slot_] != kNoRow) rowOf[a->slot_] = kSeveralRows;
    renumberFrom(k);
    detail::TransformStore::Listen(a->slot_, kMovedBit);
}

void AgentRows::erase(size_t k) {
    NavMeshAgent* a = rows[k].agent;
    a->walk_ = load(rows[k]);
    a->row_ = -1;
    const uint32_t s = rows[k].slot;
    rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(k));
    shiftActive(k, false);
    renumberFrom(k);
    if (std::none_of(rows.begin(), rows.end(), [s](const AgentRow& r) { return r.slot == s; })) {
        rowOf[s] = kNoRow;
        detail::TransformStore::Unlisten(s, kMovedBit);
    }
}

namespace {
// The parent pose of a root: the world origin.
const detail::TransformPose kOrigin{{}, {}, Vector3::one()};

// Bit for bit first, as the store keeps it (plainBits, the common case); then as the floats compare (-0
// among them).
bool isPlain(bool plainBits, const detail::TransformPose& p) {
    return plainBits || (p.rotation == Quaternion::identity() && p.scale == Vector3::one());
}
} // namespace

// Has a path, knows its walk, not moved by others before this step, the goal still the destination:
constexpr uint8_t kWalkKept[4] = {1, 1, 0, 1};
// AgentSettings' updateRotation (off), isStopped, live and leaving (as kWalking) read as one word.
constexpr uint32_t kWalkingFlags = 0x00010000u;
static_assert(std::endian::native == std::endian::little && !detail::kWalking[0] && detail::kWalking[1] &&
              !detail::kWalking[2] &&
              offsetof(detail::AgentSettings, isStopped) == offsetof(detail::AgentSettings, updateRotation) + 1);
static_assert(offsetof(AgentRow, known) == offsetof(AgentRow, hasPath) + 1 &&
              offsetof(AgentRow, movedByOthers) == offsetof(AgentRow, hasPath) + 2 &&
              offsetof(AgentRow, sameGoal) == offsetof(AgentRow, hasPath) + 3);

inline bool AgentRows::walkOn(AgentRow& r, const StepTime& time) {
    if (std::memcmp(&r.hasPath, kWalkKept, sizeof kWalkKept) != 0) return false;
    const detail::AgentSettings& a = *r.settings;
    // Walking (kWalking), and updateRotation (the word's low byte) not on without the facing kept:
    uint32_t flags;
    std::memcpy(&flags, &a.updateRotation, sizeof flags);
    if ((flags ^ kWalkingFlags) > r.facingKept) return false;
    const detail::TransformSlot& t = detail::TransformStore::At(r.slot);
    if (t.stamp != r.ownStamp || (t.queued & (1u << kMovedBit))) return false;
    const detail::TransformPose* parent = nullptr;
    if (t.parent != detail::kNoSlot) {
        const detail::TransformSlot& p = detail::TransformStore::At(t.parent);
        if (p.dirty || !p.plain) return false;
        parent = &p.world;
    }
    // As step works them out, in the same order:
    const float stopAt = positivePart(a.stoppingDistance); // left > stopAt: not left == 0 || left <= it
    const float left = r.remaining;
    if (!(left > stopAt)) return false; // it stops
    const float dt = time.dt;
    const float top = positivePart(a.speed);
    const float speed = a.acceleration > 0.0f ? std::min(top, r.currentSpeed + a.acceleration * dt) : top;
    const float move = speed * dt;
    if (move >= left) return false; // it arrives
    const float rest = left - move;
    if (!(rest > stopAt)) return false; // it ends
    const Vector3 from = r.at;
    const Vector3 to{from.x + r.headingX * move, from.y, from.z + r.headingZ * move};
    r.currentSpeed = speed;
    r.velocityX = (to.x - from.x) * time.perSecond, r.velocityZ = (to.z - from.z) * time.perSecond;
    r.ownStamp = detail::TransformStore::WriteOwn(r.slot, to - (parent ? parent->position : kOrigin.position), nullptr,
                                                  kMovedBit, parent, true);
    r.facingKept = static_cast<uint8_t>(flags & 1u); // updateRotation
    r.at.x = to.x, r.at.z = to.z;                    // (its y stays)
    r.remaining = rest;
    return true;
}

template <bool kNoTime>
inline bool AgentRows::step(AgentRow& r, const StepTime& time) {
    const float dt = time.dt;
    const detail::AgentSettings& a = *r.settings;
    // (A row the step does not visit is at rest and knows no walk: a move it missed changes nothing.)
    // Has a path, knows its walk, not moved by others before this step, the goal still the destination:
    const bool walkKept = std::memcmp(&r.hasPath, kWalkKept, sizeof kWalkKept) == 0;
    r.movedByOthers = 0;
    if (!r.hasPath) {
        // (At rest already: the settings are not looked at; a speed of +0 stays as it is.)
        r.stand();
        const float zero = 0.0f;
        if (std::memcmp(&r.currentSpeed, &zero, sizeof(float)) != 0 && a.isStopped) r.currentSpeed = 0.0f;
        return true;
    }
    if (std::memcmp(&a.isStopped, detail::kWalking, sizeof detail::kWalking) != 0 || kNoTime) {
        r.stand();
        if (a.isStopped) r.currentSpeed = 0.0f;
        return false; // it keeps its path
    }
    const uint32_t s = r.slot;
    const detail::TransformSlot& t = detail::TransformStore::At(s);
    // The parent's world pose, as the transform store keeps it (no parent: the world origin).
    const bool root = t.parent == detail::kNoSlot;
    const detail::TransformPose& parent = root ? kOrigin : detail::TransformStore::Pose(t.parent);
    const bool parentBits = !root && detail::TransformStore::PlainBits(t.parent);
    const bool plain = isPlain(root || parentBits, parent);
    auto toWorld = [&](Vector3 local) {
        if (plain) return local + parent.position;
        return detail::WorldPose{parent.position, parent.rotation, parent.scale}.TransformPoint(local);
    };
    auto toLocal = [&](Vector3 world) {
        if (plain) return world - parent.position;
        return detail::WorldPose{parent.position, parent.rotation, parent.scale}.InverseTransformPoint(world);
    };
    // Unless something else moved the object (or its parents) or the destination changed, the walk
    // goes on from where the last step left it: no square root, no division.
    // (Written since by someone else: another stamp; moved above before this step: handed out by the
    // store; in it, by an agent above: queued again.)
    const bool isKnown = walkKept && t.stamp == r.ownStamp && !(t.queued & (1u << kMovedBit));
    Vector3 from;
    float dirX, dirZ, left; // the heading's Y is +0
    if (isKnown) {
        from = r.at;
        dirX = r.headingX, dirZ = r.headingZ;
        left = r.remaining;
    } else {
        from = toWorld(t.localPosition);
        const float dx = r.destination.x - from.x, dz = r.destination.z - from.z;
        left = std::sqrt(dx * dx + dz * dz);
        const bool away = left > 0.0f;
        dirX = away ? dx / left : 0.0f, dirZ = away ? dz / left : 0.0f;
    }
    const float stopWithin = a.stoppingDistance;
    if (left == 0.0f || left <= stopWithin) {
        r.hasPath = r.agent->hasPath_ = false;
        r.known = false;
        r.stand();
        r.currentSpeed = 0.0f;
        return true;
    }
    const float top = std::max(0.0f, a.speed);
    const float speed = a.acceleration > 0.0f ? std::min(top, r.currentSpeed + a.acceleration * dt) : top;
    r.currentSpeed = speed;
    const float move = speed * dt;
    // The last bit lands exactly on the goal, not a rounding error short of it.
    const bool arrives = move >= left;
    const Vector3 to = arrives ? Vector3{r.destination.x, from.y, r.destination.z}
                               : Vector3{from.x + dirX * move, from.y, from.z + dirZ * move};
    r.velocityX = (to.x - from.x) * time.perSecond, r.velocityZ = (to.z - from.z) * time.perSecond;
    const Quaternion* rotation = nullptr; // the local rotation to write, when it turns
    Quaternion underParent;
    if (a.updateRotation) {
        // A straight walk keeps one heading: the rotation is worked out when the heading turns,
        // and put back when something else touched the object.
        // (Looked at for this heading before: it came out the same, not turned, as it would again.)
        const bool turned =
            !(isKnown && r.facingKept) && std::abs(dirX - r.lastFacing.x) + std::abs(dirZ - r.lastFacing.z) > 1e-5f;
        if (turned) {
            r.lastFacing = {dirX, 0.0f, dirZ};
            r.facing = Quaternion::LookRotation(r.lastFacing);
        }
        if (turned || !isKnown) {
            if (plain) {
                rotation = &r.facing;
            } else {
                underParent = parent.rotation.inverse() * r.facing;
                rotation = &underParent;
            }
        }
    }
    r.ownStamp =
        detail::TransformStore::WriteOwn(s, toLocal(to), rotation, kMovedBit, root ? nullptr : &parent, parentBits);
    r.facingKept = a.updateRotation;
    const float rest = arrives ? 0.0f : left - move;
    if (!isKnown) {
        // (A walk that goes on keeps its heading, and a goal equal to the destination: the goal is only
        // ever compared with it.)
        r.known = true;
        r.goal = r.destination;
        r.sameGoal = r.goal == r.destination;
        r.headingX = dirX, r.headingZ = dirZ;
    }
    r.at = to;
    r.remaining = rest;
    if (rest == 0.0f || rest <= stopWithin) {
        r.hasPath = r.agent->hasPath_ = false;
        r.known = false;
        r.currentSpeed = 0.0f;
        return true;
    }
    return false;
}

void AgentRows::run(float dt) {
    if (rows.empty()) return;
    detail::TransformStore::TakeMoved(kMovedBit, [&](uint32_t s) { movedByOthers(s); });
    // Objects were marked for destruction since the last look: the step leaves those agents still (a
    // mark stays until the agent is destroyed, and an agent so marked cannot get a row).
    if (detail::destroyMarks != destroyMarksSeen) {
        destroyMarksSeen = detail::destroyMarks;
        for (AgentRow& r : rows)
            if (r.agent->isDestroyPending()) r.agent->settings_.leaving = true;
    }
    const StepTime time{dt, 1.0f / dt}; // as every step worked them out
    if (dt <= 0.0f)
        stepActive<true>(time);
    else
        stepActive<false>(time);
}

template <bool kNoTime>
void AgentRows::stepActive(const StepTime& time) {
    // A step calls nothing that could change the rows or their bits other than its own.
    AgentRow* const row = rows.data();
    for (size_t w = 0; w < active.size(); ++w) {
        AgentRow* const word = row + w * 64; // the rows of active[w]
        for (uint64_t bits = active[w]; bits != 0; bits &= bits - 1) {
            const auto j = static_cast<unsigned>(__builtin_ctzll(bits));
            AgentRow& r = word[j];
            if (!kNoTime && walkOn(r, time)) continue;
            if (step<kNoTime>(r, time) && atRest(r)) active[w] &= ~(uint64_t{1} << j);
        }
    }
}

void detail::StepAgents(float dt) { AgentRows::Get().run(dt); }

NavMeshAgent::NavMeshAgent()
    : settings_(*detail::AgentSettingsPool::Get().Acquire()), updateRotation(settings_.updateRotation),
      speed(settings_.speed), acceleration(settings_.acceleration), stoppingDistance(settings_.stoppingDistance),
      isStopped(settings_.isStopped) {}

void NavMeshAgent::Awake() {
    if (registered_) return;
    registered_ = true;
    slot_ = transform()->slot();
}

void NavMeshAgent::OnEnable() { settings_.live = true; }

void NavMeshAgent::OnDisable() {
    settings_.live = false;
    ResetPath();
}

void NavMeshAgent::OnDestroy() {
    if (row_ >= 0) AgentRows::Get().erase(static_cast<size_t>(row_));
    registered_ = false;
}

NavMeshAgent::~NavMeshAgent() { detail::AgentSettingsPool::Get().Release(&settings_); }

Vector3 NavMeshAgent::velocity() const {
    return row_ >= 0 ? AgentRows::Get().rows[static_cast<size_t>(row_)].velocity() : walk_.velocity;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
    if (!isActiveAndEnabled()) return false;
    const WalkableArea* area = WalkableArea::Current();
    if (area && area == refused_.area && area->revision() == refused_.revision &&
        std::memcmp(&target, &refused_.target, sizeof target) == 0)
        return false;
    return setDestination(target, area);
}

bool NavMeshAgent::setDestination(Vector3 target, const WalkableArea* area) {
    if (area) {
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
    if (row_ < 0) {
        if (registered_) AgentRows::Get().insert(this);
    } else {
        AgentRows& rows = AgentRows::Get();
        const auto k = static_cast<size_t>(row_);
        rows.rows[k].destination = destination_;
        rows.rows[k].sameGoal = rows.rows[k].goal == destination_;
        rows.rows[k].hasPath = true;
        rows.setActive(k, true);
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
        AgentRow& r = rows.rows[k];
        r.hasPath = false;
        r.known = false;
        r.stand();
        r.currentSpeed = 0.0f;
        rows.setActive(k, false); // at rest: a step would change nothing
        return;
    }
    walk_.known = false;
    walk_.velocity = Vector3::zero();
    walk_.currentSpeed = 0.0f;
}

} // namespace engine
