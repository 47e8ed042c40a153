// Collider stand-ins: the shared part of box and sphere colliders (trigger flag, layer, world bounds, ray test).
#pragma once

#include <cstdint>

#include "engine/Component.h"
#include "engine/Transform.h"
#include "engine/physics/Ray.h"
#include "engine/physics/PosedShape.h"
#include "engine/physics/WorldShape.h"

namespace engine {

class Collider;
namespace detail {
struct PhysicsWorld;
// A collider's values as the physics step compares them at every step, packed with the other
// colliders' in a pool (a row that never moves, from construction to destruction).
struct ColliderValues {
    Vector3 center;
    Vector3 dims; // box edges, or the sphere's radius in x
    bool isTrigger = false;
};
} // namespace detail

// One hit of a ray cast. `collider` is valid for the current frame only (keep a Ref beyond).
struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;         // world units
    Vector3 normal;        // outward, unit length
    float distance = 0.0f; // along the ray from its origin
    GameObject* gameObject() const;
    Transform* transform() const;
};

// Template properties common to BoxCollider and SphereCollider:
//   center    [x, y, z]  local offset of the shape from the object's origin (default [0,0,0])
//   isTrigger bool       a sensing volume: reports enter / exit, never blocks (default false)
//   enabled   bool       (default true)
//   layer     int|name   the collider's own layer ("Default", "IgnoreRaycast" or 0 to 31); without
//                        it the collider is on its object's layer
//
// A collider takes part in ray casts and in the overlap pass while it is enabled on an active
// object. Shapes follow the object's world position, rotation and scale as they are at the
// time of the query (ray cast) or of the physics step (overlaps).
//
// Trigger notices (Component::OnTriggerEnter / OnTriggerExit): on each physics step, after the
// agents moved, every pair of colliders on two different objects of which at least one is a
// trigger and whose shapes overlap (touching counts) is compared with the pairs of the step
// before. A pair that began overlapping is an enter, a pair that stopped (or lost a collider:
// disabled, its object switched off, destroyed) is an exit. All exits of a step are delivered
// before its enters; within each, pairs go in the creation order of their colliders (the
// earlier-created collider first, then its partner), and each pair tells the enabled
// components of the first collider's object (with the partner as `other`), then those of the
// partner's object. Components of an object that is inactive or being destroyed are not told.
// The `other` collider of an exit caused by destruction is still readable during that notice
// (its isDestroyed() is true); it is released after the step.
//
// Box-box overlaps use the world-aligned boxes around the two shapes (exact for rotations in
// steps of 90 degrees about Y, the only ones a prison uses); box-sphere and sphere-sphere are
// exact. Ray tests are exact for every rotation.
class Collider : public Component {
    // The values below name its fields (declared first: the references are bound to it).
    detail::ColliderValues& values_;

public:
    using Shape = detail::ShapeKind;

    bool& isTrigger; // default false
    Vector3& center; // default [0, 0, 0]
    // -1: the object's layer; 0 to 31: the collider's own.
    int layerOverride = -1;

    Shape shape() const { return shape_; }
    int layer() const;
    // Enabled and on an active object that is not being destroyed (kept from the enable and
    // disable notices, so the physics step reads one flag).
    bool participates() const { return live_ && !isDestroyPending(); }
    // The world-aligned box around the shape, as the object stands now.
    Bounds bounds() const;
    // The point where the ray enters the shape within maxDistance. A ray that starts inside
    // the shape does not hit it, as on the platform. Ignores enabled, active and layer.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // The shape in world space, as its transform and its own values stand now.
    const detail::WorldShape& worldShape() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

protected:
    explicit Collider(Shape shape);
    // Box edges, or the sphere's radius in x (in the values' row).
    Vector3& dims_;

private:
    friend struct detail::PhysicsWorld;
    Shape shape_;
    bool registered_ = false;
    bool live_ = false;
    uint32_t slot_ = detail::kNoSlot; // its transform's slot in the transform store, from Awake on
    mutable detail::CheckedShape posed_;
};

// Template type "BoxCollider": the common properties and
//   size [x, y, z]  edge lengths in local units (default [1,1,1]), scaled by the object's scale
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box), size(dims_) { dims_ = Vector3::one(); }
    ~BoxCollider() override;
    Vector3& size;
};

// Template type "SphereCollider": the common properties and
//   radius  local units (default 0.5), scaled by the largest of the object's scale factors
class SphereCollider final : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere), radius(dims_.x) { dims_.x = 0.5f; }
    ~SphereCollider() override;
    float& radius;
};

} // namespace engine
