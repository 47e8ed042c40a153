// Camera stand-in: projection settings, the main camera, and conversions between screen and world points.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/physics/Ray.h"

namespace engine {

// Template type "Camera":
//   fieldOfView      vertical, degrees (default 60)
//   orthographic     bool (default false)
//   orthographicSize half the view's height in world units (default 5)
//   nearClipPlane, farClipPlane  world units (defaults 0.3, 1000)
//
// Screen points are pixels of the whole screen (Screen::width x Screen::height), origin at the
// bottom-left; their z is a distance in world units along the camera's forward axis. The
// camera looks along its object's +Z, with +Y up.
class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    // The first-created enabled camera on an active object tagged "MainCamera"; nullptr when
    // there is none.
    static Camera* main();

    float aspect() const; // screen width / height
    // The ray from the near plane through the screen point.
    Ray ScreenPointToRay(Vector2 screenPoint) const;
    Vector3 ScreenToWorldPoint(Vector3 screenPoint) const;
    // z is the depth in front of the camera (negative behind it).
    Vector3 WorldToScreenPoint(Vector3 worldPoint) const;

    void Awake() override;
    void OnDestroy() override;
    ~Camera() override;
};

} // namespace engine
