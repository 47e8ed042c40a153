// Internal: a uniform grid on the ground plane, laid out afresh each step over the boxes of the colliders
// that move, handing out each two boxes that overlap once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine::detail {

// Each box goes into the one cell of its lower corner on X and Z. Cells are larger than the boxes,
// so two boxes that overlap have their corners in the same or in neighbouring cells: a box looks
// at its own cell and at those of four of its eight neighbours that it reaches into (the other
// four look at it), which finds every pair once. Cells are hashed into a table about twice as long
// as the list of boxes, so the cells left empty cost nothing. A box much larger than the rest looks
// at the cells its own range reaches instead (or, when that is too many or it is not finite, at
// every other box). A few boxes are swept along X or Z instead: sorted by their lower ends on that
// axis (the order kept from the last layout, so that boxes which moved a little cost one pass), each
// is tested against those whose lower end lies within its own range on it.
class PairGrid {
public:
    // Lays out boxes[0..n).
    void build(const Bounds* boxes, uint32_t n);
    // Calls f(i, j), i < j, once for every two of the boxes that intersect (touching counts).
    template <class F>
    void forEachPair(F&& f) const {
        if (count_ <= kFewBoxes) {
            const Sorted* const sorted = sorted_.data();
            for (uint32_t a = 0; a < count_; ++a) {
                const uint32_t i = sorted[a].box;
                const Bounds& box = boxes_[i];
                const float upper = onAxis(box.max); // a NaN ends the sweep at once: such a box meets nothing
                for (uint32_t b = a + 1; b < count_ && sorted[b].x <= upper; ++b) {
                    const uint32_t j = sorted[b].box;
                    if (box.Intersects(boxes_[j])) f(i < j ? i : j, i < j ? j : i);
                }
            }
            return;
        }
        for (uint32_t i = 0; i < count_; ++i) {
            const Cell c = cells_[i];
            if (c.big) continue;
            const Bounds& box = boxes_[i];
            auto look = [&](int32_t x, int32_t z, bool own) {
                for (uint32_t k = heads_[hash(x, z)]; k != kEnd; k = items_[k].next) {
                    const Item& it = items_[k];
                    if (it.x != x || it.z != z || (own && it.box <= i) || !box.Intersects(boxes_[it.box])) continue;
                    if (i < it.box)
                        f(i, it.box);
                    else
                        f(it.box, i);
                }
            };
            look(c.x, c.z, true);
            if (c.right) look(c.x + 1, c.z, false);
            if (c.up) {
                look(c.x - 1, c.z + 1, false);
                look(c.x, c.z + 1, false);
                if (c.right) look(c.x + 1, c.z + 1, false);
            }
        }
        for (size_t k = 0; k < big_.size(); ++k) {
            const uint32_t b = big_[k];
            const Bounds& box = boxes_[b];
            auto test = [&](uint32_t j) {
                if (box.Intersects(boxes_[j])) f(b < j ? b : j, b < j ? j : b);
            };
            for (size_t l = k + 1; l < big_.size(); ++l) test(big_[l]);
            const Span& s = spans_[k];
            if (!s.cells) {
                for (uint32_t j = 0; j < count_; ++j)
                    if (!cells_[j].big) test(j);
                continue;
            }
            for (int32_t z = s.z0; z <= s.z1; ++z)
                for (int32_t x = s.x0; x <= s.x1; ++x)
                    for (uint32_t q = heads_[hash(x, z)]; q != kEnd; q = items_[q].next)
                        if (items_[q].x == x && items_[q].z == z) test(items_[q].box);
        }
    }

    // Up to this many boxes, the sweep costs less than laying out the cells.
    static constexpr uint32_t kFewBoxes = 40;

private:
    static constexpr uint32_t kEnd = UINT32_MAX;
    struct Cell {
        int32_t x, z;
        bool big;
        bool right, up; // the box reaches into the next cell on X, on Z
    };
    // The cells a large box looks at (none: it looks at every box).
    struct Span {
        int32_t x0, x1, z0, z1;
        bool cells;
    };
    // A box in the sweep's order: its lower end on the sweep's axis, or +infinity when it has a NaN on
    // that axis (it meets nothing, and the order needs no NaN).
    struct Sorted {
        float x;
        uint32_t box;
    };
    void sortForSweep();
    // The sweep's axis: the one on which the boxes' lower corners lie furthest apart (fewer boxes share
    // a range), looked at again when the count of boxes changed and every kAxisLayouts layouts.
    float onAxis(const Vector3& v) const {
        float at;
        std::memcpy(&at, reinterpret_cast<const char*>(&v) + axis_, sizeof at);
        return at;
    }
    void chooseAxis();
    static constexpr uint32_t kAxisLayouts = 256;
    size_t axis_ = offsetof(Vector3, x); // or offsetof(Vector3, z)
    uint32_t sweeps_ = 0;
    struct Item {
        int32_t x, z;
        uint32_t box;
        uint32_t next; // the bucket's next item
    };
    uint32_t hash(int32_t x, int32_t z) const {
        return (static_cast<uint32_t>(x) * 0x9E3779B1u + static_cast<uint32_t>(z) * 0x85EBCA77u) >> shift_;
    }

    const Bounds* boxes_ = nullptr;
    uint32_t count_ = 0;
    uint32_t shift_ = 31;
    float mean_ = 0;          // the last layout's mean box size
    std::vector<Cell> cells_; // by box
    std::vector<uint32_t> big_;
    std::vector<Span> spans_;     // by place in big_
    std::vector<uint32_t> heads_; // by bucket: its first item
    std::vector<Item> items_; // the first itemCount_ are the layout's
    uint32_t itemCount_ = 0;
    std::vector<Sorted> sorted_; // the sweep's boxes, by their lower ends on the axis
};

} // namespace engine::detail
