// A guard who patrols a chain of path points, shifted along z by a random amount when he starts.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "world/characters/PointWalker.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// Template properties: {"targetPoint": point path, "Speed", "distance", "waitTime", "isMoving"}.
class PrisonGuard1 : public PointWalker {
public:
    static void ReadTemplateProperties(PrisonGuard1& c, const nlohmann::json& p, const engine::TemplateContext& ctx);
    float Speed = 1.5f;
    float distance = 0.2f;
    float waitTime = 1.0f;

    PrisonGuard1() { isMoving = true; }
    void Start() override;

protected:
    float walkSpeed() const override { return Speed; }
    float arriveDistance() const override { return distance; }
    float pauseTime() const override { return waitTime; }
};

} // namespace prison
