// Internal: the values of every transform in one packed array of slots, with lazily worked-out
// world poses and lists of moved slots for the services that follow moves.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/Math.h"

namespace engine::detail {

struct TransformPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
};

inline constexpr uint32_t kNoSlot = UINT32_MAX;

// Two cache lines: what a read of the world pose needs, then the local values and the links.
struct alignas(64) TransformSlot {
    TransformPose world; // right while !dirty
    // Set when this slot or one above it changed since its world pose was last worked out; a
    // dirty slot's whole subtree is dirty.
    bool dirty = true;
    uint8_t listeners = 0; // bits of the services told of this slot's moves
    uint8_t queued = 0;    // bits whose moved list holds the slot
    uint32_t parent = kNoSlot;
    uint64_t stamp = 0; // the transform's change stamp (Transform::changeStamp)
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale = Vector3::one();
    uint32_t firstChild = kNoSlot;
    uint32_t nextSibling = kNoSlot;
    uint32_t prevSibling = kNoSlot;
};

// A slot's world pose is worked out only when read: from its parent's pose (itself worked out
// the same way, up to the first clean ancestor) with the same arithmetic in the same order as
// composing from the root down, so the values are exactly those of a walk from the root. A change
// marks the slot's subtree dirty, stopping at slots already dirty, and appends the listening slots
// reached to their services' moved lists.
class TransformStore {
public:
    static constexpr int kListenerBits = 8;

    static uint32_t Allocate();
    static void Release(uint32_t s);
    static TransformSlot& At(uint32_t s) { return slots_[s]; }
    // Moves s under parent (kNoSlot: a root); s's subtree becomes dirty.
    static void SetParent(uint32_t s, uint32_t parent);
    // The local values of s changed.
    static void Moved(uint32_t s) {
        if (!slots_[s].dirty) markDirty(s);
    }
    static const TransformPose& Pose(uint32_t s) {
        const TransformSlot& t = slots_[s];
        return t.dirty ? refresh(s) : t.world;
    }
    // The process-wide change counter's next value (see Transform::changeStamp).
    static uint64_t NextStamp() { return ++stampCounter_; }
    static uint64_t LatestStamp() { return stampCounter_; }
    // A service's own write of the local position (and rotation, when given) of s, a clean slot: the
    // changed values get their stamps as through Transform, the slot's world pose is worked out at once
    // (its parent's composed with the new values, as a later read would), and the slots below and the
    // other services' listeners are told as by Moved; the writer's own bit is not (it knows).
    static void WriteOwn(uint32_t s, Vector3 localPosition, const Quaternion* localRotation, int ownBit);

    // A service follows the moves of s under its bit (0..7): s is in the bit's moved list now,
    // and again after each change of it or of a transform above it, until TakeMoved hands it out.
    static void Listen(uint32_t s, int bit);
    static void Unlisten(uint32_t s, int bit);
    // Hands out every slot of the bit's moved list once, its world pose worked out, and empties it.
    template <class F>
    static void TakeMoved(int bit, F&& f) {
        auto& list = moved_[bit];
        const auto mask = static_cast<uint8_t>(1u << bit);
        for (size_t i = 0; i < list.size(); ++i) {
            const uint32_t s = list[i];
            if (!(slots_[s].queued & mask)) continue; // released, or handed out already
            slots_[s].queued &= static_cast<uint8_t>(~mask);
            Pose(s);
            f(s);
        }
        list.clear();
    }

private:
    static void compose(TransformPose& pose, const TransformSlot& child) {
        pose.position = pose.position + pose.rotation * Vector3::Scale(pose.scale, child.localPosition);
        pose.rotation = pose.rotation * child.localRotation;
        pose.scale = Vector3::Scale(pose.scale, child.localScale);
    }
    static void markDirty(uint32_t s);
    static const TransformPose& refresh(uint32_t s);
    static void unlink(uint32_t s);
    static void queue(uint32_t s, uint8_t bits);

    static inline std::vector<TransformSlot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline std::vector<uint32_t> stack_; // the dirty walk's, kept between walks
    static inline std::vector<uint32_t> moved_[kListenerBits];
    static inline uint64_t stampCounter_ = 0;
};

} // namespace engine::detail
