// The tutorial's opening step.
#include "guides/GuidePanel1.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/presentation/Camera.h"
#include "ui/UIManager.h"

namespace prison {
namespace {

// Runs the tutorial's opening: four spoken lines, a camera flight, then a wait for the first
// arrival. stage carries the progress, 1 to 4 while the lines are spoken and 5 once the flight's
// zoom has ended. The continue button, the touch catcher and the timer all lead to GotoNextStage.
// The arrival event just sets a flag, so it may come during the talk; Update hands over when both
// flag and stage are ready.
constexpr float kPause = 0.5f;
constexpr float kFirstAuto = 10.0f;
constexpr float kLaterAuto = 12.0f;
constexpr float kFlySeconds = 1.5f;
constexpr float kSizeSeconds = 3.0f;

} // namespace

void GuidePanel1::ReadTemplateProperties(GuidePanel1& g, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "cameraNewPos", g.cameraNewPos);
    engine::ReadProperty(p, "cameraNewRotation", g.cameraNewRotation);
    engine::ReadProperty(p, "cameraNewSize", g.cameraNewSize);
    engine::ReadProperty(p, "cameraPos", g.cameraPos);
    engine::ReadProperty(p, "cameraRotation", g.cameraRotation);
    engine::ReadProperty(p, "cameraSize", g.cameraSize);
}

void GuidePanel1::Awake() {
    GuideStep::Awake();
    subscriptions_.Listen<EventDefine::GuideFirstArriveGate>(this, &GuidePanel1::OnGuideFirstArriveGate);
}

void GuidePanel1::Start() {
    if (GameDataMgr* mgr = GameDataMgr::Instance.get()) mgr->bInGuideUIStage = true;
    ShowSpeaker();
    CanvasBot = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("CanvasBot"));
    CanvasTop = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("CanvasTop"));
    if (engine::GameObject* bot = CanvasBot.get()) bot->SetActive(false);
    if (engine::GameObject* top = CanvasTop.get()) top->SetActive(false);
    if (engine::Camera* cam = engine::Camera::main()) {
        cam->transform()->setPosition(cameraNewPos);
        cam->transform()->setEulerAngles(cameraNewRotation);
        cam->orthographicSize = cameraNewSize;
    }
    GameDataLinks::SetUserGuideComplete(0);
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    Talk("GuidePanel1_tips2", kPause);
    // The timer starts together with the talk: the button shows after 0.8 s of typing and the 0.5
    // s pause, which leaves about 8.7 s to use it before the step goes on by itself.
    ScheduleAutoContinue(kFirstAuto, [this] { CheckGotoNextStage(); });
}

void GuidePanel1::Update() {
    utime += engine::Time::deltaTime();
    if (utime < kCheckSeconds) return;
    utime = 0;
    if (!bPrisonerArriveGate || stage <= 4) return;
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuideGateUpgrade1", E_UI_Layer::System, false);
    engine::GameObject::Destroy(gameObject());
}

void GuidePanel1::OnButtonContinueClicked() {
    PlayClick();
    GotoNextStage();
}

void GuidePanel1::OnScreenTouched() {
    // A touch while the line is still being typed does nothing, because Talk hides the button
    // until the pause is over.
    if (ContinueShown()) OnButtonContinueClicked();
}

void GuidePanel1::CheckGotoNextStage() {
    if (ContinueShown()) GotoNextStage();
}

void GuidePanel1::GotoNextStage() {
    if (stage >= 1 && stage <= 3) {
        ++stage;
        // stage is already raised here: 1 becomes 2 and speaks tips3, 3 becomes 4 and speaks
        // tips5. Start has spoken tips2.
        Talk("GuidePanel1_tips" + std::to_string(stage + 1), kPause);
        // Replaces the pending timer, so one started for the previous line cannot cut this one
        // short.
        ScheduleAutoContinue(kLaterAuto, [this] { CheckGotoNextStage(); });
    } else if (stage == 4) {
        StopBlink();
        if (engine::GameObject* box = content.get()) box->SetActive(false);
        flyIn();
    }
}

void GuidePanel1::flyIn() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Transform* t = cam->transform();
    engine::Animate::Move(t, cameraPos, kFlySeconds).SetEase(engine::Ease::Linear);
    engine::Animate::Rotate(t, cameraRotation, kFlySeconds).SetEase(engine::Ease::Linear);
    engine::Ref<engine::Camera> camera(cam);
    engine::Animate::To([camera] { return camera ? camera->orthographicSize : 0.0f; },
                        [camera](float v) {
                            if (engine::Camera* c = camera.get()) c->orthographicSize = v;
                        },
                        cameraSize, kSizeSeconds, cam)
        .OnComplete(Guarded([this] {
            // The zoom outlasts the move and the turn (3 s against 1.5 s), so the handover waits
            // for the whole flight; clearing utime puts the first check half a second later.
            stage = 5;
            utime = 0;
        }));
}

} // namespace prison
