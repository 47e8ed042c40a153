// A path point of the scene: its position is a walker's target, its type what happens on arrival, its link the chain.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "data/points/POINT_TYPE.h"
#include "engine/Component.h"
#include "engine/GameObject.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// No behaviour of its own: walkers and managers read the three fields. In a template the
// properties are {"pointType": 4 or "NORMAL", "nextPoint": "<node path>", "ownGameObj": "<node path>"}.
class Point : public engine::Component {
public:
    // The template properties above; throws on a value of the wrong type.
    static void ReadTemplateProperties(Point& p, const nlohmann::json& props, const engine::TemplateContext& ctx);

    POINT_TYPE pointType = POINT_TYPE::START;
    engine::Ref<Point> nextPoint;               // none at the end of a chain
    engine::Ref<engine::GameObject> ownGameObj; // the station the point belongs to, if any
};

} // namespace prison
