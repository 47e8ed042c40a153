// Internal: a transform's world position, rotation and scale worked out in one walk up the hierarchy.
#pragma once

#include "engine/Math.h"
#include "engine/Transform.h"

namespace engine::detail {

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one(); // lossy: the product of the local scales

    // The same composition as Transform::position / rotation / lossyScale, once per level
    // instead of once per level per query.
    static WorldPose Of(const Transform* t) { return Of(t, nullptr, 0, nullptr); }
    // Also hands out the chain from t up to the root when it has at most maxChain levels
    // (*chainLength 0 when it is longer).
    static WorldPose Of(const Transform* t, const Transform** chainOut, int maxChain, int* chainLength) {
        const Transform* chain[32];
        int depth = 0;
        for (const Transform* at = t; at && depth < 32; at = at->parent()) chain[depth++] = at;
        if (chainLength) {
            *chainLength = depth <= maxChain ? depth : 0;
            for (int i = 0; i < *chainLength; ++i) chainOut[i] = chain[i];
        }
        WorldPose p;
        for (int i = depth - 1; i >= 0; --i) {
            const Transform* at = chain[i];
            if (i == depth - 1) {
                p.position = at->localPosition();
                p.rotation = at->localRotation();
                p.scale = at->localScale();
            } else {
                p.position = p.position + p.rotation * Vector3::Scale(p.scale, at->localPosition());
                p.rotation = p.rotation * at->localRotation();
                p.scale = Vector3::Scale(p.scale, at->localScale());
            }
        }
        return p;
    }
    Vector3 TransformPoint(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    // As Transform::InverseTransformPoint: a zero scale factor gives 0 on its axis.
    Vector3 InverseTransformPoint(Vector3 world) const {
        const Vector3 v = rotation.inverse() * (world - position);
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
    }
};

// A transform's world pose kept between uses: still right while no transform from it up to the
// root has a change stamp above the one it was worked out at.
struct PoseCache {
    static constexpr int kChain = 6;

    // True when the cache holds the pose of t (nullptr: the world origin) and nothing moved.
    bool HoldsCurrent(const Transform* t) const { return filled_ && t == of_ && StillCurrent(); }
    // True when nothing moved on the chain the pose was worked out from. Cheaper than
    // HoldsCurrent where the caller knows the transform is the same (a transform that got
    // another parent has a new stamp itself).
    bool StillCurrent() const {
        if (!filled_) return false;
        if (length_ > 0 || !of_) {
            for (int i = 0; i < length_; ++i)
                if (chain_[i]->changeStamp() > stamp_) return false;
            return true;
        }
        for (const Transform* at = of_; at; at = at->parent())
            if (at->changeStamp() > stamp_) return false;
        return true;
    }
    // Works the pose of t out again (nullptr: the world origin).
    void Refresh(const Transform* t) {
        of_ = t;
        filled_ = true;
        stamp_ = Transform::latestChangeStamp();
        if (t) {
            pose = WorldPose::Of(t, chain_, kChain, &length_);
        } else {
            pose = WorldPose{};
            length_ = 0;
        }
        plain = pose.rotation == Quaternion::identity() && pose.scale == Vector3::one();
    }
    void Clear() { filled_ = false; }

    Vector3 ToWorld(Vector3 local) const { return plain ? local + pose.position : pose.TransformPoint(local); }
    Vector3 ToLocal(Vector3 world) const { return plain ? world - pose.position : pose.InverseTransformPoint(world); }

private:
    // What the validity check reads comes first.
    uint64_t stamp_ = 0;
    int length_ = 0; // 0: longer than kChain (walked each time)
    bool filled_ = false;

public:
    bool plain = true; // unturned and unscaled: world = local + position

private:
    const Transform* chain_[kChain] = {};
    const Transform* of_ = nullptr;

public:
    WorldPose pose;
};

} // namespace engine::detail
