// The feature guides.
#include "guides/FeatureGuides.h"

#include "data/state/GameDataMgr.h"
#include "engine/ui/Binder.h"
#include "engine/ui/RectTransform.h"
#include "ui/JaCenter.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"

namespace prison {
namespace {

// Runs the one-off guides that draw the player to a feature by laying a hole, a hand or a copied
// icon over the real interface. A step's Awake binds widgets and hooks taps, Start places them,
// and the tap handlers open the real panel or the next guide prefab. The second-line guide is a
// chain of two steps, the first opening the other before it destroys itself. The steps share the
// flag bInNonForceGuideStage on GameDataMgr, and each singleton is looked up at the moment of use
// and passed over when it is null.
void setNonForced(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInNonForceGuideStage = on;
}

constexpr float kHandScale = 0.8f;
constexpr float kHandBelow = -150.0f;

} // namespace

void GuideCrowdStep::Start() {
    ShowSpeaker();
    setNonForced(true);
    // Held as a Ref and copied into the callback: the flight ends after Start has returned, so the
    // object is asked for again then instead of being kept as a raw pointer.
    engine::Ref<engine::GameObject> framed(FramedObject(sceneTag_));
    Fly({FramingPoint(point_, framed.get()), 1.0f, true, false, true},
        [this, framed] { HoleOverSceneObject(framed.get()); });
    TalkThenPoint(key_);
}

// ---- activity ----

void GuideJailActivity1::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name()).Optional("tr_img_icon", "tr_img_icon", tr_img_icon);
    OnClick(tr_img_icon.get(), [this] { OnyinxiaoButtonClicked(); });
}

void GuideJailActivity1::Start() {
    MainPanel* hud = MainPanel::Instance.get();
    PlaceCopy(tr_img_icon.get(), hud ? hud->YinXiaoIcon.get() : nullptr);
    // The hand takes its place from the copy, so the copy has to lie over the HUD icon first.
    PlaceHand(tr_hand.get(), tr_img_icon.get(), kHandBelow, kHandScale);
    Bob(tr_hand.get());
}

void GuideJailActivity1::OnyinxiaoButtonClicked() {
    StopHand(tr_hand.get());
    PlayClick();
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowJiJianPanel();
    // Looked up only after the panel was shown. If the tag or its JaCenter is missing, just the
    // hint is left out and the guide still closes.
    engine::GameObject* tab = engine::GameObject::FindWithTag("JaTab");
    if (JaCenter* ja = tab ? tab->GetComponent<JaCenter>() : nullptr) ja->DoStartActivityGuide();
    engine::GameObject::Destroy(gameObject());
}

// ---- second line ----

void GuidePLine2Build1::Start() {
    ShowSpeaker();
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
    Talk("GuidePanel1_tips7", 4.5f, false, [this] { OnButtonContinueClicked(); });
    ShowContinue();
}

void GuidePLine2Build1::OnButtonContinueClicked() {
    killAllTweens(); // the talk too: a manual continue leaves no automatic one behind
    PlayClick();
    if (UIManager* ui = UIManager::Instance.get())
        ui->ShowPanelSync("Guide/GuidePLine2Build2", E_UI_Layer::System, false);
    engine::GameObject::Destroy(gameObject());
}

void GuidePLine2Build1::OnScreenTouched() {
    // A tap on the screen counts only while the continue button shows, and then takes the same
    // path as the button.
    if (ContinueShown()) OnButtonContinueClicked();
}

void GuidePLine2Build2::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("tr_img_icon", "tr_img_icon", tr_img_icon)
        .Optional("go_clickicon", "go_clickicon", go_clickicon);
    OnClick(tr_img_icon.get(), [this] { OnChanxianButtonClicked(); });
}

void GuidePLine2Build2::Start() {
    if (MainPanel* hud = MainPanel::Instance.get()) tr_img_chanxian = hud->PLBuildIcon;
    if (tr_img_chanxian) {
        // Called by hand once, so that Target already lies over the HUD icon when the hand is
        // placed from it on the next line.
        LateUpdate();
        PlaceHand(tr_hand.get(), Target ? Target->gameObject() : nullptr, kHandBelow, kHandScale);
        Bob(tr_hand.get());
    }
    setNonForced(true);
}

void GuidePLine2Build2::LateUpdate() {
    GuideStep::LateUpdate();
    engine::GameObject* icon = tr_img_chanxian.get();
    if (!icon) return;
    PlaceCopy(Target ? Target->gameObject() : nullptr, icon);
    PlaceCopy(tr_img_icon.get(), icon);
}

void GuidePLine2Build2::OnDestroy() {
    // Lowered here and not in the tap handler, which leaves the step alive: whatever destroys the
    // step also ends the stage.
    setNonForced(false);
    GuideStep::OnDestroy();
}

void GuidePLine2Build2::OnChanxianButtonClicked() {
    PlayClick();
    // On the line-building tab, as the HUD icon under the copy opens it: that tab takes the guide
    // over. The centre's own first tab is the security tab, which would leave the guide in place.
    if (UIManager* ui = UIManager::Instance.get()) ui->ShowProductLineMgrPanel();
    if (engine::GameObject* click = go_clickicon.get()) click->SetActive(false);
}

} // namespace prison
