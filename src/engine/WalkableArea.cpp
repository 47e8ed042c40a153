// The walkable area agents test their destinations against.
#include "engine/WalkableArea.h"

#include <algorithm>

#include "engine/WorldLocal.h"

namespace engine {
namespace {

struct Areas {
    std::vector<WalkableArea*> list; // creation order
};

Areas& areas() {
    static WorldLocal<Areas> a;
    return a.get();
}

} // namespace

bool WalkableArea::Contains(float x, float z) const {
    return std::any_of(rects.begin(), rects.end(), [&](const Rect& r) { return r.Contains(x, z); });
}

const WalkableArea* WalkableArea::Current() {
    for (WalkableArea* a : areas().list)
        if (a->isActiveAndEnabled()) return a;
    return nullptr;
}

bool WalkableArea::IsWalkable(float x, float z) {
    const WalkableArea* a = Current();
    return !a || a->Contains(x, z);
}

void WalkableArea::Awake() {
    auto& list = areas().list;
    auto at = std::upper_bound(list.begin(), list.end(), instanceId(),
                               [](uint64_t id, const WalkableArea* w) { return id < w->instanceId(); });
    list.insert(at, this);
}

void WalkableArea::OnDestroy() { std::erase(areas().list, this); }
WalkableArea::~WalkableArea() = default;

} // namespace engine
