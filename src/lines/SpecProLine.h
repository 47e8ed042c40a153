// A special (batch) line's workstation: reserved by the prisoner manager, started with the whole batch, timed alone.
#pragma once

#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Template.h"
#include "lines/StationCycle.h"

namespace prison {

class Prisoner;

// On every special station model ("Prefabs/Building/SpecProLineN/SpecPLN_lvK"). The prisoner
// manager only reserves a station (isOrder, savePrisoner) and sends the prisoner to its
// workPoint; the line's manager starts every station's cycle together. The station pays
// nothing itself: the first cycle to end makes the manager pay the whole batch.
// Template properties: {"workPoint", "lookPoint": node paths of points, "ps": a particle
// system's node path, "invisibles": [node paths]}.
class SpecProLine : public StationCycle {
public:
    ~SpecProLine() override;
    static void ReadTemplateProperties(SpecProLine& c, const nlohmann::json& j, const engine::TemplateContext& ctx);

    static constexpr const char* kUpgradeClothes = "textures/JY_juese";
    static constexpr float kPopupSeconds = 1.0f;

    engine::Vector3 lookPos; // what a seated prisoner faces on line 4

    void Awake() override;
    void Update() override { WorkAction(); }

    void PrisonerArrived(Prisoner* prisoner);
    void AllSpecProLineWork(float workingTime);
    void WorkAction();
    void AfterFinishWork() override;
    // Before a model-tier rebuild destroys the station: a running cycle ends as at its end (its
    // prisoner released, no popup), a prisoner still walking here is handed back.
    void StopWorkForUpgrade();
    // Returns one popup to the pool; each finished cycle's delayed call returns its own.
    void hide_money(engine::GameObject* popup);

    void ProLinePlayAction();
    void PrisonerStopAction();
    void ProLineStopAction();

    // The main texture of the prisoner's first skinned mesh.
    static void SetPrisonerClothes(Prisoner* p, const std::string& texture);

    void SetlookPos(engine::Vector3 pos) { lookPos = pos; }
    engine::Vector3 GetLookPoint() const { return lookPos; }

    // Popups shown and not yet returned.
    int ShownPopups() const { return static_cast<int>(popups_.size()); }

private:
    std::vector<engine::Ref<engine::GameObject>> popups_;

    // The end of a cycle, out of the per-frame step: its effects and the line's notice.
    void finishCycle();
};

} // namespace prison
