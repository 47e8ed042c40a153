// Internal: a collider's shape in world space, made from its transform's slot in the transform store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Math.h"
#include "engine/detail/TransformStore.h"
#include "engine/physics/WorldShape.h"

namespace engine::detail {

// The shape of a collider whose transform is slot: its center is the object's position (from the
// parent's world pose and the local position) plus an offset, its world-aligned box that center
// plus and minus an extent. Offset and extent follow the rotation, the scale and the collider's
// own values; they are made again only when one of those differs bit for bit from what they were
// made from, so that a walker's shape costs one position and two additions.
class PosedShape {
public:
    // A transform's parent as the shape's position needs it: its world pose and whether that is
    // plain (not turned, not scaled). pose nullptr: a root.
    struct Parent {
        const TransformPose* pose = nullptr;
        bool plain = true;
    };
    static Parent ParentOf(uint32_t parentSlot) {
        if (parentSlot == kNoSlot) return {};
        const TransformPose& p = TransformStore::Pose(parentSlot);
        return {&p, p.rotation == Quaternion::identity() && p.scale == Vector3::one()};
    }

    // The shape for the collider's values center and size (a box's edge lengths, or a sphere's
    // radius in x) and kind, which are those of the last Place unless Invalidate was called since,
    // with the transform's slot, its world pose and its parent (t.parent) given. copy, when given, gets
    // the box as well, written from the values worked out rather than read back from the shape.
    const Bounds& Place(const TransformSlot& t, const TransformPose& world, Parent parent, const Vector3& center,
                        const Vector3& size, ShapeKind kind, Bounds* copy = nullptr) {
        const bool root = !parent.pose;
        if (!framed_ || root != root_ || !sameFrame(world)) frame(world, root, center, size, kind);
#if defined(__SSE2__)
        if (parent.pose && parent.plain) {
            // The walkers' case, the three parts side by side: each lane's sum and difference are those of
            // the parts one by one. The loads read a fourth float of the field that follows (local rotation,
            // the parent's rotation, extent_, rotation_), which no result keeps.
            static_assert(offsetof(TransformSlot, localRotation) == offsetof(TransformSlot, localPosition) + 12 &&
                          offsetof(TransformPose, rotation) == offsetof(TransformPose, position) + 12);
            const __m128 c = _mm_add_ps(_mm_add_ps(_mm_loadu_ps(&t.localPosition.x), _mm_loadu_ps(&parent.pose->position.x)),
                                        _mm_loadu_ps(&offset_.x));
            const __m128 e = _mm_loadu_ps(&extent_.x);
            // min, then max over min's fourth float, then center's first two and its third (center is
            // followed by the rotation, which stays).
            const __m128 lo = _mm_sub_ps(c, e), hi = _mm_add_ps(c, e);
            _mm_storeu_ps(&shape_.aabb.min.x, lo);
            _mm_storeu_ps(&shape_.aabb.max.x, hi);
            _mm_storel_pi(reinterpret_cast<__m64*>(&shape_.center.x), c);
            _mm_store_ss(&shape_.center.z, _mm_movehl_ps(c, c));
            if (copy) {
                // Not a copy of shape_.aabb: its first 16 bytes come from two overlapping stores, which
                // a wide read right after them waits on. The same order again, without writing past the box.
                _mm_storeu_ps(&copy->min.x, lo);
                _mm_storel_pi(reinterpret_cast<__m64*>(&copy->max.x), hi);
                _mm_store_ss(&copy->max.z, _mm_movehl_ps(hi, hi));
            }
            return shape_.aabb;
        }
#endif
        Vector3 at;
        if (!parent.pose)
            at = t.localPosition + Vector3{};
        else if (parent.plain)
            at = t.localPosition + parent.pose->position;
        else
            at = parent.pose->position + parent.pose->rotation * Vector3::Scale(parent.pose->scale, t.localPosition);
        shape_.center = at + offset_;
        shape_.aabb = {shape_.center - extent_, shape_.center + extent_};
        if (copy) *copy = shape_.aabb;
        return shape_.aabb;
    }
    const WorldShape& shape() const { return shape_; }
    // The collider's values changed: the next Place makes the offset and extent again.
    void Invalidate() { framed_ = false; }

private:
    // The world rotation and scale are bit for bit those offset_ and extent_ were made from.
    bool sameFrame(const TransformPose& world) const {
#if defined(__SSE2__)
        // Both sides are 28 bytes in a row (rotation, then scale): two overlapping 16-byte compares.
        static_assert(offsetof(TransformPose, scale) == offsetof(TransformPose, rotation) + 16 &&
                      sizeof(TransformPose) == offsetof(TransformPose, scale) + 12);
        static_assert(offsetof(PosedShape, scale_) == offsetof(PosedShape, rotation_) + 16);
        const char* const w = reinterpret_cast<const char*>(&world.rotation);
        const char* const k = reinterpret_cast<const char*>(&rotation_);
        auto load = [](const char* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
        const __m128i first = _mm_cmpeq_epi32(load(w), load(k)), last = _mm_cmpeq_epi32(load(w + 12), load(k + 12));
        return _mm_movemask_epi8(_mm_and_si128(first, last)) == 0xFFFF;
#else
        return SameBits(world.rotation, rotation_) && SameBits(world.scale, scale_);
#endif
    }
    void frame(const TransformPose& world, bool root, Vector3 center, Vector3 size, ShapeKind kind);

    // What a Place reads, then what it writes, side by side: a moved shape touches two cache lines.
    Vector3 offset_, extent_; // the center's offset from the object's position; the box's half size
    // What offset_ and extent_ were made from: the world rotation and scale (and the collider's
    // values, unless Invalidate was called).
    Quaternion rotation_;
    Vector3 scale_;
    bool root_ = false;
    bool framed_ = false;
    WorldShape shape_;
};

// A PosedShape that compares the collider's values itself (bounds, ray casts, the window's debug draw).
class CheckedShape : public PosedShape {
public:
    const WorldShape& Update(uint32_t slot, Vector3 center, Vector3 size, ShapeKind kind) {
        if (!SameBits(center, center_) || !SameBits(size, size_) || kind != shape().shape) Invalidate();
        center_ = center;
        size_ = size;
        const TransformPose& world = TransformStore::Pose(slot); // also works out the parent's
        const TransformSlot& t = TransformStore::At(slot);
        Place(t, world, ParentOf(t.parent), center, size, kind);
        return shape();
    }

private:
    Vector3 center_, size_;
};

} // namespace engine::detail
