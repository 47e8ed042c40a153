// The moving colliders' grid: cell size from the boxes' own sizes, cells hashed into chained buckets.
#include "engine/physics/PairGrid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::detail {

namespace {
// A box reaching further than this many times the last layout's mean size on X or Z goes on its own
// instead of making every cell large.
constexpr float kBigOverMean = 4.0f;
// Cells this much larger than the largest of the other boxes: two overlapping boxes' corners are
// then at most one cell apart, with room for the rounding of the cell coordinates.
constexpr float kCellOverLargest = 1.25f;
// Corners further out than this many cells from the origin go on their own (the rounding of a cell
// coordinate there could reach a quarter cell).
constexpr float kFarthestCell = 1 << 18;
// A large box looks at the cells its range reaches unless they are more than this many times the
// boxes.
constexpr size_t kSpanOverBoxes = 4;
} // namespace

void PairGrid::build(const Bounds* boxes, uint32_t n) {
    boxes_ = boxes;
    count_ = n;
    if (n <= kFewBoxes) {
        sortForSweep();
        return;
    }
    cells_.resize(n);
    big_.clear();
    spans_.clear();
    const float bigExtent = mean_ > 0 ? mean_ * kBigOverMean : std::numeric_limits<float>::infinity();
    float sum = 0, largest = 0;
    uint32_t finiteBoxes = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const Bounds& b = boxes[i];
        const float ex = b.max.x - b.min.x, ez = b.max.z - b.min.z, both = ex + ez;
        const bool finite = both - both == 0.0f; // false for an infinite or NaN coordinate on X or Z
        const float extent = ex > ez ? ex : ez;
        sum += finite ? extent : 0.0f;
        finiteBoxes += finite ? 1 : 0;
        // A NaN box meets nothing: one test against each box is enough.
        const bool big = !finite || extent > bigExtent;
        cells_[i].big = big;
        if (big)
            big_.push_back(i);
        else
            largest = std::max(largest, extent);
    }
    mean_ = finiteBoxes ? sum / static_cast<float>(finiteBoxes) : 0.0f;
    if (!std::isfinite(mean_)) mean_ = 0;
    const float cell = std::max(largest * kCellOverLargest, 1e-3f);
    const float inverse = 1.0f / cell;
    uint32_t bits = 1;
    while ((1u << bits) < 2 * n) ++bits;
    // Only the buckets the last layout filled are emptied (the table keeps its length while the count of
    // boxes stays about the same).
    if (heads_.size() != size_t{1} << bits) {
        heads_.assign(size_t{1} << bits, kEnd);
    } else {
        for (uint32_t k = 0; k < itemCount_; ++k) heads_[hash(items_[k].x, items_[k].z)] = kEnd;
    }
    if (items_.size() < n) items_.resize(n);
    uint32_t items = 0;
    Item* const item = items_.data();
    uint32_t* const heads = heads_.data();
    shift_ = 32 - bits;
    // The cell of a coordinate: monotonic in it (a cast rounds towards zero, so cell 0 is twice as
    // wide), so the corners of two boxes that overlap are at most one cell apart.
    auto at = [inverse](float v) { return static_cast<int32_t>(v * inverse); };
    auto near = [inverse](float v) { return std::abs(v * inverse) <= kFarthestCell; };
#if defined(__SSE2__)
    const __m128 inverse4 = _mm_set1_ps(inverse), farthest4 = _mm_set1_ps(kFarthestCell);
    const __m128 magnitude = _mm_castsi128_ps(_mm_set1_epi32(0x7fffffff));
#endif
    for (uint32_t i = 0; i < n; ++i) {
        Cell& c = cells_[i];
        if (c.big) continue;
        const Bounds& b = boxes[i];
#if defined(__SSE2__)
        // The four coordinates side by side (min x, min z, max x, max z; both loads stay within the box),
        // in cells: each lane is near and at of its coordinate.
        static_assert(sizeof(Bounds) == 24 && offsetof(Bounds, max) == 12);
        const __m128 lower = _mm_loadu_ps(&b.min.x), upper = _mm_loadu_ps(&b.min.z);
        const __m128 v = _mm_mul_ps(_mm_shuffle_ps(lower, upper, _MM_SHUFFLE(3, 1, 2, 0)), inverse4);
        if (_mm_movemask_ps(_mm_cmple_ps(_mm_and_ps(v, magnitude), farthest4)) != 0xF) {
            c.big = true;
            big_.push_back(i);
            continue;
        }
        alignas(16) int32_t q[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(q), _mm_cvttps_epi32(v));
        c.x = q[0];
        c.z = q[1];
        c.right = q[2] > c.x;
        c.up = q[3] > c.z;
#else
        if (!near(b.min.x) || !near(b.min.z) || !near(b.max.x) || !near(b.max.z)) {
            c.big = true;
            big_.push_back(i);
            continue;
        }
        c.x = at(b.min.x);
        c.z = at(b.min.z);
        c.right = at(b.max.x) > c.x;
        c.up = at(b.max.z) > c.z;
#endif
        uint32_t& head = heads[hash(c.x, c.z)];
        item[items] = {c.x, c.z, i, head};
        head = items++;
    }
    itemCount_ = items;
    // A large box reaches the boxes whose corners lie from one cell before its own lower corner up to
    // its upper corner.
    for (uint32_t b : big_) {
        const Bounds& box = boxes[b];
        Span s{};
        const float x0 = box.min.x - cell, z0 = box.min.z - cell;
        if (near(x0) && near(z0) && near(box.max.x) && near(box.max.z)) {
            s = {at(x0), at(box.max.x), at(z0), at(box.max.z), true};
            const auto cells = static_cast<size_t>(s.x1 - s.x0 + 1) * static_cast<size_t>(s.z1 - s.z0 + 1);
            s.cells = cells <= kSpanOverBoxes * (n + 1);
        }
        spans_.push_back(s);
    }
}

void PairGrid::chooseAxis() {
    constexpr float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, x1 = -inf, z0 = inf, z1 = -inf;
    for (uint32_t i = 0; i < count_; ++i) { // NaN coordinates take no part
        const Vector3& m = boxes_[i].min;
        x0 = m.x < x0 ? m.x : x0, x1 = m.x > x1 ? m.x : x1;
        z0 = m.z < z0 ? m.z : z0, z1 = m.z > z1 ? m.z : z1;
    }
    const float x = x1 - x0, z = z1 - z0;
    if (z > x) axis_ = offsetof(Vector3, z);
    if (x > z) axis_ = offsetof(Vector3, x);
}

void PairGrid::sortForSweep() {
    if (sorted_.size() != count_) {
        sorted_.resize(count_);
        for (uint32_t i = 0; i < count_; ++i) sorted_[i].box = i;
        sweeps_ = 0;
    }
    if (sweeps_++ % kAxisLayouts == 0) chooseAxis();
    // Insertion sort on the last order: boxes that moved a little are nearly in order already (a new
    // axis costs one longer pass).
    Sorted* const s = sorted_.data();
    for (uint32_t k = 0; k < count_; ++k) {
        const Bounds& b = boxes_[s[k].box];
        const float lower = onAxis(b.min), upper = onAxis(b.max);
        const bool nan = std::isnan(lower) || std::isnan(upper);
        const Sorted at{nan ? std::numeric_limits<float>::infinity() : lower, s[k].box};
        uint32_t j = k;
        for (; j > 0 && at.x < s[j - 1].x; --j) s[j] = s[j - 1];
        s[j] = at;
    }
}

} // namespace engine::detail
