// The office: a tap opens the prison centre on the statistics tab while lines outnumber prisoners and no queue is long,
// otherwise on the build tab.
#pragma once

#include "engine/Component.h"
#include "framework/events/EventCenter.h"

namespace prison {

// Sets Instance when created, listens to 37/38 (a line queue alarm up/down) and 41/42 (more
// than twice as many stations as prisoners, or not) from its start, stops when destroyed.
// Each event overwrites its flag, so the last one received decides; both start false.
class OfficeMgr : public engine::Component {
public:
    static inline engine::Ref<OfficeMgr> Instance;
    bool isSelling = false;
    bool isBuilding = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The camera's tap on an object tagged "OfficeTag".
    void OnClickOfficeArea();

private:
    void sellingOn() { isSelling = true; }
    void sellingOff() { isSelling = false; }
    void buildingOn() { isBuilding = true; }
    void buildingOff() { isBuilding = false; }
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
