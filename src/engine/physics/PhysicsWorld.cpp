// The collider registry and the trigger pass: the triggers that stand still in a grid, a sweep along X over the
// world-aligned boxes of the rest, then enter and exit notices.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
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

void PhysicsWorld::add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // Awake order is not creation order (an object may wake long after it was made).
    auto at = std::upper_bound(colliders_.begin(), colliders_.end(), c->instanceId(),
                               [](uint64_t id, const Collider* x) { return id < x->instanceId(); });
    colliders_.insert(at, c);
    sweepDirty_ = true;
    entriesKnown_ = false;
    TransformStore::Listen(c->slot_, kMovedBit);
}

void PhysicsWorld::remove(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    std::erase(colliders_, c);
    sweepDirty_ = true;
    entriesKnown_ = false;
    const bool slotShared =
        std::any_of(colliders_.begin(), colliders_.end(), [c](const Collider* x) { return x->slot_ == c->slot_; });
    if (!slotShared) TransformStore::Unlisten(c->slot_, kMovedBit);
    for (const Pair& p : pairs_)
        if (p.a == c || p.b == c) {
            // Its partners hear the exit on the next step; keep it and its object readable until then.
            departed_.push_back(c->shared_from_this());
            if (GameObject* g = c->gameObject()) departed_.push_back(g->shared_from_this());
            break;
        }
}

// The entries of the colliders in play. A collider's shape is asked for again only when it may
// have changed: its transform or one above it moved (the transform store's moved list), its own
// values changed, it came into play, or colliders came or went; otherwise the entry keeps the shape
// of the last step, which is what worldShape() would give (unless another caller made it again). full: the grid's pairs
// are all looked for again (colliders came or went, or the grid's members changed).
void PhysicsWorld::refreshEntries(bool& full) {
    const uint32_t step = ++stepCount_;
    TransformStore::TakeMoved(kMovedBit, [&](uint32_t s) {
        if (s >= movedAt_.size()) movedAt_.resize(s + 1, 0);
        movedAt_[s] = step;
    });
    const size_t n = colliders_.size();
    const bool all = !entriesKnown_ || entries_.size() != n;
    entriesKnown_ = true;
    entries_.resize(n);
    keys_.resize(n);
    boxes_.resize(n);
    sweepTriggers_ = false;
    size_t members = 0;
    bool sameMembers = !all;
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(reinterpret_cast<const char*>(colliders_[i + 8]) + 64);
        Collider* c = colliders_[i];
        Entry& e = entries_[i];
        const bool wasLive = e.live && !all;
        e.live = c->participates();
        e.inGrid = false;
        keys_[i] = std::numeric_limits<float>::max(); // the ones out of play go to the end
        if (!e.live) {
            c->stillSteps_ = 0;
            continue;
        }
        e.trigger = c->isTrigger;
        e.object = c->gameObject();
        const bool slotMoved = c->slot_ < movedAt_.size() && movedAt_[c->slot_] == step;
        // Another caller (bounds(), a ray) may have made the shape again since the last step.
        e.moved = !wasLive || slotMoved || !c->shapeValuesCurrent() || c->shapeVersion_ != e.shapeVersion;
        if (e.moved) {
            e.shape = c->worldShape();
            e.shapeVersion = c->shapeVersion_;
            if (c->stillSteps_ >= kStillStepsForGrid && e.trigger) c->leftGrid_ = true;
            c->stillSteps_ = 0;
        } else if (c->stillSteps_ < kStillStepsForGrid) {
            ++c->stillSteps_;
        }
        e.inGrid = e.trigger && !c->leftGrid_ && c->stillSteps_ >= kStillStepsForGrid;
        if (e.inGrid) {
            sameMembers = sameMembers && members < gridMembers_.size() && gridMembers_[members] == i;
            ++members;
        } else {
            keys_[i] = e.shape.aabb.min.x;
            boxes_[i] = e.shape.aabb;
            sweepTriggers_ |= e.trigger;
        }
    }
    full = all || !sameMembers || members != gridMembers_.size();
    if (!full) return;
    gridMembers_.clear();
    gridBoxes_.clear();
    for (uint32_t i = 0; i < n; ++i)
        if (entries_[i].live && entries_[i].inGrid) {
            gridMembers_.push_back(i);
            gridBoxes_.push_back(entries_[i].shape.aabb);
        }
    grid_.build(gridMembers_, gridBoxes_);
}

void PhysicsWorld::addPair(uint32_t i, uint32_t j) {
    const Entry& a = entries_[i];
    const Entry& b = entries_[j];
    if (a.object == b.object || !a.shape.Overlaps(b.shape)) return;
    if (i > j) std::swap(i, j); // index order is creation order
    Collider* ca = colliders_[i];
    Collider* cb = colliders_[j];
    current_.push_back({ca->instanceId(), cb->instanceId(), ca, cb, i, j});
}

// Pairs with at least one trigger among the colliders outside the grid.
void PhysicsWorld::sweepPairs() {
    const size_t n = colliders_.size();
    if (sweepDirty_ || sweep_.size() != n) {
        sweep_.resize(n);
        for (size_t i = 0; i < n; ++i) sweep_[i] = static_cast<uint32_t>(i);
        sweepDirty_ = false;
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
    const auto n = static_cast<uint32_t>(entries_.size());
    for (uint32_t i = 0; i < n; ++i) {
        const Entry& e = entries_[i];
        if (!e.live || e.inGrid || !(full || e.moved)) continue;
        grid_.query(e.shape.aabb, [&](uint32_t m) {
            if (e.shape.aabb.Intersects(entries_[m].shape.aabb)) addPair(i, m);
        });
    }
    if (full) {
        for (size_t k = 0; k < gridMembers_.size(); ++k) {
            const uint32_t m = gridMembers_[k];
            grid_.query(gridBoxes_[k], [&](uint32_t other) {
                if (other > m && gridBoxes_[k].Intersects(entries_[other].shape.aabb)) addPair(m, other);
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
