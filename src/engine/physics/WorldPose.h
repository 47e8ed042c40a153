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

} // namespace engine::detail
