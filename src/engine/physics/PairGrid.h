// Internal: a uniform grid on the ground plane, laid out afresh each step over the boxes of the colliders
// that move, handing out each two boxes that overlap once.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/Ray.h"

namespace engine::detail {

// Cells about the boxes' mean size on X and Z, hashed into a table about as long as the list of
// (box, cell) items, so that the cells left empty cost nothing. A box is in every
// cell its X and Z ranges reach (edges included); two boxes are looked at in the first cell they
// share only. Boxes much larger than a cell (or not finite) are tested against every other box.
class PairGrid {
public:
    // Lays out boxes[0..n).
    void build(const Bounds* boxes, uint32_t n);
    // Calls f(i, j), i < j, once for every two of the boxes that intersect (touching counts).
    template <class F>
    void forEachPair(F&& f) const {
        for (uint32_t i = 0; i < count_; ++i) {
            const Range& r = ranges_[i];
            if (r.big) continue;
            for (uint32_t z = r.z0; z <= r.z1; ++z)
                for (uint32_t x = r.x0; x <= r.x1; ++x) {
                    const uint32_t cell = z * width_ + x;
                    for (uint32_t k = heads_[hash(cell)]; k != kEnd; k = items_[k].next) {
                        const Item& it = items_[k];
                        if (it.cell != cell || it.box <= i) continue;
                        const Range& o = ranges_[it.box];
                        // The first cell both reach: the larger of the two lower corners.
                        if (x != (r.x0 > o.x0 ? r.x0 : o.x0) || z != (r.z0 > o.z0 ? r.z0 : o.z0)) continue;
                        if (boxes_[i].Intersects(boxes_[it.box])) f(i, it.box);
                    }
                }
        }
        for (uint32_t b : big_)
            for (uint32_t j = 0; j < count_; ++j)
                if (j != b && (!ranges_[j].big || j > b) && boxes_[b].Intersects(boxes_[j]))
                    f(b < j ? b : j, b < j ? j : b);
    }

private:
    struct Range {
        uint32_t x0, x1, z0, z1;
        bool big;
    };
    static constexpr uint32_t kEnd = UINT32_MAX;
    struct Item {
        uint32_t cell;
        uint32_t box;
        uint32_t next; // the bucket's next item
    };
    uint32_t hash(uint32_t cell) const { return (cell * 2654435761u) >> shift_; }

    const Bounds* boxes_ = nullptr;
    uint32_t count_ = 0;
    uint32_t width_ = 1;
    uint32_t shift_ = 31;
    std::vector<Range> ranges_;
    std::vector<uint32_t> big_;
    std::vector<uint32_t> heads_; // by bucket: its first item
    std::vector<Item> items_;
};

} // namespace engine::detail
