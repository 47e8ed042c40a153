// A wander rectangle on the floor plane: x in [x1, x2], z in [z1, z2].
#pragma once

namespace prison {

struct SqRandomPos {
    SqRandomPos() = default;
    SqRandomPos(float x1_, float x2_, float z1_, float z2_) : x1(x1_), x2(x2_), z1(z1_), z2(z2_) {}
    float x1 = 0, x2 = 0, z1 = 0, z2 = 0;
};

} // namespace prison
