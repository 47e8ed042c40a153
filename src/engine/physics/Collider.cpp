// Collider shapes in world space: bounds, exact ray tests, overlap tests.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/presentation/RowPool.h"

namespace engine {

using detail::WorldShape;

namespace {
// Turns a collider's local values and its transform's pose into a world shape, and answers ray and
// overlap tests on it. Collider::worldShape() hands the pose slot, center and size to posed_, and
// bounds() and Raycast() read the shape it returns. PosedShape::frame() works out the parts that
// depend on rotation and scale, and WorldShape holds the geometric tests. The enable, disable,
// awake and destroy notices keep PhysicsWorld informed of which colliders exist and are live.
Vector3 absV(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }
} // namespace

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }

int Collider::layer() const {
    if (layerOverride >= 0) return layerOverride;
    return gameObject() ? gameObject()->layer : 0;
}

Bounds Collider::bounds() const { return worldShape().aabb; }

bool Collider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    if (!gameObject()) return false;
    const WorldShape& s = worldShape();
    Vector3 normal;
    const float d = s.Raycast(ray, maxDistance, normal);
    // A negative distance means a miss, and then the caller's hit is left as it was.
    if (d < 0.0f) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = d;
    hit.point = ray.GetPoint(d);
    hit.normal = normal;
    return true;
}

const WorldShape& Collider::worldShape() const {
    // A sphere uses only the x entry, its radius, so the other two are passed as zero.
    const Vector3 size = shape_ == Shape::Box ? dims_ : Vector3{dims_.x, 0, 0};
    // Until Awake has stored the slot, it is looked up through the transform.
    return posed_.Update(slot_ != detail::kNoSlot ? slot_ : transform()->slot(), center, size, shape_);
}

// The row taken here is held until the destructor releases it; the derived constructors write
// their default size into it through dims_.
Collider::Collider(Shape shape)
    : values_(*detail::RowPool<detail::ColliderValues>::Get().Acquire()), isTrigger(values_.isTrigger),
      center(values_.center), dims_(values_.dims), shape_(shape) {}

void Collider::Awake() {
    slot_ = transform()->slot();
    detail::PhysicsWorld::Get().add(this);
}
void Collider::OnEnable() {
    // Set before the notice, so that PhysicsWorld finds the new state if it reads participates()
    // during the call.
    live_ = true;
    detail::PhysicsWorld::Get().liveChanged(this);
}
void Collider::OnDisable() {
    live_ = false;
    detail::PhysicsWorld::Get().liveChanged(this);
}
void Collider::OnDestroy() { detail::PhysicsWorld::Get().remove(this); }
Collider::~Collider() { detail::RowPool<detail::ColliderValues>::Get().Release(&values_); }
BoxCollider::~BoxCollider() = default;
SphereCollider::~SphereCollider() = default;

