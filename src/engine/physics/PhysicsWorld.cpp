// The collider registry and the trigger pass: the triggers that stand still in a grid, a sweep along X over the
// world-aligned boxes of the rest, then enter and exit notices.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "engine/GameObject.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/TransformStore.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine::detail {

namespace {
constexpr int kMovedBit = 0; // the physics step's bit in the transform store's moved lists
// Steps in a row a trigger's shape stands still in play before it joins the grid (doors, checks).
constexpr uint16_t kStillStepsForGrid = 30;
} // namespace

PhysicsWorld& PhysicsWorld::Get() {
    static WorldLocal<PhysicsWorld> w;
    return w.get();
}

uint32_t PhysicsWorld::indexOf(const Collider* c) const {
    return static_cast<uint32_t>(std::lower_bound(ids_.begin(), ids_.end(), c->instanceId()) - ids_.begin());
}

void PhysicsWorld::add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // Awake order is not creation order (an object may wake long after it was made).
    const auto at = static_cast<uint32_t>(std::upper_bound(ids_.begin(), ids_.end(), c->instanceId()) - ids_.begin());
    colliders_.insert(colliders_.begin() + at, c);
    ids_.insert(ids_.begin() + at, c->instanceId());
    Entry e;
    e.collider = c;
    e.object = c->gameObject();
    e.slot = c->slot_;
    entries_.insert(entries_.begin() + at, e);
    shapes_.insert(shapes_.begin() + at, PosedShape{});
    boxes_.insert(boxes_.begin() + at, Bounds{});
    keys_.insert(keys_.begin() + at, std::numeric_limits<float>::max());
    for (uint32_t& i : live_) i += i >= at ? 1 : 0;
    reindexed_ = sweepReindexed_ = true;
    if (c->slot_ >= movedAt_.size()) movedAt_.resize(c->slot_ + 1, 0);
    TransformStore::Listen(c->slot_, kMovedBit);
    if (c->live_) liveChanged(c);
}

void PhysicsWorld::remove(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    const uint32_t at = indexOf(c);
    if (entries_[at].listed) live_.erase(std::lower_bound(live_.begin(), live_.end(), at));
    for (uint32_t& i : live_) i -= i > at ? 1 : 0;
    colliders_.erase(colliders_.begin() + at);
    ids_.erase(ids_.begin() + at);
    entries_.erase(entries_.begin() + at);
    shapes_.erase(shapes_.begin() + at);
    boxes_.erase(boxes_.begin() + at);
    keys_.erase(keys_.begin() + at);
    reindexed_ = sweepReindexed_ = true;
    const bool slotShared = std::any_of(entries_.begin(), entries_.end(), [c](const Entry& x) { return x.slot == c->slot_; });
    if (!slotShared) TransformStore::Unlisten(c->slot_, kMovedBit);
    for (const Pair& p : pairs_)
        if (p.a == c || p.b == c) {
            // Its partners hear the exit on the next step; keep it and its object readable until then.
            departed_.push_back(c->shared_from_this());
            if (GameObject* g = c->gameObject()) departed_.push_back(g->shared_from_this());
            break;
        }
}

void PhysicsWorld::liveChanged(Collider* c) {
    if (!c->registered_) return;
    const uint32_t at = indexOf(c);
    Entry& e = entries_[at];
    if (e.listed == c->live_) return;
    e.listed = c->live_;
    const auto pos = std::lower_bound(live_.begin(), live_.end(), at);
    if (e.listed) {
        live_.insert(pos, at);
        return;
    }
    live_.erase(pos);
    e.live = e.inGrid = false;
    e.stillSteps = 0;
    keys_[at] = std::numeric_limits<float>::max(); // out of play: to the end of the sweep
}

