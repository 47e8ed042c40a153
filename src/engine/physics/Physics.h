// Ray casts against the collider stand-ins, from a world ray or from a screen point through the main camera.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/Math.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Ray.h"

namespace engine {

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // The nearest collider the ray meets within maxDistance: enabled, on an active object, on a
    // layer of layerMask (by default every layer but IgnoreRaycast). Triggers count like solid
    // colliders. Shapes are taken as their objects stand now. Equal distances go to the
    // earlier-created collider. False (and hit untouched) when nothing is met.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = Layers::DefaultRaycastLayers);

    // The ray through a screen point (pixels, origin bottom-left) of the main camera
    // (Camera::main), then Raycast. False without a main camera.
    static bool RaycastFromScreen(Vector2 screenPoint, RaycastHit& hit, float maxDistance = Infinity,
                                  uint32_t layerMask = Layers::DefaultRaycastLayers);
};

} // namespace engine
