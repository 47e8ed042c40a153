// Rotations built from angles: bit for bit the composition of turns about the three axes, whatever shortcut the
// helpers take (saved poses and world traces depend on every bit).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Math.h"

using namespace engine;

namespace {

bool sameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

Quaternion composedEuler(float x, float y, float z) {
    return Quaternion::AngleAxis(y, Vector3::up()) * Quaternion::AngleAxis(x, Vector3::right()) *
           Quaternion::AngleAxis(z, Vector3::forward());
}

// A look rotation as yaw about Y and pitch about X of the normalized direction.
Quaternion composedLook(Vector3 d) {
    const Vector3 f = d.normalized();
    if (f.sqrMagnitude() == 0.0f) return {};
    const float yaw = Rad2Deg(std::atan2(f.x, f.z));
    const float pitch = Rad2Deg(-std::asin(std::clamp(f.y, -1.0f, 1.0f)));
    return composedEuler(pitch, yaw, 0.0f);
}

std::vector<float> samples() {
    std::vector<float> v = {0.0f, -0.0f, 1.0f, -1.0f, 90.0f, -90.0f, 180.0f, -180.0f, 270.0f, 360.0f, 1e-7f, -1e-30f};
    for (int i = 0; i < 40; ++i) v.push_back(-400.0f + 20.3f * static_cast<float>(i));
    return v;
}

TEST(MathTest, EulerIsTheCompositionOfItsThreeTurnsBitForBit) {
    const std::vector<float> v = samples();
    for (float x : v)
        for (float y : v)
            for (float z : {0.0f, -0.0f, 33.0f, -125.5f, 180.0f})
                ASSERT_TRUE(sameBits(Quaternion::Euler(x, y, z), composedEuler(x, y, z))) << x << " " << y << " " << z;
}

TEST(MathTest, LookRotationIsYawThenPitchBitForBit) {
    const std::vector<float> c = {0.0f, -0.0f, 1.0f, -1.0f, 0.25f, -3.5f, 17.0f, 1e-6f, -2e-4f};
    for (float x : c)
        for (float y : c)
            for (float z : c) {
                const Vector3 d{x, y, z};
                ASSERT_TRUE(sameBits(Quaternion::LookRotation(d), composedLook(d))) << x << " " << y << " " << z;
            }
    // Flat walks in every heading, as walkers face.
    for (int i = 0; i < 3600; ++i) {
        const float a = Deg2Rad(0.1f * static_cast<float>(i));
        const Vector3 d{std::sin(a) * 7.0f, 0.0f, std::cos(a) * 7.0f};
        ASSERT_TRUE(sameBits(Quaternion::LookRotation(d), composedLook(d))) << i;
    }
}

} // namespace
