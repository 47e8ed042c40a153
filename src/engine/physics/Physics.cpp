// Ray casts over the registered colliders, and the stand-ins' fixed step.
#include "engine/physics/Physics.h"

#include "engine/NavMeshAgent.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/Camera.h"

namespace engine {

// Scans the registered colliders in creation order and writes hit on each nearer find, so the last
// write is the nearest.
bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    bool found = false;
    float best = maxDistance;
    for (Collider* c : detail::PhysicsWorld::Get().colliders()) {
        if (!c->participates() || !(Layers::Mask(c->layer()) & layerMask)) continue;
        const detail::WorldShape& s = c->worldShape();
        Vector3 normal;
        // best starts at maxDistance and drops to each accepted distance, so later shapes get a
        // shorter limit.
        const float d = s.Raycast(ray, best, normal);
        // A negative d is a miss. Testing found lets a first hit at exactly maxDistance count:
        // with a limit of 10, the first d of 10 is kept, a second is dropped.
        if (d < 0.0f || (found && d >= best)) continue; // ties keep the earlier collider
        found = true;
        best = d;
        hit.collider = c;
        hit.distance = d;
        hit.point = ray.GetPoint(d);
        hit.normal = normal;
    }
    return found;
}

bool Physics::RaycastFromScreen(Vector2 screenPoint, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    const Camera* cam = Camera::main();
    // Leaves hit unwritten, as a miss does.
    if (!cam) return false;
    return Raycast(cam->ScreenPointToRay(screenPoint), hit, maxDistance, layerMask);
}

} // namespace engine