// The entries of the colliders in play. A shape is made again only when it may have changed: its
// transform or one above it moved (the transform store's moved list), the collider's values changed,
// or it came into play; it is made from the transform store's slots, never through the objects.
// full: the grid's pairs are all looked for again (colliders came or went, or the grid's members
// changed).
void PhysicsWorld::refreshEntries(bool& full) {
    const uint32_t step = ++stepCount_;
    TransformStore::TakeMoved(kMovedBit, [&](uint32_t s) { movedAt_[s] = step; });
    const bool all = reindexed_;
    reindexed_ = false;
    sweepTriggers_ = false;
    size_t members = 0;
    bool sameMembers = !all;
    const size_t n = live_.size();
    for (size_t k = 0; k < n; ++k) {
        if (k + 4 < n) __builtin_prefetch(reinterpret_cast<const char*>(entries_[live_[k + 4]].collider) + 64);
        const uint32_t i = live_[k];
        Entry& e = entries_[i];
        const Collider* c = e.collider;
        const bool wasLive = e.live;
        e.live = !c->isDestroyPending();
        if (!e.live) {
            e.stillSteps = 0;
            e.inGrid = false;
            keys_[i] = std::numeric_limits<float>::max();
            continue;
        }
        const Vector3 size = c->shape_ == Collider::Shape::Box ? c->dims_ : Vector3{c->dims_.x, 0, 0};
        const bool valuesSame = std::memcmp(&c->center, &e.center, sizeof(Vector3)) == 0 &&
                                std::memcmp(&size, &e.size, sizeof(Vector3)) == 0 && c->isTrigger == e.trigger;
        e.moved = !wasLive || !valuesSame || movedAt_[e.slot] == step;
        if (e.moved) {
            e.center = c->center;
            e.size = size;
            e.trigger = c->isTrigger;
            boxes_[i] = shapes_[i].Update(e.slot, e.center, e.size, c->shape_).aabb;
            if (e.stillSteps >= kStillStepsForGrid && e.trigger) e.leftGrid = true;
            e.stillSteps = 0;
        } else if (e.stillSteps < kStillStepsForGrid) {
            ++e.stillSteps;
        }
        e.inGrid = e.trigger && !e.leftGrid && e.stillSteps >= kStillStepsForGrid;
        if (e.inGrid) {
            sameMembers = sameMembers && members < gridMembers_.size() && gridMembers_[members] == i;
            ++members;
            keys_[i] = std::numeric_limits<float>::max();
        } else {
            keys_[i] = boxes_[i].min.x;
            sweepTriggers_ |= e.trigger;
        }
    }
    full = all || !sameMembers || members != gridMembers_.size();
    if (!full) return;
    gridMembers_.clear();
    gridBoxes_.clear();
    for (uint32_t i : live_)
        if (entries_[i].live && entries_[i].inGrid) {
            gridMembers_.push_back(i);
            gridBoxes_.push_back(boxes_[i]);
        }
    grid_.build(gridMembers_, gridBoxes_);
}

void PhysicsWorld::addPair(uint32_t i, uint32_t j) {
    if (entries_[i].object == entries_[j].object || !shapes_[i].shape().Overlaps(shapes_[j].shape())) return;
    if (i > j) std::swap(i, j); // index order is creation order
    Collider* ca = colliders_[i];
    Collider* cb = colliders_[j];
    current_.push_back({ca->instanceId(), cb->instanceId(), ca, cb, i, j});
}

