// A ray and an axis-aligned box in world units: what ray casts and the overlap pass work with.
#pragma once

#include "engine/Math.h"

namespace engine {

struct Ray {
    Ray() = default;
    // The direction is normalized (a zero direction stays zero and hits nothing).
    Ray(Vector3 origin, Vector3 direction) : origin(origin), direction(direction.normalized()) {}
    Vector3 origin;
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Axis-aligned box by its corners; an empty box has min above max.
struct Bounds {
    Vector3 min;
    Vector3 max;
    Vector3 center() const { return (min + max) * 0.5f; }
    Vector3 size() const { return max - min; }
    // Touching faces count as overlap.
    bool Intersects(const Bounds& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y && min.z <= o.max.z &&
               o.min.z <= max.z;
    }
    bool Contains(Vector3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
};

} // namespace engine
