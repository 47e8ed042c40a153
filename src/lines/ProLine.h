// A normal line's workstation: one timed work cycle at a time, its effects, and its payment a second later.
#pragma once

#include <vector>

#include "engine/GameObject.h"
#include "engine/Template.h"
#include "lines/StationCycle.h"

namespace engine {
class ParticleSystem;
} // namespace engine

namespace prison {

class Prisoner;

// On every station model ("Prefabs/Building/ProLineN/proLineN_lvK", "Prefabs/Building/TestProLine4").
// Template properties: {"workPoint", "lookPoint": node paths of points, "ps", "pro7Ps": node paths of
// particle systems, "invisibles": [node paths]}. The station's object keeps its pool name (the
// model path); the economy line number, the prisoner's work animation and the timer's offset
// are read from it.
class ProLine : public StationCycle {
public:
    ~ProLine() override;

    static constexpr float kPayDelay = 1.0f;    // seconds from the end of a cycle to its payment
    static constexpr float kTutorialSpeed = 12; // cycles run this much faster until the tutorial is done

    engine::Ref<engine::ParticleSystem> pro7Ps;

    static void ReadTemplateProperties(ProLine& s, const nlohmann::json& p, const engine::TemplateContext& ctx);

    void Awake() override;
    void Update() override { WorkAction(); }

    void ShowImage(Prisoner* prisoner, float workingTime);
    void WorkAction();
    void AfterFinishWork() override;
    // Returns the popup of one finished cycle and raises its payment. Each finished cycle has
    // its own popup and its own call; a call whose payment was already made does nothing.
    void hide_money(int payment);
    // Before a model-tier rebuild destroys the station: cycles that finished earlier are paid
    // now, a running one is cut short (counted for the prisoner, never paid), and a prisoner
    // still walking here is handed back for a new choice.
    void StopWorkForUpgrade();

    void ProLinePlayAction();
    void PrisonerStopAction();
    void ProLineStopAction();

    // Finished cycles whose payment is still to come.
    int PendingPayments() const { return static_cast<int>(pending_.size()); }

private:
    struct Pending {
        int id;
        engine::Ref<engine::GameObject> popup;
    };
    std::vector<Pending> pending_;
    int nextPayment_ = 0;

    void pay();
    // The end of a cycle, out of the per-frame step: its effects, the line's notice, the first-work guide.
    void finishCycle();
};

} // namespace prison
