// The walkable floor of a scene for the navigation stand-in: a union of rectangles on the ground plane.
#pragma once

#include <vector>

#include "engine/Component.h"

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
    std::vector<Rect> rects;

    bool Contains(float x, float z) const;

    // The area that agents use now (nullptr: everything is walkable).
    static const WalkableArea* Current();
    // True when (x, z) is walkable for agents now.
    static bool IsWalkable(float x, float z);

    void Awake() override;
    void OnDestroy() override;
    ~WalkableArea() override;
};

} // namespace engine
