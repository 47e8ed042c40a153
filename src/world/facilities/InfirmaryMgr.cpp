// The infirmary manager: its instance and the prisoner manager's question whether a bed is free.
#include "world/facilities/InfirmaryMgr.h"

#include "world/prisoners/PrisonerMgr.h"

namespace prison {

void InfirmaryMgr::Awake() { Instance = engine::Ref<InfirmaryMgr>(this); }

void InfirmaryMgr::Start() {
    FacilityMgr::Start();
    if (PrisonerMgr* pm = PrisonerMgr::Instance.get())
        pm->infirmaryOpen = [self = engine::Ref<InfirmaryMgr>(this)] { return self && self->anyFree(); };
}

} // namespace prison
