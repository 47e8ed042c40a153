// Rotation helpers.
#include "engine/Math.h"

#include <algorithm>

namespace engine {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float h = Deg2Rad(degrees) * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(yDeg, Vector3::up()) * AngleAxis(xDeg, Vector3::right()) * AngleAxis(zDeg, Vector3::forward());
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // Yaw about Y, then pitch about X; roll stays 0 (the up hint only resolves straight up/down).
    const float yaw = Rad2Deg(std::atan2(f.x, f.z));
    const float pitch = Rad2Deg(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    (void)up;
    return Euler(pitch, yaw, 0.0f);
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): q = qy * qx * qz.
    const float sinX = 2.0f * (w * x - y * z);
    float ex, ey, ez;
    if (std::abs(sinX) >= 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = Rad2Deg(std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)));
        ez = 0.0f;
    } else {
        ex = Rad2Deg(std::asin(sinX));
        ey = Rad2Deg(std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)));
        ez = Rad2Deg(std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)));
    }
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 359.9995f) a = 0.0f;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

} // namespace engine
