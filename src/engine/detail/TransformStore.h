// Internal: the values of every transform in one packed array of slots, with lazily worked-out
// world poses and lists of moved slots for the services that follow moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
    // Set when every child is dirty (a walk marked them all), cleared when one is worked out: a slot
    // that moves at every step does not look at its children again while nothing reads them.
    bool childrenDirty = false;
    // The world rotation is the identity and the world scale one, bit for bit (kept with world).
    bool plain = false;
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

// A service's moved list. Its room is made out of line: a write that queues a slot holds no call on its
// usual path, so it keeps its values in registers around the push.
struct MovedList {
    std::vector<uint32_t> room; // the list is its first entries, up to next
    uint32_t* next = nullptr;
    uint32_t* end = nullptr; // of the room
    size_t size() const { return static_cast<size_t>(next - room.data()); }
    void push(uint32_t s) {
        if (next == end) [[unlikely]]
            grow();
        *next++ = s;
    }
    [[gnu::noinline, gnu::cold]] void grow() {
        const size_t n = size();
        room.resize(room.empty() ? 256 : 2 * room.size());
        next = room.data() + n, end = room.data() + room.size();
    }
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
    // The world rotation of a clean slot is the identity and its scale one, bit for bit.
    static bool PlainBits(uint32_t s) { return slots_[s].plain; }
    // The process-wide change counter's next value (see Transform::changeStamp).
    static uint64_t NextStamp() { return ++stampCounter_; }
    static uint64_t LatestStamp() { return stampCounter_; }
    // A service's own write of the local position (and rotation, when given) of s: the changed values
    // get their stamps as through Transform, the world pose of a clean slot is worked out at once (its
    // parent's composed with the new values, as a later read would), and the slots below and the other
    // services' listeners are told as by Moved; the writer's own bit is not (it knows). The caller hands
    // in its parent's world pose as Pose gives it and PlainBits of the parent (nullptr and false for a
    // root): a writer that looked at them already need not have them looked up again. Gives back the
    // slot's change stamp after the write.
    [[gnu::always_inline]] static uint64_t WriteOwn(uint32_t s, Vector3 localPosition, const Quaternion* localRotation,
                                                    int ownBit, const TransformPose* parentPose, bool parentPlain) {
        TransformSlot& t = slots_[s];
        const bool moved = !SameBitsInRegisters(localPosition, t.localPosition);
        const bool turned = localRotation && !SameBits(*localRotation, t.localRotation);
        if (!moved && !turned) return t.stamp;
        uint64_t stamp = 0;
        if (moved) {
            t.localPosition = localPosition;
            stamp = NextStamp();
        }
        if (turned) {
            t.localRotation = *localRotation;
            stamp = NextStamp();
        }
        t.stamp = stamp;
        if (t.dirty) return stamp; // a dirty slot's listeners are all told already
        // A clean slot's world rotation and scale are its parent's (unchanged, or the slot would be
        // dirty) composed with its local ones: with those unchanged, only the position is new.
        if (turned)
            composeWorld(t);
        else
            t.world.position = parentPose ? composedPosition(*parentPose, parentPlain, localPosition) : localPosition;
        if (const auto others = static_cast<uint8_t>(t.listeners & ~t.queued & ~(1u << ownBit))) queue(t, s, others);
        if (!t.childrenDirty) dirtyChildren(t);
        return stamp;
    }

