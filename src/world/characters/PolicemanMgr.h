// Spawns a policeman at a point on CreatePoliceman (26); nothing in the game sends it.
#pragma once

#include "data/points/Point.h"
#include "engine/Component.h"
#include "framework/events/EventCenter.h"

namespace prison {

class PolicemanMgr : public engine::Component {
public:
    static constexpr const char* kPolicemanPath = "Prefabs/Role/Policeman";
    static inline engine::Ref<PolicemanMgr> Instance;

    void Awake() override;
    void OnDestroy() override;
    // A pooled policeman under the manager at the point's pose, walking to its nextPoint.
    void CreatePoliceman(Point* point);

private:
    EventCenter::Subscriptions subscriptions_;
};

} // namespace prison
