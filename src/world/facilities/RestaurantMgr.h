// The canteen: its seats below it, a free one found in random order for each prisoner sent to eat.
#pragma once

#include <vector>

#include "world/facilities/FacilityMgr.h"
#include "world/facilities/RestaurantSeat.h"

namespace prison {

// One per game scene; sets `Instance` when created, listens to ArrangePrisonToRestaurant (30)
// and ArriveTheRestaurant (31) from scene start until destroyed.
class RestaurantMgr
    : public FacilityMgr<RestaurantSeat, EventDefine::ArrangePrisonToRestaurant, EventDefine::ArriveTheRestaurant> {
public:
    static inline engine::Ref<RestaurantMgr> Instance;
    std::vector<engine::Ref<RestaurantSeat>> seats; // the last reading, hierarchy order

    void Awake() override;
    void Start() override;
    // Reads the seats into `seats`; their number.
    int GetSeatCount() { return readPlaces(); }

protected:
    std::vector<engine::Ref<RestaurantSeat>>& places() override { return seats; }
};

} // namespace prison
