// The main camera and the projection between screen pixels and world points.
#include "engine/presentation/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/Application.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/detail/CreationOrderList.h"

namespace engine {

namespace {
detail::CreationOrderList<Camera>& cameras() {
    static WorldLocal<detail::CreationOrderList<Camera>> list;
    return list.get();
}
} // namespace

void Camera::Awake() { cameras().Add(this); }
void Camera::OnDestroy() { cameras().Remove(this); }

// The list is scanned on every call and nothing is cached, so a change of tag or enabled state
// shows in the next call. With several matches the first in list order wins.
Camera* Camera::main() {
    for (Camera* c : cameras().items()) {
        const GameObject* g = c->gameObject();
        if (g && g->tag() == "MainCamera" && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

float Camera::aspect() const {
    const int h = Screen::height();
    // A zero height gives 1 instead of a division by zero.
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

namespace {

// Screen pixels to -1..1 across the view.
Vector2 viewportOf(Vector2 screen) {
    // At least 1, so the divisions below never meet a zero size. On an 800 pixel wide screen x =
    // 600 gives 600 / 800 * 2 - 1 = 0.5; points off the screen are not clamped and fall outside
    // -1..1.
    const float w = static_cast<float>(std::max(1, Screen::width()));
    const float h = static_cast<float>(std::max(1, Screen::height()));
    return {screen.x / w * 2.0f - 1.0f, screen.y / h * 2.0f - 1.0f};
}

// A point in the camera's own axes at depth z in front of it.
Vector3 cameraSpace(const Camera& cam, Vector2 ndc, float z) {
    if (cam.orthographic) return {ndc.x * cam.orthographicSize * cam.aspect(), ndc.y * cam.orthographicSize, z};
    // Half the view's height at depth 1, hence the factor z below: 60 degrees gives tan 30 =
    // 0.577, so the top edge at z = 10 is 5.77 up.
    const float halfHeight = std::tan(Deg2Rad(cam.fieldOfView) * 0.5f);
    return {ndc.x * halfHeight * cam.aspect() * z, ndc.y * halfHeight * z, z};
}

} // namespace

Ray Camera::ScreenPointToRay(Vector2 screenPoint) const {
    const Transform* t = transform();
    const Quaternion r = t->rotation();
    const Vector2 ndc = viewportOf(screenPoint);
    const Vector3 nearPoint = t->position() + r * cameraSpace(*this, ndc, nearClipPlane);
    // Perspective rays fan out from the camera's position, so nearClipPlane must not be 0 there,
    // or the difference has no direction. Orthographic rays all run parallel to the forward axis.
    const Vector3 direction = orthographic ? r * Vector3::forward() : nearPoint - t->position();
    return Ray(nearPoint, direction);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screenPoint) const {
    const Transform* t = transform();
    return t->position() +
           t->rotation() * cameraSpace(*this, viewportOf({screenPoint.x, screenPoint.y}), screenPoint.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 worldPoint) const {
    const Transform* t = transform();
    // Undoes ScreenToWorldPoint in reverse order: the position comes off first, then the rotation.
    const Vector3 local = t->rotation().inverse() * (worldPoint - t->position());
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // These stay 0 for a perspective point at depth 0, which has no projection; it reports the
    // screen's centre with z = 0.
    float nx = 0.0f, ny = 0.0f;
    if (orthographic) {
        nx = local.x / (orthographicSize * aspect());
        ny = local.y / orthographicSize;
    } else if (local.z != 0.0f) {
        const float halfHeight = std::tan(Deg2Rad(fieldOfView) * 0.5f);
        // A negative depth mirrors both coordinates, so a point behind the camera can still land
        // inside the screen; callers tell by the sign of z.
        nx = local.x / (halfHeight * aspect() * local.z);
        ny = local.y / (halfHeight * local.z);
    }
    return {(nx + 1.0f) * 0.5f * w, (ny + 1.0f) * 0.5f * h, local.z};
}

Camera::~Camera() = default;

} // namespace engine
