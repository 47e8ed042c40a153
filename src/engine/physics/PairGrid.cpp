// The moving colliders' grid: cell size from the boxes' own sizes, cells hashed into chained buckets.
#include "engine/physics/PairGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr float kMaxCellsPerAxis = 4096;
// A box reaching further than this many cells on X or Z is tested against every other box.
constexpr float kBigInCells = 16;

bool finite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.max.x) && std::isfinite(b.min.z) && std::isfinite(b.max.z);
}
} // namespace

void PairGrid::build(const Bounds* boxes, uint32_t n) {
    boxes_ = boxes;
    count_ = n;
    ranges_.resize(n);
    big_.clear();
    items_.clear();
    float sizes = 0;
    uint32_t finiteBoxes = 0;
    for (uint32_t i = 0; i < n; ++i)
        if (finite(boxes[i])) {
            sizes += std::max(boxes[i].max.x - boxes[i].min.x, boxes[i].max.z - boxes[i].min.z);
            ++finiteBoxes;
        }
    float cell = finiteBoxes ? std::max(sizes / static_cast<float>(finiteBoxes), 0.25f) : 1.0f;
    if (!std::isfinite(cell)) cell = 1.0f;
    const float bigSize = cell * kBigInCells;
    float minX = std::numeric_limits<float>::max(), minZ = minX, maxX = -minX, maxZ = -minX;
    for (uint32_t i = 0; i < n; ++i) {
        const Bounds& b = boxes[i];
        // Not finite or far larger than the rest (a NaN box meets nothing; one test each is enough).
        const bool big = !finite(b) || !(b.max.x - b.min.x <= bigSize) || !(b.max.z - b.min.z <= bigSize);
        ranges_[i].big = big;
        if (big) {
            big_.push_back(i);
            continue;
        }
        minX = std::min(minX, b.min.x), maxX = std::max(maxX, b.max.x);
        minZ = std::min(minZ, b.min.z), maxZ = std::max(maxZ, b.max.z);
    }
    if (big_.size() == n) return;
    cell = std::max({cell, (maxX - minX) / kMaxCellsPerAxis, (maxZ - minZ) / kMaxCellsPerAxis});
    const float inverse = 1.0f / cell;
    // The cell of a coordinate: monotonic in it, so boxes whose ranges meet share a cell.
    const auto width = static_cast<uint32_t>((maxX - minX) * inverse) + 1;
    const auto depth = static_cast<uint32_t>((maxZ - minZ) * inverse) + 1;
    auto at = [inverse](float v, float origin, uint32_t cells) {
        return std::min(static_cast<uint32_t>((v - origin) * inverse), cells - 1);
    };
    width_ = width;
    size_t total = 0;
    for (uint32_t i = 0; i < n; ++i) {
        Range& r = ranges_[i];
        if (r.big) continue;
        const Bounds& b = boxes[i];
        r.x0 = at(b.min.x, minX, width), r.x1 = at(b.max.x, minX, width);
        r.z0 = at(b.min.z, minZ, depth), r.z1 = at(b.max.z, minZ, depth);
        total += static_cast<size_t>(r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1);
    }
    uint32_t bits = 1;
    while ((size_t{1} << bits) < total) ++bits;
    shift_ = 32 - bits;
    heads_.assign(size_t{1} << bits, kEnd);
    items_.reserve(total);
    for (uint32_t i = 0; i < n; ++i) {
        const Range& r = ranges_[i];
        if (r.big) continue;
        for (uint32_t z = r.z0; z <= r.z1; ++z)
            for (uint32_t x = r.x0; x <= r.x1; ++x) {
                const uint32_t c = z * width_ + x;
                uint32_t& head = heads_[hash(c)];
                items_.push_back({c, i, head});
                head = static_cast<uint32_t>(items_.size() - 1);
            }
    }
}

} // namespace engine::detail
