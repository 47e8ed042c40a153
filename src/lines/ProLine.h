// A normal line's workstation: one timed work cycle at a time, its effects, and its payment a second later.
#pragma once

#include <string>
#include <vector>

#include "data/points/Point.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Template.h"
#include "framework/events/EventCenter.h"

namespace engine {
class ParticleSystem;
class PlayableDirector;
} // namespace engine

namespace prison {

class Prisoner;

// On every station model ("Prefabs/Building/ProLineN/proLineN_lvK", "Prefabs/Building/TestProLine4").
// Template properties: {"workPoint", "lookPoint": node paths of points, "ps", "pro7Ps": node paths of
// particle systems, "invisibles": [node paths]}. The station's object keeps its pool name (the
// model path); the economy line number, the prisoner's work animation and the timer's offset
// are read from it.
class ProLine : public engine::Component {
public:
    ~ProLine() override;

    static constexpr const char* kTimerPath = "Prefabs/Effect/EffectTimer_1";
    static constexpr const char* kMoneyPath = "Prefabs/Effect/Effect_money";
    static constexpr float kPayDelay = 1.0f;    // seconds from the end of a cycle to its payment
    static constexpr float kTutorialSpeed = 12; // cycles run this much faster until the tutorial is done

    bool isShow = false;  // a cycle runs
    bool isOrder = false; // taken: a prisoner walks here or works here
    float showTime = 4.0f;
    float tempTime = 0.0f;
    engine::Ref<Prisoner> savePrisoner;
    engine::Ref<Point> workPoint;
    engine::Ref<Point> lookPoint;
    engine::Ref<engine::GameObject> timer;       // the running cycle's progress timer
    engine::Ref<engine::GameObject> moneyEffect; // the latest money popup
    engine::Ref<engine::ParticleSystem> ps;
    engine::Ref<engine::PlayableDirector> pd;
    std::vector<engine::Ref<engine::GameObject>> invisibles;
    engine::Ref<engine::ParticleSystem> pro7Ps;

    static void ReadTemplateProperties(ProLine& s, const nlohmann::json& p, const engine::TemplateContext& ctx);

    void Awake() override;
    void Update() override { WorkAction(); }
    void OnDestroy() override;

    void ShowImage(Prisoner* prisoner, float workingTime);
    void WorkAction();
    void AfterFinishWork();
    // Returns the popup of one finished cycle and raises its payment. Each finished cycle has
    // its own popup and its own call; a call whose payment was already made does nothing.
    void hide_money(int payment);
    // Before a model-tier rebuild destroys the station: cycles that finished earlier are paid
    // now, a running one is cut short (counted for the prisoner, never paid), and a prisoner
    // still walking here is handed back for a new choice.
    void StopWorkForUpgrade();

    void PrisonerPlayAction();
    void ProLinePlayAction();
    void PrisonerStopAction();
    void ProLineStopAction();

    void GameSpeedUp();
    void GameSpeedNor();

    // Finished cycles whose payment is still to come.
    int PendingPayments() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        int id;
        engine::Ref<engine::GameObject> popup;
    };
    EventCenter::Subscriptions subscriptions_;
    std::vector<Pending> pending_;
    int nextPayment_ = 0;
    bool cutShort_ = false; // the cycle ending now is cut short by a rebuild: no payment

    void returnPopup(engine::GameObject* popup);
    void pay();
};

} // namespace prison
