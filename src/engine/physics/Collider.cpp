// Collider shapes in world space: bounds, exact ray tests, overlap tests.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldPose.h"

namespace engine {

using detail::WorldShape;

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

int Collider::layer() const {
    if (layerOverride >= 0) return layerOverride;
    return gameObject() ? gameObject()->layer : 0;
}

Bounds Collider::bounds() const { return WorldShape::Of(*this).aabb; }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!gameObject()) return false;
    const WorldShape s = WorldShape::Of(*this);
    Vector3 normal;
    const float d = s.Raycast(ray, maxDistance, normal);
    if (d < 0.0f) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = d;
    hit.point = ray.GetPoint(d);
    hit.normal = normal;
    return true;
}

void Collider::Awake() { detail::PhysicsWorld::Get().add(this); }
void Collider::OnDestroy() { detail::PhysicsWorld::Get().remove(this); }
Collider::~Collider() = default;
BoxCollider::~BoxCollider() = default;
SphereCollider::~SphereCollider() = default;

namespace detail {

namespace {
Vector3 absV(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
} // namespace

WorldShape WorldShape::Of(const Collider& c) {
    const WorldPose pose = WorldPose::Of(c.transform());
    WorldShape s;
    s.shape = c.shape();
    s.center = pose.TransformPoint(c.center);
    s.rotation = pose.rotation;
    if (s.shape == Collider::Shape::Box) {
        s.half = absV(Vector3::Scale(pose.scale, static_cast<const BoxCollider&>(c).size * 0.5f));
        // The world-aligned box around a rotated one: each world axis gathers |R| times the half edges.
        const Quaternion& q = s.rotation;
        const Vector3 ax = absV(q * Vector3{s.half.x, 0, 0});
        const Vector3 ay = absV(q * Vector3{0, s.half.y, 0});
        const Vector3 az = absV(q * Vector3{0, 0, s.half.z});
        const Vector3 e = ax + ay + az;
        s.aabb = {s.center - e, s.center + e};
    } else {
        const Vector3 sc = absV(pose.scale);
        const float r = std::abs(static_cast<const SphereCollider&>(c).radius) * std::max({sc.x, sc.y, sc.z});
        s.half = {r, r, r};
        s.aabb = {s.center - s.half, s.center + s.half};
    }
    return s;
}

float WorldShape::Raycast(const Ray& ray, float maxDistance, Vector3& normal) const {
    if (ray.direction.sqrMagnitude() == 0.0f) return -1.0f;
    if (shape == Collider::Shape::Sphere) {
        const float r = half.x;
        const Vector3 m = ray.origin - center;
        const float c = Vector3::Dot(m, m) - r * r;
        if (c <= 0.0f) return -1.0f; // starts inside
        const float b = Vector3::Dot(m, ray.direction);
        if (b > 0.0f) return -1.0f; // points away
        const float disc = b * b - c;
        if (disc < 0.0f) return -1.0f;
        const float t = -b - std::sqrt(disc);
        if (t > maxDistance) return -1.0f;
        normal = (ray.GetPoint(t) - center).normalized();
        return t;
    }
    // Slabs in the box's own axes.
    const Quaternion inv = rotation.inverse();
    const Vector3 o = inv * (ray.origin - center);
    const Vector3 d = inv * ray.direction;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {half.x, half.y, half.z};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(oa[i]) > ha[i]) inside = false;
        if (da[i] == 0.0f) {
            if (std::abs(oa[i]) > ha[i]) return -1.0f;
            continue;
        }
        float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
        float s = -1.0f; // entering through the -half face when t1 < t2
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        if (t1 > tEnter) {
            tEnter = t1;
            axis = i;
            sign = s;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return -1.0f;
    }
    if (inside || axis < 0 || tEnter < 0.0f || tEnter > maxDistance) return -1.0f;
    Vector3 n;
    (axis == 0 ? n.x : axis == 1 ? n.y : n.z) = sign;
    normal = rotation * n;
    return tEnter;
}

namespace {
bool sphereBox(const WorldShape& sphere, const WorldShape& box) {
    const Vector3 p = box.rotation.inverse() * (sphere.center - box.center);
    const Vector3 q{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y),
                    std::clamp(p.z, -box.half.z, box.half.z)};
    return (p - q).sqrMagnitude() <= sphere.half.x * sphere.half.x;
}
} // namespace

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (!aabb.Intersects(o.aabb)) return false;
    const bool sa = shape == Collider::Shape::Sphere, sb = o.shape == Collider::Shape::Sphere;
    if (sa && sb) {
        const float r = half.x + o.half.x;
        return (center - o.center).sqrMagnitude() <= r * r;
    }
    if (sa) return sphereBox(*this, o);
    if (sb) return sphereBox(o, *this);
    return true;
}

} // namespace detail
} // namespace engine
