// The one seedable random source of the process.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(uint32_t seed);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [min, max - 1]; returns min when max <= min.
    static int Range(int min, int max);
    // Uniform in [0, 1].
    static float value();
};

} // namespace engine
