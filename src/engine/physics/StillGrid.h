// Internal: the colliders that stand still, in a uniform grid on the ground plane, for the overlap pass.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine::detail {

// Members are the caller's world-aligned boxes, known by their places in the list given to build. A box
// is in every cell that its X and Z ranges reach (edges included), so two boxes that touch share a cell.
class StillGrid {
public:
    // A rectangle on X and Z within cells of one layout that no member's box reaches into: a box inside it
    // meets no member.
    struct EmptyZone {
        float x0 = 0, x1 = -1, z0 = 0, z1 = -1;
        uint32_t layout = 0;
        // The box lies within the zone, made for the given layout.
        bool holds(const Bounds& box, uint32_t ofLayout) const {
            return layout == ofLayout && box.min.x >= x0 && box.max.x <= x1 && box.min.z >= z0 && box.max.z <= z1;
        }
        // The same, all five tests at once without a branch between them (for a box just made: a walker's
        // box crosses its zone's edges at any step, and a wrong guess waits on the box's arithmetic).
        bool holdsAtOnce(const Bounds& box, uint32_t ofLayout) const {
            return (layout == ofLayout) & (box.min.x >= x0) & (box.max.x <= x1) & (box.min.z >= z0) &
                   (box.max.z <= z1);
        }
    };
    // Counts the layouts: a zone made for another one holds nothing.
    uint32_t layout() const { return layout_; }
    // Lays the members out.
    void build(const std::vector<Bounds>& boxes);
    // Calls f(member's place) once for each member sharing a cell with box. zone: where the box was
    // last time; skips the look-up while the box stays in a zone clear of members, and is made such a
    // zone: the box's cells, or for a box outside the grid the side it lies on, less the sides of the
    // members in those cells that lie apart from the box on X or Z (none when one does not).
    template <class F>
    void query(const Bounds& box, F&& f, EmptyZone& zone) {
        if (zone.holds(box, layout_)) return;
        int x0, x1, z0, z1;
        if (!count_) return;
        if (!cellRange(box, x0, x1, z0, z1)) [[unlikely]] {
            zone = outside(box);
            return;
        }
        const uint32_t visit = ++visit_;
        bool empty = true;
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x) {
                const size_t cell = static_cast<size_t>(z) * static_cast<size_t>(width_) + static_cast<size_t>(x);
                empty = empty && cellStart_[cell] == cellStart_[cell + 1];
                for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                    const uint32_t m = items_[k];
                    if (seen_[m] == visit) continue;
                    seen_[m] = visit;
                    f(m);
                }
            }
        zone = empty ? zoneOf(x0, x1, z0, z1) : clearOf(box, x0, x1, z0, z1);
    }
    template <class F>
    void query(const Bounds& box, F&& f) {
        EmptyZone none;
        query(box, f, none);
    }

private:
    // The cells a box reaches, clamped to the grid; false when it lies outside.
    bool cellRange(const Bounds& b, int& x0, int& x1, int& z0, int& z1) const {

        // Cell coordinates as floats: floor(f) >= 0 is f >= 0 and floor(f) < n is f < n, so the range test
        // and the clamping need no floor, and a cast of a value from 0 on is its floor. A NaN falls outside.
        const float fx0 = (b.min.x - originX_) * inverseCell_, fx1 = (b.max.x - originX_) * inverseCell_;
        const float fz0 = (b.min.z - originZ_) * inverseCell_, fz1 = (b.max.z - originZ_) * inverseCell_;
        const auto w = static_cast<float>(width_), d = static_cast<float>(depth_);
        if (!(fx1 >= 0.0f && fz1 >= 0.0f && fx0 < w && fz0 < d)) return false;
        x0 = fx0 > 0.0f ? static_cast<int>(fx0) : 0;
        z0 = fz0 > 0.0f ? static_cast<int>(fz0) : 0;
        x1 = fx1 < w ? static_cast<int>(fx1) : width_ - 1;
        z1 = fz1 < d ? static_cast<int>(fz1) : depth_ - 1;
        return true;
    }

    // The cells x0..x1, z0..z1 in world units, a hair inside so that every box within maps to them.
    EmptyZone zoneOf(int x0, int x1, int z0, int z1) const;
    // The cells x0..x1, z0..z1 (those of box) less, for each member in them, the side beyond the box's
    // widest gap to it; none when a member and the box overlap on X and on Z.
    EmptyZone clearOf(const Bounds& box, int x0, int x1, int z0, int z1) const;
    // For a box outside the grid: the side of the grid it lies on, from a hair beyond the grid's edge.
    EmptyZone outside(const Bounds& b) const;

    uint32_t count_ = 0; // members
    uint32_t layout_ = 1; // counts the layouts (an EmptyZone of 0 is of none)
    float originX_ = 0, originZ_ = 0, inverseCell_ = 1;
    int width_ = 0, depth_ = 0;
    std::vector<uint32_t> cellStart_; // width_ * depth_ + 1 offsets into items_
    std::vector<uint32_t> items_;     // members' places, cell by cell
    std::vector<Bounds> boxes_;       // by member's place
    std::vector<uint32_t> seen_;      // by member's place: the last query that reported it
    uint32_t visit_ = 0;
};

} // namespace engine::detail
