// The walkable area agents test their destinations against.
#include "engine/WalkableArea.h"

#include <algorithm>

#include "engine/World.h"

namespace engine {
namespace {

struct Areas {
    uint64_t generation = ~0ull;
    std::vector<WalkableArea*> list; // creation order
};

Areas& areas() {
    static Areas a;
    if (a.generation != World::Get().generation()) {
        a.generation = World::Get().generation();
        a.list.clear();
    }
    return a;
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
