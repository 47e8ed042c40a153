// Deterministic random draws over one Mersenne Twister.
#include "engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937& generator() {
    static std::mt19937 g(1);
    return g;
}
} // namespace

void Random::InitState(uint32_t seed) { generator().seed(seed); }

float Random::value() { return static_cast<float>(generator()() / 4294967295.0); }

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Multiply-shift keeps the draw identical across standard libraries.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    const uint64_t r = (static_cast<uint64_t>(generator()()) * span) >> 32;
    return static_cast<int>(min + static_cast<int64_t>(r));
}

} // namespace engine
