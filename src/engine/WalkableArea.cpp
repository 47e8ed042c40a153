// The walkable area agents test their destinations against.
#include "engine/WalkableArea.h"

#include <algorithm>
#include <utility>

namespace engine {

// Stamps each new set of rectangles with a fresh revision, and lists areas from Awake to OnDestroy
// for point queries to search.
uint64_t WalkableArea::nextRevision() {
    static uint64_t last = 0;
    return ++last;
}

void WalkableArea::setRects(std::vector<Rect> rects) {
    rects_ = std::move(rects);
    // Moves on even when the new rectangles equal the old ones.
    revision_ = nextRevision();
}

bool WalkableArea::Contains(float x, float z) const {
    return std::any_of(rects_.begin(), rects_.end(), [&](const Rect& r) { return r.Contains(x, z); });
}

bool WalkableArea::IsWalkable(float x, float z) {
    const WalkableArea* a = Current();
    return !a || a->Contains(x, z);
}

// Disabling an area does not unlist it; Current skips it instead.
void WalkableArea::Awake() { areas_.get().Add(this); }
void WalkableArea::OnDestroy() { areas_.get().Remove(this); }
WalkableArea::~WalkableArea() = default;

} // namespace engine