namespace detail {

// The world position takes no part here: offset_ and extent_ are relative to it, so they hold for
// as long as rotation, scale and the collider's own values stay the same.
void PosedShape::frame(const TransformPose& world, bool root, Vector3 center, Vector3 size, ShapeKind kind) {
    framed_ = true;
    root_ = root;
    rotation_ = world.rotation;
    scale_ = world.scale;
    // A root's shape composes its values with the world origin's pose.
    const Quaternion q = root ? Quaternion::identity() * world.rotation : world.rotation;
    const Vector3 scale = root ? Vector3::Scale(Vector3::one(), world.scale) : world.scale;
    WorldShape& s = shape_;
    s.shape = kind;
    s.rotation = q;
    // The rotation as a matrix, once: the center and the world-aligned box both use it.
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z, wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    const float m[3][3] = {{1 - 2 * (yy + zz), 2 * (xy - wz), 2 * (xz + wy)},
                           {2 * (xy + wz), 1 - 2 * (xx + zz), 2 * (yz - wx)},
                           {2 * (xz - wy), 2 * (yz + wx), 1 - 2 * (xx + yy)}};
    // Scaled first, then rotated: center (1, 0, 0) with scale 2 and a turn of 90 degrees about Y
    // gives the offset (0, 0, -2).
    const Vector3 c = Vector3::Scale(scale, center);
    offset_ = {m[0][0] * c.x + m[0][1] * c.y + m[0][2] * c.z, m[1][0] * c.x + m[1][1] * c.y + m[1][2] * c.z,
               m[2][0] * c.x + m[2][1] * c.y + m[2][2] * c.z};
    if (kind == ShapeKind::Box) {
        // Half sizes stay positive under a mirroring scale, as the slab and clamp tests need.
        const Vector3 h = absV(Vector3::Scale(scale, size * 0.5f));
        s.half = h;
        // Absolute matrix entries give the furthest reach of the corners on each world axis. Half
        // sizes (2, 1, 1) turned 45 degrees about Y reach about 2.12 on X and Z, and 1 on Y.
        extent_ = {std::abs(m[0][0]) * h.x + std::abs(m[0][1]) * h.y + std::abs(m[0][2]) * h.z,
                   std::abs(m[1][0]) * h.x + std::abs(m[1][1]) * h.y + std::abs(m[1][2]) * h.z,
                   std::abs(m[2][0]) * h.x + std::abs(m[2][1]) * h.y + std::abs(m[2][2]) * h.z};
    } else {
        const Vector3 sc = absV(scale);
        // The shape stays a sphere under uneven scale: radius 0.5 with scale (1, 3, 2) becomes
        // 1.5.
        const float r = std::abs(size.x) * std::max({sc.x, sc.y, sc.z});
        s.half = {r, r, r};
        extent_ = s.half;
    }
}

float WorldShape::Raycast(const Ray& ray, float maxDistance, Vector3& normal) const {
    if (ray.direction.sqrMagnitude() == 0.0f) return -1.0f;
    if (shape == ShapeKind::Sphere) {
        const float r = half.x;
        const Vector3 m = ray.origin - center;
        const float c = Vector3::Dot(m, m) - r * r;
        if (c <= 0.0f) return -1.0f; // starts inside
        // The quadratic below has no leading factor, so it counts on a direction of unit length.
        // From (0, 0, -5) along +Z at a unit sphere in the origin, b is -5, c is 24, disc is 1 and
        // t is 4.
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
    // A rotation keeps lengths, so distances found in the box's axes are valid along the world ray
    // too.
    const Vector3 o = inv * (ray.origin - center);
    const Vector3 d = inv * ray.direction;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z}, ha[3] = {half.x, half.y, half.z};
    float tEnter = -std::numeric_limits<float>::infinity(), tExit = std::numeric_limits<float>::infinity();
    int axis = -1;
    float sign = 1.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(oa[i]) > ha[i]) inside = false;
        // A ray parallel to this pair of faces either misses or is not limited by them; skipping
        // it also avoids dividing by zero.
        if (da[i] == 0.0f) {
            if (std::abs(oa[i]) > ha[i]) return -1.0f;
            continue;
        }
        // With half size 1, a ray from -3 going up enters at 2 and leaves at 4 through a -1
        // normal. From 3 going down the two come out as 4 and 2, so they are swapped and the sign
        // turns.
        float t1 = (-ha[i] - oa[i]) / da[i], t2 = (ha[i] - oa[i]) / da[i];
        float s = -1.0f; // entering through the -half face when t1 < t2
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1.0f;
        }
        // The ray is in the box only once it has entered all slabs, so the latest entry gives the
        // distance and the face. On a tie the earlier axis is kept.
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
    // In the box's axes, clamping the sphere's center gives the nearest point of the box. Center
    // (3, 0, 0) against half size 1 gives (1, 0, 0), so a radius of 2 just touches and counts.
    const Vector3 p = box.rotation.inverse() * (sphere.center - box.center);
    const Vector3 q{std::clamp(p.x, -box.half.x, box.half.x), std::clamp(p.y, -box.half.y, box.half.y),
                    std::clamp(p.z, -box.half.z, box.half.z)};
    return (p - q).sqrMagnitude() <= sphere.half.x * sphere.half.x;
}
} // namespace

bool WorldShape::Overlaps(const WorldShape& o) const {
    if (!aabb.Intersects(o.aabb)) return false;
    const bool sa = shape == ShapeKind::Sphere, sb = o.shape == ShapeKind::Sphere;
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
