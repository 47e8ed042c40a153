// A path point of the scene: its position is a walker's target, its type what happens on arrival, its link the chain.
#pragma once

#include "data/points/POINT_TYPE.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace prison {

// No behaviour of its own: walkers and managers read the three fields. In a template the
// properties are {"pointType": 4 or "NORMAL", "nextPoint": "<node path>", "ownGameObj": "<node path>"}.
class Point : public engine::Component {
public:
    ~Point() override; // out of line: keeps the template registration in Point.cpp linked

    POINT_TYPE pointType = POINT_TYPE::START;
    engine::Ref<Point> nextPoint;               // none at the end of a chain
    engine::Ref<engine::GameObject> ownGameObj; // the station the point belongs to, if any
};

} // namespace prison