    // A service follows the moves of s under its bit (0..7): s is in the bit's moved list now,
    // and again after each change of it or of a transform above it, until TakeMoved hands it out.
    static void Listen(uint32_t s, int bit);
    static void Unlisten(uint32_t s, int bit);
    // Hands out every slot of the bit's moved list once, its world pose worked out, and empties it.
    template <class F>
    static void TakeMoved(int bit, F&& f) {
        MovedList& list = moved_[bit];
        const auto mask = static_cast<uint8_t>(1u << bit);
        for (size_t i = 0; i < list.size(); ++i) {
            const uint32_t s = list.room[i];
            if (!(slots_[s].queued & mask)) continue; // released, or handed out already
            slots_[s].queued &= static_cast<uint8_t>(~mask);
            Pose(s);
            f(s);
        }
        list.next = list.room.data();
    }
    // Hands out the bit's moved list as it stands, without reading the slots, and empties it: a slot may
    // come twice, or after it was unlistened or released (by a former world too: drop those with TakeMoved
    // first), and its world pose may still be stale. The bit stays set in the slots' queued bits until the
    // caller clears it with Handed, which it must do for every slot handed out before any transform changes
    // again, or their later moves go unqueued.
    template <class F>
    static void TakeMovedUnread(int bit, F&& f) {
        MovedList& list = moved_[bit];
        for (const uint32_t* s = list.room.data(); s != list.next; ++s) f(*s);
        list.next = list.room.data();
    }
    static void Handed(TransformSlot& t, int bit) { t.queued &= static_cast<uint8_t>(~(1u << bit)); }

private:
    // Composes the child's local values onto pose (the world pose of its parent, plain as told) and
    // keeps the result as the child's world pose.
    static void compose(TransformPose& pose, bool plain, TransformSlot& child) {
        pose.position = composedPosition(pose, plain, child.localPosition);
        pose.rotation = pose.rotation * child.localRotation;
        pose.scale = Vector3::Scale(pose.scale, child.localScale);
        child.world = pose;
        child.plain = plainBits(pose);
    }
    // pose.position + pose.rotation * (pose.scale * local). Under a plain pose (rotation and scale the
    // identity and one, bit for bit), that is pose.position + local exactly as long as local holds
    // neither -0 (0 * -0 terms would turn it into +0) nor an infinity or NaN (0 * inf): the product
    // by a scale of 1 changes nothing, and every term the turn adds is a zero of either sign, which
    // leaves a nonzero value as it is and +0 as +0.
    static Vector3 composedPosition(const TransformPose& pose, bool plain, Vector3 local) {
        if (plain && keepsBitsUnderPlainTurn(local)) return pose.position + local;
        return pose.position + pose.rotation * Vector3::Scale(pose.scale, local);
    }

    static bool plainBits(const TransformPose& pose) {
        static constexpr float kPlain[7] = {0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f}; // rotation, then scale
        static_assert(offsetof(TransformPose, scale) == offsetof(TransformPose, rotation) + sizeof(Quaternion));
        return std::memcmp(&pose.rotation, kPlain, sizeof kPlain) == 0;
    }
    // No part is -0, an infinity or NaN (all exponent bits set).
    static bool keepsBitsUnderPlainTurn(Vector3 v) {
#if defined(__SSE2__)
        // The three parts side by side (z twice, which builds the vector without a trip through memory):
        // one compare of each kind for all of them.
        const __m128i b = _mm_castps_si128(_mm_setr_ps(v.x, v.y, v.z, v.z));
        const __m128i exponent = _mm_set1_epi32(0x7f800000);
        const __m128i bad = _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(b, exponent), exponent),
                                         _mm_cmpeq_epi32(b, _mm_set1_epi32(static_cast<int>(0x80000000u))));
        return _mm_movemask_epi8(bad) == 0;
#else
        uint32_t b[3];
        std::memcpy(b, &v, sizeof b);
        auto ok = [](uint32_t x) { return (x & 0x7f800000u) != 0x7f800000u && x != 0x80000000u; };
        return ok(b[0]) && ok(b[1]) && ok(b[2]);
#endif
    }
    static void composeWorld(TransformSlot& t);
    static void dirtyChildren(TransformSlot& t);
    static void markDirty(uint32_t s);
    static const TransformPose& refresh(uint32_t s);
    static void unlink(uint32_t s);
    static void queue(uint32_t s, uint8_t bits) { queue(slots_[s], s, bits); }
    static void queue(TransformSlot& t, uint32_t s, uint8_t bits) {
        t.queued |= bits;
        // The usual case, bit 0 alone (one other service follows the slot, and it has the lowest bit): a
        // push to a list known at compile time, with no loop.
        if (bits == 1u) [[likely]] {
            moved_[0].push(s);
            return;
        }
        for (unsigned b = bits; b != 0; b &= b - 1) moved_[__builtin_ctz(b)].push(s);
    }

    static inline std::vector<TransformSlot> slots_;
    static inline std::vector<uint32_t> free_;
    static inline std::vector<uint32_t> stack_; // the dirty walk's, kept between walks
    static inline MovedList moved_[kListenerBits];
    static inline uint64_t stampCounter_ = 0;
};

} // namespace engine::detail
