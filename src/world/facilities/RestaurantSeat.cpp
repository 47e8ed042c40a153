// A canteen seat's eating time, facing and hand-back.
#include "world/facilities/RestaurantSeat.h"

#include "engine/Template.h"
#include "engine/Transform.h"
#include "world/prisoners/Prisoner.h"

namespace prison {
namespace {

void applySeat(RestaurantSeat& s, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "eatTimeMin", s.eatTimeMin);
    engine::ReadProperty(p, "eatTimeMax", s.eatTimeMax);
    engine::ReadProperty(p, "direction", s.direction);
    engine::ReadProperty(p, "showTime", s.showTime);
}

} // namespace

RestaurantSeat::~RestaurantSeat() = default;

ENGINE_COMPONENT_TYPE(RestaurantSeat, "RestaurantSeat", applySeat);

void RestaurantSeat::Start() { showTime = DrawShowTime(eatTimeMin, eatTimeMax); }

const FacilityPlace::Activity& RestaurantSeat::activity() const {
    static const Activity a{"isEat", "Restaurant", 3.0f, EventDefine::RestaurantFinishedSendToPM};
    return a;
}

int& RestaurantSeat::visitCounter(Prisoner& p) const { return p.eatTime; }

void RestaurantSeat::turnPrisoner(Prisoner& p) {
    const float dz = direction == "+z" ? 1.0f : -1.0f;
    p.transform()->LookAt(workPoint->transform()->position() + engine::Vector3{0, 0, dz});
}

} // namespace prison
