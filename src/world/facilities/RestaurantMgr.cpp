// The canteen manager: its instance and the prisoner manager's question whether a seat is free.
#include "world/facilities/RestaurantMgr.h"

#include "world/prisoners/PrisonerMgr.h"

namespace prison {

void RestaurantMgr::Awake() { Instance = engine::Ref<RestaurantMgr>(this); }

void RestaurantMgr::Start() {
    FacilityMgr::Start();
    if (PrisonerMgr* pm = PrisonerMgr::Instance.get())
        pm->restaurantOpen = [self = engine::Ref<RestaurantMgr>(this)] { return self && self->anyFree(); };
}

} // namespace prison