// Pairs with at least one trigger among the colliders outside the grid.
void PhysicsWorld::sweepPairs() {
    const size_t n = colliders_.size();
    if (sweep_.size() != n || sweepReindexed_) {
        sweep_.resize(n);
        for (size_t i = 0; i < n; ++i) sweep_[i] = static_cast<uint32_t>(i);
        sweepReindexed_ = false;
    }
    const float* keys = keys_.data();
    auto key = [keys](uint32_t i) { return keys[i]; };
    // Objects move little between steps: insertion sort on last step's order is close to linear.
    for (size_t i = 1; i < n; ++i) {
        const uint32_t v = sweep_[i];
        const float k = key(v);
        size_t j = i;
        while (j > 0 && key(sweep_[j - 1]) > k) {
            sweep_[j] = sweep_[j - 1];
            --j;
        }
        sweep_[j] = v;
    }

    activeTriggers_.clear();
    activeSolids_.clear();
    const Bounds* boxes = boxes_.data();
    auto sweepOut = [&](std::vector<uint32_t>& active, float minX) {
        std::erase_if(active, [&](uint32_t k) { return boxes[k].max.x < minX; });
    };
    auto test = [&](uint32_t i, uint32_t j) {
        if (boxes[i].Intersects(boxes[j])) addPair(i, j);
    };
    for (uint32_t i : sweep_) {
        const Entry& e = entries_[i];
        if (!e.live) break; // the rest are not live either
        if (e.inGrid) continue;
        const float minX = boxes[i].min.x;
        sweepOut(activeTriggers_, minX);
        for (uint32_t j : activeTriggers_) test(i, j);
        if (e.trigger) {
            sweepOut(activeSolids_, minX);
            for (uint32_t j : activeSolids_) test(i, j);
            activeTriggers_.push_back(i);
        } else {
            activeSolids_.push_back(i);
        }
    }
}

// Pairs with a trigger of the grid. A pair of two colliders whose shapes stood still since the last step
// is as it was then; the others are looked up in the cells the moved shape reaches.
void PhysicsWorld::gridPairs(bool full) {
    if (gridMembers_.empty()) return;
    for (uint32_t i : live_) {
        const Entry& e = entries_[i];
        if (!e.live || e.inGrid || !(full || e.moved)) continue;
        grid_.query(boxes_[i], [&](uint32_t m) {
            if (boxes_[i].Intersects(boxes_[m])) addPair(i, m);
        });
    }
    if (full) {
        for (size_t k = 0; k < gridMembers_.size(); ++k) {
            const uint32_t m = gridMembers_[k];
            grid_.query(gridBoxes_[k], [&](uint32_t other) {
                if (other > m && gridBoxes_[k].Intersects(boxes_[other])) addPair(m, other);
            });
        }
        return;
    }
    for (const Pair& p : pairs_) {
        const Entry& a = entries_[p.ia];
        const Entry& b = entries_[p.ib];
        if (!a.inGrid && !b.inGrid) continue; // the sweep's
        const Entry& other = a.inGrid ? b : a;
        if (other.inGrid || (other.live && !other.moved)) current_.push_back(p);
    }
}

void PhysicsWorld::findPairs() {
    bool full = false;
    refreshEntries(full);
    current_.clear();
    if (sweepTriggers_) sweepPairs();
    gridPairs(full);
    std::sort(current_.begin(), current_.end());
}

void PhysicsWorld::deliver(const Pair& p, bool enter) {
    if (noticeObserver_) noticeObserver_(noticeContext_, p.idA, p.idB, enter);
    auto tell = [&](Collider* self, Collider* other) {
        GameObject* g = self->gameObject();
        if (!g || g->isDestroyPending() || !g->activeInHierarchy()) return;
        const auto comps = g->components(); // a notice may add components
        for (const auto& c : comps) {
            if (!c->isActiveAndEnabled()) continue;
            if (enter)
                callGuarded(c.get(), "OnTriggerEnter", [&] { c->OnTriggerEnter(other); });
            else
                callGuarded(c.get(), "OnTriggerExit", [&] { c->OnTriggerExit(other); });
        }
    };
    tell(p.a, p.b);
    tell(p.b, p.a);
}

void PhysicsWorld::step() {
    findPairs();
    // Both lists are sorted: one merge gives the exits (only before) and the enters (only now).
    std::vector<Pair> exits, enters;
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < current_.size()) {
        if (j == current_.size() || (i < pairs_.size() && pairs_[i] < current_[j]))
            exits.push_back(pairs_[i++]);
        else if (i == pairs_.size() || current_[j] < pairs_[i])
            enters.push_back(current_[j++]);
        else
            ++i, ++j;
    }
    pairs_.swap(current_);
    auto departed = std::move(departed_); // released once the exits are out
    departed_.clear();
    for (const Pair& p : exits) deliver(p, false);
    for (const Pair& p : enters) deliver(p, true);
}

} // namespace engine::detail
