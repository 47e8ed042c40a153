// The infirmary: its beds below it, a free one found in random order for each prisoner sent there.
#pragma once

#include <vector>

#include "world/facilities/FacilityMgr.h"
#include "world/facilities/InfirmaryBed.h"

namespace prison {

// One per game scene; sets `Instance` when created, listens to ArrangePrisonToInfirmary (27)
// and ArriveTheInfirmary (28) from scene start until destroyed.
class InfirmaryMgr
    : public FacilityMgr<InfirmaryBed, EventDefine::ArrangePrisonToInfirmary, EventDefine::ArriveTheInfirmary> {
public:
    static inline engine::Ref<InfirmaryMgr> Instance;
    std::vector<engine::Ref<InfirmaryBed>> beds; // the last reading, hierarchy order

    void Awake() override;
    void Start() override;
    // Reads the beds into `beds`; their number.
    int GetBedCount() { return readPlaces(); }

protected:
    std::vector<engine::Ref<InfirmaryBed>>& places() override { return beds; }
};

} // namespace prison
