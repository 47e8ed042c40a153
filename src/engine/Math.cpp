// Rotation helpers.
#include "engine/Math.h"

#include <algorithm>

namespace engine {
namespace {

// AngleAxis about the unit axis (ax, ay, az), one of X, Y and Z: its length is exactly 1, so
// normalizing it would leave every bit as it is.
Quaternion turnAbout(float degrees, float ax, float ay, float az) {
    const float h = Deg2Rad(degrees) * 0.5f;
    const float s = std::sin(h);
    return {ax * s, ay * s, az * s, std::cos(h)};
}

// turnAbout(0, Z): the sine of +0 is +0 and its cosine 1.
constexpr Quaternion kNoRoll{0.0f, 0.0f, 0.0f, 1.0f};

} // namespace

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float h = Deg2Rad(degrees) * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // Applied Z first, then X, then Y: q = qy * qx * qz.
    return turnAbout(yDeg, 0, 1, 0) * turnAbout(xDeg, 1, 0, 0) * turnAbout(zDeg, 0, 0, 1);
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    // Yaw about Y, then pitch about X; roll stays 0 (the up hint only resolves straight up/down).
    const float yaw = Rad2Deg(std::atan2(f.x, f.z));
    (void)up;
    // Euler(pitch, yaw, 0), its roll worked out already.
    if (f.y == 0.0f) {
        // Level (the common case): the arcsine, the sine and the cosine of a zero are that zero, the zero
        // and 1, so the pitch's turn is the zero of the other sign in every part but w.
        const float z = -f.y;
        return turnAbout(yaw, 0, 1, 0) * Quaternion{z, z, z, 1.0f} * kNoRoll;
    }
    const float pitch = Rad2Deg(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    return turnAbout(yaw, 0, 1, 0) * turnAbout(pitch, 1, 0, 0) * kNoRoll;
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
