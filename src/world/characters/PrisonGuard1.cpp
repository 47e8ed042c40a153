// The patrolling guard: a random start along z, then the walk of the staff walkers.
#include "world/characters/PrisonGuard1.h"

#include "engine/Random.h"
#include "engine/Template.h"
#include "engine/TemplateProperties.h"
#include "engine/Transform.h"

namespace prison {

void PrisonGuard1::ReadTemplateProperties(PrisonGuard1& c, const nlohmann::json& p,
                                          const engine::TemplateContext& ctx) {
    if (p.contains("targetPoint"))
        c.targetPoint = engine::Ref<Point>(ctx.FindComponent<Point>(p["targetPoint"].get<std::string>()));
    engine::ReadProperty(p, "Speed", c.Speed);
    engine::ReadProperty(p, "distance", c.distance);
    engine::ReadProperty(p, "waitTime", c.waitTime);
    engine::ReadProperty(p, "isMoving", c.isMoving);
}

void PrisonGuard1::Start() { transform()->Translate(engine::Vector3(0, 0, engine::Random::Range(0.0f, 20.0f))); }

} // namespace prison
