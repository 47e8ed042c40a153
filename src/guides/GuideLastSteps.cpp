// The tutorial's last steps and the first-release guide.
#include "guides/GuideLastSteps.h"

#include <nlohmann/json.hpp>

#include "data/state/GameDataLinks.h"
#include "data/state/GameDataMgr.h"
#include "engine/Transform.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/text/Localization.h"
#include "ui/CameraCtrl.h"
#include "ui/JaCenter.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "world/facilities/VendingMachineMgr.h"

namespace prison {
namespace {

// Plays the closing tutorial steps as separate UI panels, then the guide for the first released
// prisoner. In the steps that lead on from here, continue or close destroys the panel and opens
// the next one by path, so the chain lives in those handlers. The steps share one flag in
// GameDataMgr, bInGuideUIStage: the two hole steps clear it while they wait for a tap in the scene
// and set it again in OnDestroy. GuideSafetyLevel4 ends the chain by marking the tutorial complete
// and clearing the flag. The release guide uses a flag of its own, bInNonForceGuideStage.
constexpr float kAutoSeconds = 10.0f;

// Skips the write when there is no GameDataMgr instance, so OnDestroy can call it late in a
// teardown.
void setGuideStage(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = on;
}
void setNonForced(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInNonForceGuideStage = on;
}
// An empty reference is skipped, so a part the template lacks does not stop the step.
void show(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}
void setText(const engine::Ref<engine::Text>& t, const char* key) {
    if (engine::Text* text = t.get()) text->setText(Localization::Get(key));
}
void open(const char* step) {
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowPanelSync(step, E_UI_Layer::System, false);
}

} // namespace

// ---- vending machine ----

void GuideVendingMachine1::Start() {
    // The next step goes away when the machine is tapped while it holds money, so the money has to
    // be there by then.
    if (VendingMachineMgr* vending = VendingMachineMgr::Instance.get()) vending->CreateOnceMoney();
    ShowSpeaker();
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    Talk("GuidePanel2_tips13", 0.0f, false);
    ScheduleAutoContinue(kAutoSeconds, [this] { OnButtonContinueClicked(); });
    // The continue button is brought up on arrival, so for the 1.6 s of the flight a touch does
    // nothing. The 10 s timer runs from Start, which leaves about 8.4 s to read after the camera
    // lands.
    Fly({FramingPoint(kPoint, FramedObject("VM")), 1.6f, true, true}, [this] { ShowContinue(); });
}

// Reached from the button, a touch or the timer. The timer is cancelled first, so a tap at 4 s
// does not leave a second continue pending.
void GuideVendingMachine1::OnButtonContinueClicked() {
    PlayClick();
    CancelAutoContinue();
    killAllTweens();
    engine::GameObject::Destroy(gameObject());
    // Must come before the open: the next panel's Start clears this flag, and setting it
    // afterwards could undo that while the hole waits for its tap.
    setGuideStage(true);
    open("Guide/GuideVendingMachine2");
}

void GuideVendingMachine1::OnScreenTouched() {
    if (ContinueShown()) OnButtonContinueClicked();
}

void GuideVendingMachine2::Start() {
    HoleOverSceneObject(FramedObject("VM"));
    SizeHole(200, 350);
    setGuideStage(false);
}

// Sets the flag that Start cleared, whoever removes the step, and shrinks the hole to nothing
// before the base class tears down.
void GuideVendingMachine2::OnDestroy() {
    setGuideStage(true);
    SizeHole(0, 0);
    GuideStep::OnDestroy();
}

// Opens no next panel; the flag and the hole are left to OnDestroy.
void GuideVendingMachine2::OnCloseButtonClicked() {
    PlayClick();
    engine::GameObject::Destroy(gameObject());
}

// ---- security level ----

void GuideSafetyLevel1::Start() {
    ShowSpeaker();
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    // Has no arrival callback, so nothing in this step waits for the camera, unlike the vending
    // machine flight.
    Fly({FramingPoint(kPoint, FramedObject("RoomYinXiao")), 1.6f, true, false, true});
    Talk("GuidePanel2_tips5", 0.5f);
    ScheduleAutoContinue(kAutoSeconds, [this] { OnButtonContinueClicked(); });
}

void GuideSafetyLevel1::OnButtonContinueClicked() {
    CancelAutoContinue();
    open("Guide/GuideSafetyLevel2");
    engine::GameObject::Destroy(gameObject());
}

void GuideSafetyLevel1::OnScreenTouched() {
    if (ContinueShown()) OnButtonContinueClicked();
}

void GuideSafetyLevel2::Awake() {
    GuideStep::Awake();
    engine::Binder(this, "UI/Guide/GuideSafetyLevel2").Optional("finger", "finger", finger);
}

void GuideSafetyLevel2::Start() {
    HoleOverSceneObject(FramedObject("RoomYinXiao"));
    SizeHole(400, 300);
    Bob(finger.get()); // laid 300 below the hole in the template
    setGuideStage(false);
}

// Pairs with the clear in Start, so the flag is set again even when the step is removed from
// outside.
void GuideSafetyLevel2::OnDestroy() {
    setGuideStage(true);
    GuideStep::OnDestroy();
}

void GuideSafetyLevel3::ReadTemplateProperties(GuideSafetyLevel3& g, const nlohmann::json& p,
                                               const engine::TemplateContext&) {
    ReadBuilds(g, p);
}

// Expects the jail centre to be open already and finds it and its security tab by tag. Whatever is
// missing is passed to Cover as null.
void GuideSafetyLevel3::Start() {
    if (engine::GameObject* free = Child("txt_forFree"))
        if (auto* t = free->GetComponent<engine::Text>()) t->setText(Localization::Get("GuidePanel1_tips12"));
    engine::GameObject* centre = engine::GameObject::FindWithTag("JailCenter");
    jailCenter = engine::Ref<engine::GameObject>(centre);
    engine::GameObject* tab = engine::GameObject::FindWithTag("JaTab");
    ja_tab = engine::Ref<JaCenter>(tab ? tab->GetComponent<JaCenter>() : nullptr);
    engine::GameObject* upgrade = ja_tab && ja_tab->upgradeButton ? ja_tab->upgradeButton->gameObject() : nullptr;
    Cover(upgrade, centre ? engine::Binder::FindChild(centre, "btn_close") : nullptr);
}

// The copy passes the click to the tab's own handler, so the upgrade runs through the same code as
// the real button. The step moves on to the close button even if the tab is gone.
void GuideSafetyLevel3::OnSjButtonClicked() {
    if (JaCenter* ja = ja_tab.get()) ja->OnUpgradeButtonClicked();
    SwitchToClose();
}

void GuideSafetyLevel3::OnCloseButtonClosed() {
    StopHands();
    PlayClick();
    if (engine::GameObject* centre = jailCenter.get()) engine::GameObject::Destroy(centre);
    engine::GameObject::Destroy(gameObject());
    open("Guide/GuideSafetyLevel4");
}

// ---- task bar, the end of the chain ----

void GuideSafetyLevel4::Awake() {
    GuideStep::Awake();
    engine::Binder(this, "UI/Guide/GuideSafetyLevel4")
        .Optional("layer_1", "layer_1", layer_1)
        .Optional("layer_2", "layer_2", layer_2)
        .Optional("taskBtn", "taskBtn", taskBtn)
        .Optional("closeBtn", "closeBtn", closeBtn)
        .Optional("finger", "finger", finger)
        .Optional("maskBG", "maskBG", maskBG)
        .Optional("txt_start", "txt_start", txt_start)
        .Optional("txt_warden_1", "txt_warden_1", txt_warden_1)
        .Optional("txt_start_1", "txt_start_1", txt_start_1)
        .Optional("txt_jieshao_1", "txt_jieshao_1", txt_jieshao_1);
}

// Everything stays hidden during the 1.3 s flight and the 0.5 s after it, so OpenPanel_1 runs
// about 1.8 s after Start.
void GuideSafetyLevel4::Start() {
    show(layer_1, false);
    show(layer_2, false);
    show(taskBtn, false);
    Fly({FramingPoint(kPoint, FramedObject("PL1")), 1.3f, true, false},
        [this] { Invoke([this] { OpenPanel_1(); }, 0.5f); });
}

// Looked up afresh on each call, so callers must handle null when the HUD or its bar is absent.
engine::GameObject* GuideSafetyLevel4::bar() const {
    MainPanel* hud = MainPanel::Instance.get();
    engine::GameObject* strip = hud ? hud->TaskBarGo.get() : nullptr;
    return strip ? engine::Binder::FindChild(strip, "bg") : nullptr;
}

void GuideSafetyLevel4::OpenPanel_1() {
    show(maskBG, false);
    // The HUD's bottom icons are called up before SetPos reads the bar's place; LateUpdate
    // corrects the copies if the bar moves afterwards.
    if (MainPanel* hud = MainPanel::Instance.get()) hud->ShowDownUI();
    SetPos();
    SetDoTween();
    setText(txt_warden_1, "GuidePanel1_tips1");
    setText(txt_start_1, "GuidePanel2_tips12");
    setText(txt_jieshao_1, "GuidePanel1_tips27");
    OnClick(taskBtn.get(), [this] { taskBtnOnClick(); });
    show(layer_1, true);
    show(taskBtn, true);
}

void GuideSafetyLevel4::SetPos() {
    engine::GameObject* bg = bar();
    for (engine::GameObject* g : {taskBtn.get(), mask.get()}) {
        if (!g || !bg) continue;
        PlaceCopy(g, bg);
        // The size is set after PlaceCopy so that kBarSize is what remains, for the tap copy and
        // the hole alike.
        if (engine::RectTransform* r = engine::RectTransform::Of(g)) r->setSizeDelta(kBarSize);
    }
}

void GuideSafetyLevel4::SetDoTween() {
    // LateUpdate calls this repeatedly while the bar moves, so the old bobbing is stopped before
    // the finger is placed and started again.
    StopHand(finger.get());
    PlaceHand(finger.get(), taskBtn.get(), 150.0f);
    Bob(finger.get());
}

void GuideSafetyLevel4::LateUpdate() {
    GuideStep::LateUpdate();
    engine::GameObject* bg = bar();
    engine::GameObject* copy = taskBtn.get();
    // Ends the following once taskBtnOnClick has hidden the copy, and holds it off before
    // OpenPanel_1 shows it.
    if (!bg || !copy || !copy->activeInHierarchy()) return;
    const engine::Vector2 at = engine::RectTransform::Of(bg)->ScreenPosition();
    const engine::Vector2 mine = engine::RectTransform::Of(copy)->ScreenPosition();
    // Offsets under 0.5 are ignored: 0.2 changes nothing, 3 moves the copies and restarts the
    // finger. Without this limit the bobbing would restart every frame and never be seen.
    if ((at - mine).magnitude() < 0.5f) return;
    SetPos();
    SetDoTween();
}

void GuideSafetyLevel4::taskBtnOnClick() {
    show(layer_1, false);
    // Layer 1's hole is gone now, so the plain shade takes over behind layer 2.
    show(maskBG, true);
    show(taskBtn, false);
    StopHand(finger.get());
    ShowSpeaker();
    setText(txt_start, "GuidePanel2_tips12");
    if (engine::Text* line = Txt_jieshao.get()) line->setText(Localization::Get("GuidePanel2_tips11"));
    OnClick(closeBtn.get(), [this] { OnButtonContinueClicked(); });
    show(layer_2, true);
}

void GuideSafetyLevel4::OnButtonContinueClicked() {
    GameDataLinks::SetUserGuideComplete(1);
    PlayClick();
    setGuideStage(false);
    if (MainPanel* hud = MainPanel::Instance.get()) hud->ShowOtherIcons();
    engine::GameObject::Destroy(gameObject());
}

// ---- the first release ----

void GuideReleasePrison::Start() { ShowSpeaker(); }

// The prisoner is kept as a Ref and tested again on arrival, because he may be gone by the end of
// the 1.2 s flight. With null the flight still runs and the camera follows nobody.
void GuideReleasePrison::Init(engine::Transform* prisoner) {
    tr_prisoner = engine::Ref<engine::Transform>(prisoner);
    setNonForced(true);
    show(mask, false);
    show(content, false);
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    Fly({FramingPoint(kPoint, prisoner ? prisoner->gameObject() : nullptr), 1.2f, true, false}, [this] {
        if (CameraCtrl* cam = CameraCtrl::Instance.get(); cam && tr_prisoner)
            cam->FollowTarget(tr_prisoner->gameObject());
        // Together with the flight this puts the text about 2.2 s after Init.
        Invoke([this] { AfterInit(); }, 1.0f);
    });
}

void GuideReleasePrison::AfterInit() {
    show(mask, true);
    show(content, true);
    Talk("GuidePanel1_tips26", 2.0f);
    ScheduleAutoContinue(6.0f, [this] { OnButtonContinueClicked(); });
}

void GuideReleasePrison::OnButtonContinueClicked() {
    CancelAutoContinue();
    PlayClick();
    // Ends the following begun on arrival; otherwise the camera would stay on the prisoner after
    // the guide has gone.
    if (CameraCtrl* cam = CameraCtrl::Instance.get()) cam->StopFollow();
    show(mask, false);
    killAllTweens();
    engine::GameObject::Destroy(gameObject());
}

void GuideReleasePrison::OnScreenTouched() {
    if (ContinueShown()) OnButtonContinueClicked();
}

// Clears the flag set in Init, however the guide ends.
void GuideReleasePrison::OnDestroy() {
    setNonForced(false);
    GuideStep::OnDestroy();
}

} // namespace prison
