// The release office: sends each slept prisoner to a free desk or to the end of the shortest desk queue.
#pragma once

#include <vector>

#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "world/facilities/ReleaseOffice.h"

namespace prison {

class Prisoner;

// One per game scene; sets `Instance` when created, listens to ArrangePrisonToRelease (47) and
// ArriveTheRelease (46) from scene start until destroyed. The queues have no limit.
class ReleaseMgr : public engine::Component {
public:
    static inline engine::Ref<ReleaseMgr> Instance;
    std::vector<engine::Ref<ReleaseOffice>> ros; // the desks, read by every operation (again when the subtree changed)

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The first idle desk (empty queue, not reserved) in hierarchy order takes p; otherwise the
    // shortest queue, ties to the earlier desk.
    void ArrangeWork(Prisoner* p);
    // The first desk whose object owns p's arrival point takes him.
    void setWorkShow(Prisoner* p);
    int GetSeatCount();

private:
    void readDesks();

    EventCenter::Subscriptions subscriptions_;
    uint64_t desksVersion_ = 0; // the subtree version of the last reading
    bool desksRead_ = false;
};

} // namespace prison
