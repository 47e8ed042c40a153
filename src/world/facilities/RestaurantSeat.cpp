// A canteen seat's eating time, facing and hand-back.
#include "world/facilities/RestaurantSeat.h"

#include "engine/Transform.h"
#include "world/prisoners/Prisoner.h"

namespace prison {

void RestaurantSeat::Start() { showTime = DrawShowTime(eatTimeMin, eatTimeMax); }

const FacilityPlace::Activity& RestaurantSeat::activity() const {
    static const Activity a{"isEat", "Restaurant", 3.0f, EventDefine::RestaurantFinishedSendToPM};
    return a;
}

int& RestaurantSeat::visitCounter(Prisoner& p) const { return p.eatTime; }

void RestaurantSeat::turnPrisoner(Prisoner& p) {
    // Only the exact text "+z" gives 1; any other value faces him toward -z.
    const float dz = direction == "+z" ? 1.0f : -1.0f;
    // The target lies one unit beyond the work point, not beyond the prisoner, so his facing is
    // exact only while he stands on that point.
    p.transform()->LookAt(workPoint->transform()->position() + engine::Vector3{0, 0, dz});
}

} // namespace prison
