// One entrance gate: processes one prisoner at a time, pays the intake fee and calls the next in its queue.
#pragma once

#include <cstdint>
#include <vector>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/ui/Image.h"
#include "framework/events/EventCenter.h"
#include "framework/scene/ChildPathCache.h"

namespace engine {
class GameObject;
class ParticleSystem;
class TextMesh;
} // namespace engine

namespace prison {

class Prisoner;

// On the pooled "Prefabs/Building/Gate" model, numbered by GateMgr.CreateGate. The model's
// children "WorkPoint", "WaitPoint", "ps", "saomiao" and "money_up" (a 3D text below it) are
// found when the gate is created. Times in seconds of game time.
class Gate : public engine::Component {
public:
    ~Gate() override;

    int gateNum = 0;
    bool isShow = false;  // processing
    bool isOrder = false; // reserved or processing
    float showTime = 4.0f;
    float tempTime = 0.0f;
    engine::Ref<Prisoner> savePrisoner;
    engine::Ref<Point> workPoint;
    std::vector<engine::Ref<Prisoner>> waitPrisoners; // head first
    engine::Ref<Point> waitPoint;
    engine::Ref<engine::GameObject> timer; // the progress effect while processing
    engine::Ref<engine::ParticleSystem> ps, saomiao;
    engine::Ref<engine::GameObject> money_up;

    static constexpr const char* kTimerPath = "Prefabs/Effect/EffectTimer_1";
    static constexpr float kGuideHoldTime = 1e21f;

    int GateNum() const { return gateNum; }
    void GateNum(int n) { gateNum = n; }

    void Awake() override;
    void Update() override; // the processing timer (`action`)
    void OnDestroy() override;

    // Bus handlers: GuideResumeGate (98), GateSpeedUp (94).
    void ResumeShowTime();
    void GateSpeedUp();

    // p has arrived at one of the gate's points; processing starts when it is the work point.
    void ShowImage(Prisoner* prisoner);
    // Calls the head of the queue to the work point (unless the gate is reserved).
    void CheckWaitPrisoners();
    void hide_money();

private:
    EventCenter::Subscriptions subscriptions_;
    ChildPathCache<engine::Image> fill_{"Canvas/foreground"}; // the timer effect's bar
    // money_up's text as GetComponentInChildren<TextMesh>(true) finds it, kept by labelText.
    engine::Ref<engine::TextMesh> labelText_;
    uint64_t labelVersion_ = 0;
    uint64_t labelId_ = 0;
    bool labelKept_ = false;
    engine::TextMesh* labelText(engine::GameObject* label);
    void action();
    void finish();
};

} // namespace prison
