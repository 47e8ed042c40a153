// The collider registry and the trigger pass: a sweep along X over the world-aligned boxes, then enter and exit
// notices.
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
// values changed, it came into play, or colliders came or went; otherwise worldShape() would hand
// back the shape it keeps, unchanged.
void PhysicsWorld::refreshEntries(bool& anyTrigger) {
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
    for (size_t i = 0; i < n; ++i) {
        if (i + 8 < n) __builtin_prefetch(reinterpret_cast<const char*>(colliders_[i + 8]) + 64);
        Collider* c = colliders_[i];
        Entry& e = entries_[i];
        const bool wasLive = e.live && !all;
        e.live = c->participates();
        keys_[i] = std::numeric_limits<float>::max(); // the ones out of play go to the end
        if (!e.live) continue;
        e.trigger = c->isTrigger;
        anyTrigger |= e.trigger;
        e.object = c->gameObject();
        const bool moved = c->slot_ < movedAt_.size() && movedAt_[c->slot_] == step;
        // Unmoved, the shape kept is the one worldShape() would give (another caller may have made it).
        e.shape = !wasLive || moved || !c->shapeValuesCurrent() ? &c->worldShape() : &c->shapeCache_;
        e.aabb = e.shape->aabb;
        keys_[i] = e.aabb.min.x;
    }
}

void PhysicsWorld::findPairs() {
    const size_t n = colliders_.size();
    bool anyTrigger = false;
    refreshEntries(anyTrigger);
    current_.clear();
    if (!anyTrigger) return; // only pairs with a trigger are reported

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
    auto test = [&](uint32_t i, uint32_t j) {
        const Entry& a = entries_[i];
        const Entry& b = entries_[j];
        if (a.object == b.object || !a.aabb.Intersects(b.aabb) || !a.shape->Overlaps(*b.shape)) return;
        Collider* ca = colliders_[i];
        Collider* cb = colliders_[j];
        if (i > j) std::swap(ca, cb); // index order is creation order
        current_.push_back({ca->instanceId(), cb->instanceId(), ca, cb});
    };
    auto sweepOut = [&](std::vector<uint32_t>& active, float minX) {
        std::erase_if(active, [&](uint32_t k) { return entries_[k].aabb.max.x < minX; });
    };
    for (uint32_t i : sweep_) {
        const Entry& e = entries_[i];
        if (!e.live) break; // the rest are not live either
        const float minX = e.aabb.min.x;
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
