// The collider registry and the trigger pass: the colliders that stand still in one grid, the rest in a grid
// laid out each step, then enter and exit notices.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/GameObject.h"
#include "engine/detail/DestroyMarks.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/TransformStore.h"
#include "engine/World.h"
#include "engine/WorldLocal.h"

namespace engine::detail {

namespace {
constexpr int kMovedBit = 0; // the physics step's bit in the transform store's moved lists
// Steps in a row a shape stands still in play before it joins the still grid (doors, checks, buildings).
constexpr uint16_t kStillStepsForGrid = 30;
} // namespace

// The collider's center, size and trigger flag are bit for bit those its entry's shape was made from.
inline bool PhysicsWorld::sameValues(const ColliderValues& c, const Entry& e) {
    static_assert(offsetof(ColliderValues, center) == 0 && offsetof(ColliderValues, dims) == 12 &&
                  offsetof(ColliderValues, isTrigger) == 24);
    static_assert(offsetof(Entry, center) == 0 && offsetof(Entry, size) == 12 && offsetof(Entry, trigger) == 24);
    constexpr size_t bytes = offsetof(ColliderValues, isTrigger) + 1;
#if defined(__SSE2__)
    // The 25 bytes as two overlapping 16-byte compares (fewer instructions than memcmp's 8-byte steps).
    const char* const a = reinterpret_cast<const char*>(&c);
    const char* const b = reinterpret_cast<const char*>(&e);
    auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    const __m128i first = _mm_cmpeq_epi8(load(a), load(b));
    const __m128i last = _mm_cmpeq_epi8(load(a + bytes - 16), load(b + bytes - 16));
    return _mm_movemask_epi8(_mm_and_si128(first, last)) == 0xFFFF;
#else
    return std::memcmp(&c, &e, bytes) == 0;
#endif
}

// The moved list may still hold slots of a former world (the step hands it out unread): dropped here,
// with the read that knows them.
PhysicsWorld::PhysicsWorld() {
    TransformStore::TakeMoved(kMovedBit, [](uint32_t) {});
}

PhysicsWorld& PhysicsWorld::Get() {
    static WorldLocal<PhysicsWorld> w;
    return w.get();
}

uint32_t PhysicsWorld::indexOf(const Collider* c) const {
    return static_cast<uint32_t>(std::lower_bound(ids_.begin(), ids_.end(), c->instanceId()) - ids_.begin());
}

void PhysicsWorld::follow(uint32_t slot, bool on) {
    if (slot >= listedOn_.size()) listedOn_.resize(slot + 1, 0);
    if (on && listedOn_[slot]++ == 0) TransformStore::Listen(slot, kMovedBit);
    if (!on && --listedOn_[slot] == 0) TransformStore::Unlisten(slot, kMovedBit);
}

void PhysicsWorld::add(Collider* c) {
    if (c->registered_) return;
    c->registered_ = true;
    keepPairs();
    // Awake order is not creation order (an object may wake long after it was made).
    const auto at = static_cast<uint32_t>(std::upper_bound(ids_.begin(), ids_.end(), c->instanceId()) - ids_.begin());
    colliders_.insert(colliders_.begin() + at, c);
    ids_.insert(ids_.begin() + at, c->instanceId());
    Entry e;
    e.object = c->gameObject();
    e.values = &c->values_;
    e.slot = c->slot_;
    e.kind = c->shape_;
    entries_.insert(entries_.begin() + at, e);
    shapes_.insert(shapes_.begin() + at, Shape{});
    for (uint32_t& i : live_) i += i >= at ? 1 : 0;
    reindexed_ = true;
    split_ = false;
    if (c->slot_ >= movedAt_.size()) movedAt_.resize(c->slot_ + 1, 0);
    if (c->live_) liveChanged(c);
}

void PhysicsWorld::remove(Collider* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    keepPairs();
    const uint32_t at = indexOf(c);
    setListed(at, false);
    for (uint32_t& i : live_) i -= i > at ? 1 : 0;
    colliders_.erase(colliders_.begin() + at);
    ids_.erase(ids_.begin() + at);
    entries_.erase(entries_.begin() + at);
    shapes_.erase(shapes_.begin() + at);
    reindexed_ = true;
    split_ = false;
    for (const Pair& p : pairs_)
        if (p.a == c || p.b == c) {
            // Its partners hear the exit on the next step; keep it and its object readable until then.
            departed_.push_back(c->shared_from_this());
            if (GameObject* g = c->gameObject()) departed_.push_back(g->shared_from_this());
            break;
        }
}

void PhysicsWorld::liveChanged(Collider* c) {
    if (c->registered_) setListed(indexOf(c), c->live_);
}

void PhysicsWorld::setListed(uint32_t at, bool on) {
    Entry& e = entries_[at];
    if (e.listed == on) return;
    e.listed = on;
    follow(e.slot, e.listed);
    const auto pos = std::lower_bound(live_.begin(), live_.end(), at);
    if (e.listed) {
        // A mark stays until the collider is destroyed; the step looks at the listed ones' when the marks move.
        e.leaving = e.leaving || colliders_[at]->isDestroyPending();
        live_.insert(pos, at);
        if (split_) others_.insert(std::lower_bound(others_.begin(), others_.end(), at), at);
        return;
    }
    live_.erase(pos);
    // A member of the still grid leaving makes the step lay the grid out again (and the lists anew).
    const auto other = std::lower_bound(others_.begin(), others_.end(), at);
    if (split_ && !e.inGrid && other != others_.end() && *other == at)
        others_.erase(other);
    else
        split_ = false;
    e.live = e.inGrid = false;
    e.stillSteps = 0;
}

// The entries of the colliders in play. A shape is made again only when it may have changed: its
// transform or one above it moved (the transform store's moved list), the collider's values changed,
// or it came into play; it is made from the transform store's slots and the colliders' rows of values,
// never through the objects (whose destroy marks are looked at only when World's count of them moved).
// full: the still grid's pairs are all looked for again (colliders came or went, or the grid's
// members changed).
void PhysicsWorld::refreshEntries(bool& full) {
    const uint32_t step = ++stepCount_;
    if (destroyMarks != destroyMarksSeen_) {
        destroyMarksSeen_ = destroyMarks;
        for (uint32_t i : live_) entries_[i].leaving = entries_[i].leaving || colliders_[i]->isDestroyPending();
    }
    // The moved slots are not read here: the loop below reads each moved one anyway, and works out its
    // pose and takes its bit off there. Every slot in the list has a listed collider, each visited below; one
    // being destroyed takes no bit off, so that its slot is left unqueued until it goes (its slot unlistened)
    // or another collider on it comes into play (a moved visit).
    uint32_t* const movedAt = movedAt_.data();
    TransformStore::TakeMovedUnread(kMovedBit, [movedAt, step](uint32_t s) { movedAt[s] = step; });
    const bool all = reindexed_;
    reindexed_ = false;
    if (zones_.size() != entries_.size()) zones_.resize(entries_.size());
    const size_t n = live_.size();
    if (moving_.size() < n) {
        moving_.resize(n);
        movingBoxes_.resize(n);
        lookUps_.resize(n);
    }
    // The arrays as plain pointers: the entries' writes cannot change them, so they are not read again.
    const uint32_t* const live = live_.data();
    Entry* const entries = entries_.data();
    Shape* const shapes = shapes_.data();
    uint32_t* const moving = moving_.data();
    Bounds* const movingBoxes = movingBoxes_.data();
    uint32_t* const lookUps = lookUps_.data();
    const StillGrid::EmptyZone* const zones = zones_.data();
    const uint32_t layout = grid_.layout();
    const size_t memberCount = gridMembers_.size();
    size_t movingCount = 0, lookUpCount = 0;
    bool movingTriggers = false;
    // The still grid's members are those of the last layout unless an entry came into it or left it
    // (an entry's flag is set only here; one taken out of play between steps makes the count differ).
    size_t inGrid = 0;
    bool membersChanged = false;
    // The parent of the last moved shape (the walkers under one manager share it).
    uint32_t parentSlot = kNoSlot;
    PosedShape::Parent parent;
    bool parentKnown = false;
    auto visit = [&](uint32_t i) __attribute__((always_inline)) {
        Entry& e = entries[i];
        if (e.leaving) {
            e.live = false;
            e.stillSteps = 0;
            membersChanged |= e.inGrid;
            e.inGrid = false;
            return;
        }
        const bool wasLive = e.live;
        e.live = true;
        const ColliderValues& v = *e.values;
        const bool valuesSame = sameValues(v, e);
        e.moved = !wasLive || !valuesSame || movedAt[e.slot] == step;
        if (e.moved) {
            if (!valuesSame) {
                e.center = v.center;
                e.size = v.dims;
                e.trigger = v.isTrigger;
                shapes[i].Invalidate();
            }
            const TransformPose& world = TransformStore::Pose(e.slot); // and its parent's
            TransformSlot& t = TransformStore::At(e.slot);
            TransformStore::Handed(t, kMovedBit);
            if (!parentKnown || t.parent != parentSlot) {
                parent = PosedShape::ParentOf(t.parent);
                parentSlot = t.parent;
                parentKnown = true;
            }
            Bounds& box = movingBoxes[movingCount];
            shapes[i].Place(t, world, parent, e.center, e.size, e.kind, &box);
            // Unless the still grid is laid out again, a moved box within its empty zone meets no member.
            // (Written either way, counted only when outside: no branch on the box.)
            lookUps[lookUpCount] = static_cast<uint32_t>(movingCount);
            lookUpCount += zones[i].holdsAtOnce(box, layout) ? 0 : 1;
            moving[movingCount++] = i;
            movingTriggers |= e.trigger;
            if (e.stillSteps >= kStillStepsForGrid) e.leftGrid = true;
            e.stillSteps = 0;
            membersChanged |= e.inGrid;
            e.inGrid = false;
            return;
        }
        if (e.stillSteps < kStillStepsForGrid) ++e.stillSteps;
        const bool nowInGrid = !e.leftGrid && e.stillSteps >= kStillStepsForGrid;
        membersChanged |= nowInGrid != e.inGrid;
        e.inGrid = nowInGrid;
        if (nowInGrid) {
            ++inGrid;
        } else {
            movingBoxes[movingCount] = shapes[i].shape().aabb;
            moving[movingCount++] = i;
            movingTriggers |= e.trigger;
        }
    };
    if (all || !split_) {
        for (size_t k = 0; k < n; ++k) visit(live[k]);
    } else {
        // The entries outside the still grid, then its members: a member that is not being destroyed,
        // whose values are the same and whose transform did not move stays as it is (still, in the grid).
        for (const uint32_t i : others_) visit(i);
        for (const uint32_t i : gridMembers_) {
            const Entry& e = entries[i];
            if (!e.leaving && sameValues(*e.values, e) && movedAt[e.slot] != step)
                ++inGrid;
            else
                visit(i);
        }
    }
    movingCount_ = movingCount;
    lookUpCount_ = lookUpCount;
    movingTriggers_ = movingTriggers;
    full = all || membersChanged || inGrid != memberCount;
    if (full) {
        gridMembers_.clear();
        gridBoxes_.clear();
        for (uint32_t i : live_)
            if (entries_[i].live && entries_[i].inGrid) {
                gridMembers_.push_back(i);
                gridBoxes_.push_back(shapes_[i].shape().aabb);
            }
        grid_.build(gridBoxes_);
    }
    if (full || !split_) {
        others_.clear();
        for (uint32_t i : live_)
            if (!(entries_[i].live && entries_[i].inGrid)) others_.push_back(i);
        split_ = true;
    }
}

void PhysicsWorld::addPair(uint32_t i, uint32_t j) {
    if (entries_[i].object == entries_[j].object || !shapes_[i].shape().Overlaps(shapes_[j].shape())) return;
    found_.push_back(i < j ? keyOf(i, j) : keyOf(j, i)); // index order is creation order
}

// Pairs with at least one trigger among the colliders outside the still grid.
void PhysicsWorld::movingPairs() {
    if (!movingTriggers_) return; // two solids make no pair
    movingGrid_.build(movingBoxes_.data(), static_cast<uint32_t>(movingCount_));
    movingGrid_.forEachPair([&](uint32_t p, uint32_t q) {
        const uint32_t i = moving_[p], j = moving_[q];
        if (entries_[i].trigger || entries_[j].trigger) addPair(i, j);
    });
}

// Pairs with a collider of the still grid. A pair of two colliders whose shapes stood still since the
// last step is as it was then; the others are looked up in the cells the moved shape reaches.
void PhysicsWorld::stillPairs(bool full) {
    if (gridMembers_.empty()) return;
    const size_t count = full ? movingCount_ : lookUpCount_;
    for (size_t l = 0; l < count; ++l) {
        const size_t k = full ? l : lookUps_[l];
        const uint32_t i = moving_[k];
        const Entry& e = entries_[i];
        const Bounds& box = movingBoxes_[k];
        grid_.query(
            box,
            [&](uint32_t q) {
                const uint32_t m = gridMembers_[q];
                if ((e.trigger || entries_[m].trigger) && box.Intersects(gridBoxes_[q])) addPair(i, m);
            },
            zones_[i]);
    }
    if (full) {
        for (size_t k = 0; k < gridMembers_.size(); ++k) {
            const uint32_t m = gridMembers_[k];
            const bool trigger = entries_[m].trigger;
            grid_.query(gridBoxes_[k], [&](uint32_t q) {
                const uint32_t other = gridMembers_[q];
                if (other > m && (trigger || entries_[other].trigger) && gridBoxes_[k].Intersects(gridBoxes_[q]))
                    addPair(m, other);
            });
        }
        return;
    }
    for (const uint64_t key : lastFound_) { // the last step's pairs, at the same places (not full)
        const Entry& a = entries_[key >> 32];
        const Entry& b = entries_[static_cast<uint32_t>(key)];
        if (!a.inGrid && !b.inGrid) continue; // the moving grid's
        const Entry& other = a.inGrid ? b : a;
        if (other.inGrid || (other.live && !other.moved)) found_.push_back(key);
    }
}

bool PhysicsWorld::findPairs() {
    const bool sameIndexes = !reindexed_; // the last step's keys name the same colliders (false at the first)
    bool full = false;
    refreshEntries(full);
    found_.clear();
    movingPairs();
    stillPairs(full);
    if (!std::is_sorted(found_.begin(), found_.end())) std::sort(found_.begin(), found_.end());
    if (sameIndexes && found_ == lastFound_) return false;
    lastFound_.swap(found_);
    return true;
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

PhysicsWorld::Pair PhysicsWorld::pairOf(uint64_t key) const {
    const auto ia = static_cast<uint32_t>(key >> 32), ib = static_cast<uint32_t>(key);
    return {ids_[ia], ids_[ib], colliders_[ia], colliders_[ib]};
}

void PhysicsWorld::keepPairs() {
    if (!pairsByKey_) return;
    pairsByKey_ = false;
    pairs_.resize(lastFound_.size());
    for (size_t k = 0; k < lastFound_.size(); ++k) pairs_[k] = pairOf(lastFound_[k]);
}

void PhysicsWorld::step() {
    const bool byKey = pairsByKey_;                // no collider came or went since the last step
    if (!findPairs() && departed_.empty()) return; // the same pairs as before: no notice
    if (!byKey) {
        current_.resize(lastFound_.size());
        for (size_t k = 0; k < lastFound_.size(); ++k) current_[k] = pairOf(lastFound_[k]);
        pairsByKey_ = true;
        if (departed_.empty() && pairs_ == current_) return; // the same pairs under new indexes: no notice
    }
    pairsByKey_ = true;
    // The notices as pairs, all made before the first goes out (a notice may add or remove colliders).
    std::vector<Pair> exits = std::move(exits_), enters = std::move(enters_);
    exits.clear();
    enters.clear();
    // Both lists are sorted: one merge gives the exits (only before) and the enters (only now). While the
    // places stayed, the last step's keys (found_ now) and this step's are merged, without making pairs of
    // those that stay.
    auto merge = [&](const auto& before, const auto& now, auto pair) {
        size_t i = 0, j = 0;
        while (i < before.size() || j < now.size()) {
            if (j == now.size() || (i < before.size() && before[i] < now[j]))
                exits.push_back(pair(before[i++]));
            else if (i == before.size() || now[j] < before[i])
                enters.push_back(pair(now[j++]));
            else
                ++i, ++j;
        }
    };
    if (byKey)
        merge(found_, lastFound_, [this](uint64_t key) { return pairOf(key); });
    else
        merge(pairs_, current_, [](const Pair& p) { return p; });
    auto departed = std::move(departed_); // released once the exits are out
    departed_.clear();
    for (const Pair& p : exits) deliver(p, false);
    for (const Pair& p : enters) deliver(p, true);
    exits_ = std::move(exits);
    enters_ = std::move(enters);
}

} // namespace engine::detail
