// The walkable floor of a scene for the navigation stand-in: a union of rectangles on the ground plane.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/WorldLocal.h"
#include "engine/detail/CreationOrderList.h"

namespace engine {

// Template type "WalkableArea" (one per scene):
//   rects [[minX, minZ, maxX, maxZ], ...]  world units; edges belong to the area
//
// The rectangles are in world X and Z whatever the object's transform. A destination is
// reachable when its X and Z lie in at least one rectangle (height is not looked at). While no
// active area exists every point is reachable. With several, the first created active one counts.
class WalkableArea : public Component {
public:
    struct Rect {
        float minX = 0, minZ = 0, maxX = 0, maxZ = 0;
        bool Contains(float x, float z) const { return x >= minX && x <= maxX && z >= minZ && z <= maxZ; }
    };
    const std::vector<Rect>& rects() const { return rects_; }
    void setRects(std::vector<Rect> rects);
    // Unique to this area and its present rectangles: every area starts with a value no other had,
    // and every setRects moves it on. Agents keep the answer for a point while it stays the same.
    uint64_t revision() const { return revision_; }

    bool Contains(float x, float z) const;

    // The area that agents use now (nullptr: everything is walkable). Asked by every destination given,
    // and every frame by each prisoner standing in a queue: it makes no list of its own (none: no area).
    static const WalkableArea* Current() {
        if (const detail::CreationOrderList<WalkableArea>* list = areas_.find())
            for (const WalkableArea* a : list->items())
                if (a->isActiveAndEnabled()) return a;
        return nullptr;
    }
    // True when (x, z) is walkable for agents now.
    static bool IsWalkable(float x, float z);

    void Awake() override;
    void OnDestroy() override;
    ~WalkableArea() override;

private:
    // The world's areas, in creation order.
    static inline WorldLocal<detail::CreationOrderList<WalkableArea>> areas_;
    static uint64_t nextRevision();
    std::vector<Rect> rects_;
    uint64_t revision_ = nextRevision();
};

} // namespace engine
