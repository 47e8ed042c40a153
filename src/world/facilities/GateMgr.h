// The entrance gates: sends each prisoner from the vans to a gate or its queue, builds gates, stops the vans on
// long queues.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "framework/events/EventCenter.h"
#include "engine/Template.h"
#include "engine/GameObject.h"
#include "lines/ChildComponentScan.h"

namespace engine {
class AudioClip;
class AudioSource;
} // namespace engine

namespace prison {

class Gate;
class Prisoner;

// One per game scene; sets `Instance` when created, subscribes at start. Template properties:
// {"GateWall": [node paths], "audioSource": node path}. The gates are its children that carry
// a Gate, in the order they were built.
class GateMgr : public engine::Component {
public:
    ~GateMgr() override;
    static void ReadTemplateProperties(GateMgr& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static inline engine::Ref<GateMgr> Instance;

    std::vector<engine::Ref<engine::GameObject>> GateWall;
    int limitWaitPrisoners = 15;
    engine::Ref<engine::AudioSource> audioSource;
    int stopCarCounts = 10;
    bool gateFlag = true;

    static constexpr int kMaxGates = 6;
    static constexpr const char* kGatePath = "Prefabs/Building/Gate";

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The gates in building order (the children's Gates, looked for again only when the children
    // or their components changed). A copy: a caller may build or remove gates while it walks.
    std::vector<Gate*> gates() const;

    // Bus handlers: ArrangePrisonToGate (43), ArriveTheGate (44), GateBuild (19).
    void ArrangePrisonToGate(Prisoner* p);
    void SetGateShow(Prisoner* p);
    void OnGateBuild(int gateLv);

    // Builds the next gate (nothing with six).
    void CreateGate();
    void CheckAllGateWaits();
    int GetWaitPrisonerCountByGateNum(int gateNum) const;
    int GetGateCount() const { return static_cast<int>(currentGates().size()); }
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip);
    void OnClickGateArea();
    void TestDelete();

private:
    EventCenter::Subscriptions subscriptions_;
    mutable ChildComponentScan<Gate> gateScan_;
    // The same gates without the copy, for walks that call nothing that could build or remove one.
    const std::vector<Gate*>& currentGates() const;
};

} // namespace prison
