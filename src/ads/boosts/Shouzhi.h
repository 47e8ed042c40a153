// The gate boost's pointing hand: leads a new player from the gate button to its free trial.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Transform;
} // namespace engine

namespace prison {

class TransportPrisonerTime;

// On the hand object (template properties: Target, yindao1, tp). Switched on by the gate cycle
// 500 ms after the button first shows; switches itself off (and goes for good) once the gate trial
// is used. Each frame it follows its target and shows only over empty Mid and System layers, or
// over the gate trial panel alone on Mid.
class Shouzhi : public engine::Component {
public:
    static constexpr float kShowDelayMs = 500.0f;

    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> yindao1tr; // the home target
    engine::Ref<engine::Transform> yindao1;   // the home parent
    engine::Ref<TransportPrisonerTime> tp;    // the gate button's cycle
    engine::Ref<engine::GameObject> canvas, mid, system;
    engine::Ref<engine::CanvasGroup> cg;
    bool isshow = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Back to the gate button, under its home parent, drawn last there.
    void SetIn();
    // Under the UI root, drawn last: over every panel.
    void SetOut();

    static bool GateTrialUsed();
};

} // namespace prison
