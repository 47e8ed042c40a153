// A three-double vector that save records can hold in place of the engine's float vector.
#pragma once

#include <string>

#include "engine/Math.h"
#include "framework/storage/JsonRecord.h"

namespace prison {

struct SerializableVector3 {
    double x = 0, y = 0, z = 0;

    SerializableVector3() = default;
    SerializableVector3(float rX, float rY, float rZ) : x(rX), y(rY), z(rZ) {}
    SerializableVector3(const engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}

    // "[x, y, z]", each number in its shortest form that reads back to the same double.
    std::string ToString() const;
    // Narrows each component to float.
    operator engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}; }

    PRISON_JSON_FIELDS(x, y, z)
};

} // namespace prison
