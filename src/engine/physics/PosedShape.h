// Internal: a collider's shape in world space, made from its transform's slot in the transform store.
#pragma once

#include <cstdint>
#include <cstring>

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
    // size: a box's edge lengths, or a sphere's radius in x.
    const WorldShape& Update(uint32_t slot, Vector3 center, Vector3 size, ShapeKind kind) {
        const TransformPose& world = TransformStore::Pose(slot); // also works out the parent's
        const TransformSlot& t = TransformStore::At(slot);
        const bool root = t.parent == kNoSlot;
        Vector3 at;
        if (root) {
            at = t.localPosition + Vector3{};
        } else {
            const TransformPose& p = TransformStore::Pose(t.parent);
            const bool plain = p.rotation == Quaternion::identity() && p.scale == Vector3::one();
            at = plain ? t.localPosition + p.position
                       : p.position + p.rotation * Vector3::Scale(p.scale, t.localPosition);
        }
        if (!framed_ || root != root_ || kind != shape_.shape || !same(world.rotation, rotation_) ||
            !same(world.scale, scale_) || !same(center, center_) || !same(size, size_))
            frame(world, root, center, size, kind);
        shape_.center = at + offset_;
        shape_.aabb = {shape_.center - extent_, shape_.center + extent_};
        return shape_;
    }
    const WorldShape& shape() const { return shape_; }

private:
    template <class T>
    static bool same(const T& a, const T& b) {
        return std::memcmp(&a, &b, sizeof(T)) == 0;
    }
    void frame(const TransformPose& world, bool root, Vector3 center, Vector3 size, ShapeKind kind);

    WorldShape shape_;
    Vector3 offset_, extent_; // the center's offset from the object's position; the box's half size
    // What offset_ and extent_ were made from: the world rotation and scale, the collider's values.
    Quaternion rotation_;
    Vector3 scale_, center_, size_;
    bool root_ = false;
    bool framed_ = false;
};

} // namespace engine::detail
