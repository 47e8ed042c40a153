// Internal: a transform's world position, rotation and scale, and points taken to and from its space.
#pragma once

#include "engine/Math.h"

namespace engine::detail {

struct WorldPose {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one(); // lossy: the product of the local scales

    Vector3 TransformPoint(Vector3 local) const { return position + rotation * Vector3::Scale(scale, local); }
    // As Transform::InverseTransformPoint: a zero scale factor gives 0 on its axis.
    Vector3 InverseTransformPoint(Vector3 world) const {
        const Vector3 v = rotation.inverse() * (world - position);
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        return {div(v.x, scale.x), div(v.y, scale.y), div(v.z, scale.z)};
    }
};

} // namespace engine::detail
