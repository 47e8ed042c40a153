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
    static WorldPose Of(const Transform* t) {
        const Transform* chain[32];
        int depth = 0;
        for (const Transform* at = t; at && depth < 32; at = at->parent()) chain[depth++] = at;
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
};

} // namespace engine::detail
