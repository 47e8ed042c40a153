// First step of the new-player tutorial: the warden's introduction, the fly-in to the gate, the wait for the first
// prisoner.
#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "guides/GuideStep.h"

namespace engine {
class TemplateContext;
}

namespace prison {

// The panel "Guide/GuidePanel1" (System layer, root tagged "GuidePanel1"), opened by the game
// state at scene start while the tutorial is unfinished. It hides the HUD, puts the camera at the
// opening view and talks four lines ("GuidePanel1_tips2" to "_tips5"; each continues on the
// button, a touch anywhere once the button shows, or by itself after 10 s, then 12 s), then flies
// the camera to the entrance gate. From then on it checks every 0.5 s whether the first prisoner
// is held at the gate (GuideFirstArriveGate) and hands over to "Guide/GuideGateUpgrade1".
// Widgets: those of GuideStep and the full-screen catcher "touch". Template properties: the
// camera values below, as [x, y, z] or numbers.
class GuidePanel1 : public GuideStep {
public:
    static void ReadTemplateProperties(GuidePanel1& g, const nlohmann::json& p, const engine::TemplateContext& ctx);

    static constexpr float kCheckSeconds = 0.5f;

    int stage = 1;
    engine::Vector3 cameraNewPos{22.2f, 179.8f, 4.0f};
    engine::Vector3 cameraNewRotation{90.0f, -90.0f, 0.0f};
    float cameraNewSize = 107.0f;
    engine::Vector3 cameraPos{176.2f, 122.4f, 109.7f};
    engine::Vector3 cameraRotation{36.0f, -130.0f, 0.0f};
    float cameraSize = 22.0f;
    engine::Ref<engine::GameObject> CanvasTop, CanvasBot;
    float utime = 0.0f;
    bool bPrisonerArriveGate = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnGuideFirstArriveGate() { bPrisonerArriveGate = true; }
    void OnButtonContinueClicked();
    void OnScreenTouched();
    void CheckGotoNextStage();
    void GotoNextStage();

private:
    void flyIn();
};

} // namespace prison
