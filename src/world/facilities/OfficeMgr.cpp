// The office's tap routing by the last line-queue and station-count events.
#include "world/facilities/OfficeMgr.h"

#include "ui/PrisonScreens.h"

namespace prison {

void OfficeMgr::Awake() { Instance = engine::Ref<OfficeMgr>(this); }

void OfficeMgr::Start() {
    subscriptions_.Listen<EventDefine::PLTotalDoubleThanPrisoner>(this, &OfficeMgr::sellingOn);
    subscriptions_.Listen<EventDefine::PLTotalNotDoubleThanPrisoner>(this, &OfficeMgr::sellingOff);
    subscriptions_.Listen<EventDefine::ProLineWaitCountGT10>(this, &OfficeMgr::buildingOn);
    subscriptions_.Listen<EventDefine::ProLineWaitCountEQ10>(this, &OfficeMgr::buildingOff);
}

void OfficeMgr::OnDestroy() {
    subscriptions_.Clear();
    // Leaves `Instance` alone if another office has taken it since.
    if (Instance.get() == this) Instance.reset();
}

void OfficeMgr::OnClickOfficeArea() {
    // The queue alarm wins over selling: with both flags set the tap opens the product line panel,
    // as it does before the first event, when both are still false.
    if (isSelling && !isBuilding)
        screens::ShowYinShouPanel();
    else
        screens::ShowProductLineMgrPanel();
}

} // namespace prison
