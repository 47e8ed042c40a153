// The still colliders' grid: cell size from the members' own sizes, cells as offsets into one array.
#include "engine/physics/StillGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

namespace {
constexpr int kMaxCellsPerAxis = 256;
} // namespace

void StillGrid::build(const std::vector<Bounds>& boxes) {
    ++layout_;
    count_ = static_cast<uint32_t>(boxes.size());
    items_.clear();
    boxes_ = boxes;
    seen_.assign(count_, 0);
    visit_ = 0;
    width_ = depth_ = 0;
    if (!count_) return;
    // A cell about the members' mean size: most lie in one to four cells.
    float minX = boxes[0].min.x, maxX = boxes[0].max.x, minZ = boxes[0].min.z, maxZ = boxes[0].max.z, sizes = 0;
    for (const Bounds& b : boxes) {
        minX = std::min(minX, b.min.x), maxX = std::max(maxX, b.max.x);
        minZ = std::min(minZ, b.min.z), maxZ = std::max(maxZ, b.max.z);
        sizes += std::max(b.max.x - b.min.x, b.max.z - b.min.z);
    }
    float cell = std::max(sizes / static_cast<float>(boxes.size()), 0.25f);
    cell = std::max({cell, (maxX - minX) / kMaxCellsPerAxis, (maxZ - minZ) / kMaxCellsPerAxis});
    if (!std::isfinite(cell)) cell = 1.0f;
    originX_ = minX, originZ_ = minZ, inverseCell_ = 1.0f / cell;
    width_ = std::clamp(static_cast<int>(std::floor((maxX - minX) * inverseCell_)) + 1, 1, kMaxCellsPerAxis + 1);
    depth_ = std::clamp(static_cast<int>(std::floor((maxZ - minZ) * inverseCell_)) + 1, 1, kMaxCellsPerAxis + 1);
    const size_t cells = static_cast<size_t>(width_) * static_cast<size_t>(depth_);
    cellStart_.assign(cells + 1, 0);
    auto eachCell = [&](uint32_t m, auto&& f) {
        int x0, x1, z0, z1;
        if (!cellRange(boxes[m], x0, x1, z0, z1)) return;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                f(static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x));
    };
    // Count per cell, then place cell by cell in member order.
    for (uint32_t m = 0; m < count_; ++m) eachCell(m, [&](size_t c) { ++cellStart_[c + 1]; });
    for (size_t c = 0; c < cells; ++c) cellStart_[c + 1] += cellStart_[c];
    items_.resize(cellStart_[cells]);
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (uint32_t m = 0; m < count_; ++m) eachCell(m, [&](size_t c) { items_[fill[c]++] = m; });
}

StillGrid::EmptyZone StillGrid::zoneOf(int x0, int x1, int z0, int z1) const {
    const float cell = 1.0f / inverseCell_, margin = cell * 1e-3f;
    auto edge = [cell](float origin, int at) { return origin + static_cast<float>(at) * cell; };
    const EmptyZone zone{edge(originX_, x0) + margin, edge(originX_, x1 + 1) - margin, edge(originZ_, z0) + margin,
                         edge(originZ_, z1 + 1) - margin, layout_};
    // Cell coordinates grow with world ones, so a box within the rectangle maps to cells within the
    // rectangle's own: the rectangle holds only when those are the cells it was made of.
    int a0, a1, b0, b1;
    const Bounds r{{zone.x0, 0, zone.z0}, {zone.x1, 0, zone.z1}};
    if (!(zone.x0 <= zone.x1 && zone.z0 <= zone.z1) || !cellRange(r, a0, a1, b0, b1) || a0 != x0 || a1 != x1 ||
        b0 != z0 || b1 != z1)
        return {};
    return zone;
}

StillGrid::EmptyZone StillGrid::clearOf(const Bounds& b, int x0, int x1, int z0, int z1) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    // The members first (a box overlapping one on X and Z, the common case, returns at once), then the cells.
    float left = -inf, right = inf, below = -inf, above = inf;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const Bounds& m = boxes_[items_[k]];
                // The gaps on each side (a difference of two floats is positive exactly when the first is
                // larger); the zone's edge goes to the float just past the member, so that a box within
                // lies apart from it, not touching.
                const float gapLeft = b.min.x - m.max.x, gapRight = m.min.x - b.max.x;
                const float gapBelow = b.min.z - m.max.z, gapAbove = m.min.z - b.max.z;
                const float widest = std::max(std::max(gapLeft, gapRight), std::max(gapBelow, gapAbove));
                if (!(widest > 0.0f)) return {};
                if (widest == gapLeft)
                    left = std::max(left, std::nextafter(m.max.x, inf));
                else if (widest == gapRight)
                    right = std::min(right, std::nextafter(m.min.x, -inf));
                else if (widest == gapBelow)
                    below = std::max(below, std::nextafter(m.max.z, inf));
                else
                    above = std::min(above, std::nextafter(m.min.z, -inf));
            }
        }
    EmptyZone zone = zoneOf(x0, x1, z0, z1);
    if (!zone.layout) return zone;
    zone.x0 = std::max(zone.x0, left), zone.x1 = std::min(zone.x1, right);
    zone.z0 = std::max(zone.z0, below), zone.z1 = std::min(zone.z1, above);
    return zone;
}

StillGrid::EmptyZone StillGrid::outside(const Bounds& b) const {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float cell = 1.0f / inverseCell_, margin = cell * 1e-3f;
    const auto w = static_cast<float>(width_), d = static_cast<float>(depth_);
    const float left = originX_ - margin, right = originX_ + w * cell + margin;
    const float below = originZ_ - margin, above = originZ_ + d * cell + margin;
    // The cell coordinate grows with the world one, so a box beyond the edge in world units maps beyond
    // it as cellRange works it out: the zone holds only when its own edge does.
    auto at = [this](float v, float origin) { return (v - origin) * inverseCell_; };
    if (b.max.x <= left && at(left, originX_) < 0.0f) return {-inf, left, -inf, inf, layout_};
    if (b.max.z <= below && at(below, originZ_) < 0.0f) return {-inf, inf, -inf, below, layout_};
    if (b.min.x >= right && at(right, originX_) >= w) return {right, inf, -inf, inf, layout_};
    if (b.min.z >= above && at(above, originZ_) >= d) return {-inf, inf, above, inf, layout_};
    return {};
}

} // namespace engine::detail
