// Internal: a collider's shape in world space, and the exact ray and overlap tests on it.
#pragma once

#include <cstdint>

#include "engine/Math.h"
#include "engine/physics/Ray.h"

namespace engine::detail {

enum class ShapeKind : uint8_t { Box, Sphere };

struct WorldShape {
    Bounds aabb;
    Vector3 center;      // world
    Quaternion rotation; // boxes: the box's axes
    Vector3 half;        // boxes: half edge lengths along its axes; spheres: radius in x
    ShapeKind shape = ShapeKind::Box;

    // Distance along the ray where it enters the shape, or a negative value (a ray starting
    // inside misses). normal gets the entered face's outward normal.
    float Raycast(const Ray& ray, float maxDistance, Vector3& normal) const;
    // Exact for spheres, boxes against spheres, and world-aligned boxes; boxes against boxes
    // by their world-aligned boxes.
    bool Overlaps(const WorldShape& o) const;
};

} // namespace engine::detail
