// Internal: the world's colliders in creation order, their shapes in world space, and the trigger overlap pass.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/physics/PosedShape.h"
#include "engine/physics/PairGrid.h"
#include "engine/physics/StillGrid.h"

namespace engine::detail {

struct PhysicsWorld {
    static PhysicsWorld& Get();
    PhysicsWorld();

    void add(Collider* c);
    void remove(Collider* c);
    // The collider was switched on or off (Collider::OnEnable / OnDisable).
    void liveChanged(Collider* c);
    const std::vector<Collider*>& colliders() const { return colliders_; }
    // Finds overlaps and delivers the step's exit and enter notices.
    void step();

    // Diagnostics (the world trace): the pairs touching now by instance ids, in creation order, and
    // a listener told of every notice pair as it goes out (enter or exit), in delivery order.
    template <class F>
    void forEachPair(F f) const {
        for (const Pair& p : pairs_) f(p.idA, p.idB);
    }
    using NoticeObserver = void (*)(void* context, uint64_t idA, uint64_t idB, bool enter);
    void setNoticeObserver(NoticeObserver observer, void* context) {
        noticeObserver_ = observer;
        noticeContext_ = context;
    }

private:
    struct Pair {
        uint64_t idA, idB; // instance ids, idA < idB: the creation order
        Collider* a;
        Collider* b;
        uint32_t ia, ib; // their places in colliders_ at the step that found the pair
        bool operator<(const Pair& o) const { return idA != o.idA ? idA < o.idA : idB < o.idB; }
        bool operator==(const Pair& o) const { return idA == o.idA && idB == o.idB; }
    };
    // A registered collider as the step sees it, parallel to colliders_ (creation order): what the
    // step reads of every collider in play, packed; its shape is in shapes_.
    struct alignas(64) Entry {
        // The collider's values its shape was made from, laid out as in ColliderValues (one compare).
        Vector3 center, size; // a sphere's radius in size.x
        bool trigger = false;
        ShapeKind kind = ShapeKind::Box;
        bool leaving = false;                   // marked for destruction (seen when the marks moved, or when listed)
        bool listed = false;                    // enabled on an active object: in live_
        uint32_t slot = 0;                      // its transform's slot
        const ColliderValues* values = nullptr; // the collider's, read at every step
        const GameObject* object = nullptr;
        uint16_t stillSteps = 0; // steps in a row its shape stood still in play
        bool live = false;       // and not being destroyed, at the last step
        bool moved = false;      // its shape may differ from the last step's (or it came into play)
        bool inGrid = false;     // it stood still long enough: in the still grid, not in the moving one
        bool leftGrid = false;   // it moved after joining the still grid (and does not come back)
    };
    static bool sameValues(const ColliderValues& v, const Entry& e);
    // A pair by its places in colliders_ (creation order): sorted as keys, they are in the pairs' order.
    static uint64_t keyOf(uint32_t ia, uint32_t ib) { return uint64_t{ia} << 32 | ib; }
    // Finds the step's pairs as keys, sorted, into lastFound_; false when they are the last step's (the
    // same places under the same indexes: lastFound_ holds them already).
    bool findPairs();
    void refreshEntries(bool& full);
    void movingPairs();
    void stillPairs(bool full);
    // Adds i and j (boxes overlapping) when they are on two objects and their shapes overlap.
    void addPair(uint32_t i, uint32_t j);
    void deliver(const Pair& p, bool enter);
    uint32_t indexOf(const Collider* c) const;
    void setListed(uint32_t at, bool on);
    // Follows the moves of the slot while a collider on it is in live_.
    void follow(uint32_t slot, bool on);

    std::vector<Collider*> colliders_; // creation order (instance ids ascending)
    std::vector<uint64_t> ids_;        // their instance ids
    std::vector<Entry> entries_;       // parallel to colliders_
    // A shape in two cache lines of its own.
    struct alignas(64) Shape : PosedShape {};
    std::vector<Shape> shapes_;  // parallel too: the entries' shapes, kept from step to step
    std::vector<uint32_t> live_; // the listed entries, ascending
    // Colliders came or went since the last step: the entries' indexes changed.
    bool reindexed_ = true;
    // By transform slot: the step in which the transform store last handed the slot out as moved,
    // and how many listed colliders are on it.
    std::vector<uint32_t> movedAt_;
    std::vector<uint16_t> listedOn_;
    uint32_t stepCount_ = 0;
    uint64_t destroyMarksSeen_ = 0; // detail::destroyMarks when the listed colliders were last looked at
    // The entries in play outside the still grid this step (the first movingCount_), their boxes
    // packed, and the grid of those.
    std::vector<uint32_t> moving_;
    std::vector<Bounds> movingBoxes_;
    size_t movingCount_ = 0;
    // The places in the moving list of the moved boxes outside their empty zones (the still grid's
    // look-ups of a step that does not lay it out again).
    std::vector<uint32_t> lookUps_;
    size_t lookUpCount_ = 0;
    bool movingTriggers_ = false;
    PairGrid movingGrid_;
    // The colliders that stood still long enough, by entry index, their boxes, and the grid of those.
    StillGrid grid_;
    std::vector<uint32_t> gridMembers_;
    std::vector<Bounds> gridBoxes_;
    // The listed entries outside the still grid, ascending; split_: others_ and gridMembers_ together
    // are live_ (no entry was listed or unlisted, and the entries' indexes stayed, since they were made).
    std::vector<uint32_t> others_;
    bool split_ = false;
    // By entry: where its box met no member of the still grid last time (see StillGrid::query).
    std::vector<StillGrid::EmptyZone> zones_;
    std::vector<Pair> pairs_, current_;
    // The pairs as keys (keyOf): found_ while a step looks for them, lastFound_ those of the last step
    // (keys name places in colliders_: colliders coming or going change them, see reindexed_).
    std::vector<uint64_t> found_, lastFound_;
    // Destroyed colliders still named by a pair, kept readable until the step's exits are out.
    std::vector<std::shared_ptr<Object>> departed_;
    NoticeObserver noticeObserver_ = nullptr;
    void* noticeContext_ = nullptr;
};

} // namespace engine::detail
