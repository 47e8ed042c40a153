// The renovation and permanent-effect guides.
#include "guides/RenovatePermanentGuides.h"

#include "data/state/GameDataMgr.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Text.h"
#include "features/lines/PLYongJiuPanel.h"
#include "features/lines/PLinePanel.h"
#include "features/renovation/RebuildItemGrid.h"
#include "features/renovation/RebuildPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/controls/PageView.h"
#include "framework/text/Localization.h"

namespace prison {
namespace {

// Leads the player through two features by laying copies of real buttons over the interface and
// pointing a hand at them. The renovation guide talks through three stages, opens the renovation
// panel with its second step, and there starts the renovation of page 1. The permanent-effects
// guide flies to the first line, and its second step switches that line's panel to the right tab.
// Both pairs share state through flags in GameDataMgr: bInGuideUIStage is raised by the first
// renovation step and must survive the change to the second, while bInNonForceGuideStage lasts as
// long as GuidePermanent1.
constexpr float kPause = 0.5f;
constexpr float kFirstAuto = 10.0f;
constexpr float kSecondAuto = 12.0f;
const engine::Vector3 kFirstLinePoint{139.3f, 122.4f, 120.37f};

void SetGuideUIStage(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInGuideUIStage = on;
}
void SetNonForced(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInNonForceGuideStage = on;
}

// Page 1 of the renovation panel: its page object (the first level to renovate to).
RebuildItemGrid* PageOne() {
    engine::GameObject* panel = engine::GameObject::FindWithTag("renovatePanel");
    if (!panel) return nullptr;
    for (RebuildItemGrid* page : panel->GetComponentsInChildren<RebuildItemGrid>(true))
        if (page->index == 1) return page;
    // Reached when the panel has no page with index 1. Callers must accept null, both for this and
    // for a panel that is not open.
    return nullptr;
}

} // namespace

// ---- R1 ----

void GuideRenovate1::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name()).Optional("tr_img_icon", "tr_img_icon", tr_img_icon);
    OnClick(tr_img_icon.get(), [this] { OnRenovateIconClicked(); });
    // go_btn_continue is inherited and not bound in this class, which is one reason the base Awake
    // has to run first.
    OnClick(go_btn_continue.get(), [this] { OnButtonContinueClicked(); });
    OnClick("touch", [this] { OnScreenTouched(); });
}

void GuideRenovate1::Start() {
    SetGuideUIStage(true);
    ShowSpeaker();
    Talk("GuidePanel2_tips1", kPause);
    // The timer goes through CheckGotoNextStage just like the button and the screen tap, so all
    // three obey the same test.
    ScheduleAutoContinue(kFirstAuto, [this] { CheckGotoNextStage(); });
    PlaceCopy(tr_img_icon.get(), engine::GameObject::FindWithTag("renovateIconTag"));
    Punch(tr_hand.get(), {20, 0, 0});
    // The copy is already placed over the HUD icon but stays hidden until the third talk line, so
    // it cannot be tapped early.
    if (engine::GameObject* copy = tr_img_icon.get()) copy->SetActive(false);
}

void GuideRenovate1::OnDestroy() {
    // Scene taps stay blocked until the renovation reloads the scene; a guide that goes before
    // any renovation began (the incident tutorial clears "mid") must not leave them blocked.
    if (!handedOver_ && !RebuildItemGrid::RenovationBegun()) SetGuideUIStage(false);
    GuideStep::OnDestroy();
}

void GuideRenovate1::OnButtonContinueClicked() {
    PlayClick();
    CheckGotoNextStage();
}

void GuideRenovate1::OnScreenTouched() { CheckGotoNextStage(); }

void GuideRenovate1::CheckGotoNextStage() {
    // Taps anywhere on the screen land here, so they count only while the continue button is
    // showing.
    if (ContinueShown()) GotoNextStage();
}

void GuideRenovate1::GotoNextStage() {
    // Hidden first, so that a further tap or a late timer fails the ContinueShown test instead of
    // skipping a line. At stage 3 no branch matches, and the guide can go on only through the icon
    // copy.
    HideContinue();
    if (stage == 1) {
        stage = 2;
        Talk("GuidePanel2_tips2", kPause);
        ScheduleAutoContinue(kSecondAuto, [this] { CheckGotoNextStage(); });
    } else if (stage == 2) {
        stage = 3;
        // The last line waits for the player, so the timer of the second line must not fire into
        // it.
        CancelAutoContinue();
        Talk("GuidePanel2_tips3", kPause, false, [this] {
            engine::GameObject* copy = tr_img_icon.get();
            if (!copy) return;
            copy->SetActive(true);
            // The copy's red dot as the HUD's renovation icon shows its own now.
            engine::GameObject* real = engine::GameObject::FindWithTag("renovateIconTag");
            if (engine::GameObject* dot = engine::Binder::FindChild(copy, "hongdian"))
                dot->SetActive(MainPanel::IsHondDianTaged(real));
        });
    }
}

void GuideRenovate1::OnRenovateIconClicked() {
    PlayClick();
    if (UIManager* ui = UIManager::Instance.get()) {
        // Opened before the second step, whose Start finds this panel by its tag to turn it to
        // page 1.
        ui->ShowPanelSync("RebuildPanel", E_UI_Layer::Mid, false);
        // True only if the second step really opened. OnDestroy then leaves the scene taps blocked
        // for that step to release; if opening failed, the flag stays false and they are released
        // here, unless a renovation has begun.
        handedOver_ = ui->ShowPanelSync("Guide/GuideRenovate2", E_UI_Layer::Mid, false) != nullptr;
    }
    killAllTweens();
    engine::GameObject::Destroy(gameObject());
}

// ---- R2 ----

void GuideRenovate2::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("hi_btn_jz", "hi_btn_jz", hi_btn_jz)
        .Optional("tr_hand_jz", "tr_hand_jz", tr_hand_jz)
        .Optional("txt_cost", "txt_cost", txt_cost);
    OnClick(hi_btn_jz.get(), [this] { OnJzButtonClicked(); });
    // The click sound sits in this lambda and not in the handler, because the timer calls the same
    // handler and should stay silent.
    OnClick(go_btn_continue.get(), [this] {
        PlayClick();
        OnButtonContinueClicked();
    });
}

void GuideRenovate2::Start() {
    panel = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("renovatePanel"));
    if (RebuildPanel* p = panel ? panel->GetComponent<RebuildPanel>() : nullptr)
        if (PageView* pages = p->pageView.get()) pages->pageTo(1);
    if (engine::Text* t = txt_cost.get()) t->setText("本次免费");
    if (engine::GameObject* copy = hi_btn_jz.get()) copy->SetActive(false);
    ShowSpeaker();
    Talk("GuidePanel2_tips4", kPause);
    ScheduleAutoContinue(kAutoContinueSeconds, [this] { OnButtonContinueClicked(); });
}

void GuideRenovate2::OnDestroy() {
    // The second step now answers for the block on scene taps. It lifts the block when it goes
    // without having started a renovation, for example when page 1 was not found.
    if (!renovating_ && !RebuildItemGrid::RenovationBegun()) SetGuideUIStage(false);
    GuideStep::OnDestroy();
}

void GuideRenovate2::OnButtonContinueClicked() {
    // Both the button and the 10 s timer lead here; whichever comes first does the work and the
    // other is ignored.
    if (shown_) return;
    shown_ = true;
    CancelAutoContinue();
    RebuildItemGrid* page = PageOne();
    lo_btn_jz = engine::Ref<engine::GameObject>(page ? engine::Binder::FindChild(page->gameObject(), "btn_jz") : nullptr);
    if (engine::GameObject* copy = hi_btn_jz.get()) {
        copy->SetActive(true);
        PlaceCopy(copy, lo_btn_jz.get());
    }
    // The talk box has done its part; hiding it leaves the button copy and its hand as the thing
    // to tap.
    if (engine::GameObject* box = content.get()) box->SetActive(false);
    Punch(tr_hand_jz.get());
}

void GuideRenovate2::OnJzButtonClicked() {
    killAllTweens();
    if (engine::GameObject* copy = hi_btn_jz.get()) copy->SetActive(false);
    if (RebuildItemGrid* page = PageOne()) {
        // Set before the renovation starts and before the Destroy below, since OnDestroy reads it
        // to decide whether scene taps stay blocked.
        renovating_ = true;
        page->OnAdsWatchedCallback();
    }
    engine::GameObject::Destroy(gameObject());
}

// ---- P1, P2 ----

void GuidePermanent1::Start() {
    SetNonForced(true);
    engine::Ref<engine::GameObject> line(FramedObject("PL1"));
    // The hole and the hand wait for the end of the 0.5 s flight, because the line's place on the
    // screen changes while the camera moves. The line is held as a Ref since it could be gone by
    // then.
    Fly({FramingPoint(kFirstLinePoint, line.get()), 0.5f, true, false},
        [this, line] {
            HoleOverSceneObject(line.get());
            SizeHole(400, 400);
            Punch(tr_hand.get());
        });
}

void GuidePermanent1::OnDestroy() {
    // Lowered on every way out, so the flag does not outlast this guide.
    SetNonForced(false);
    StopHand(tr_hand.get());
    GuideStep::OnDestroy();
}

void GuidePermanent2::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("txt_permanent", "txt_permanent", txt_permanent)
        .Optional("tr_img_icon", "tr_img_icon", tr_img_icon);
    OnClick(tr_img_icon.get(), [this] { OnYongjiuButtonClicked(); });
}

void GuidePermanent2::Start() {
    if (engine::Text* t = txt_permanent.get()) t->setText(Localization::Get("GuidePanel1_tips6"));
    tr_img_yongjiu = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("PLineYongjiu"));
    // Lays the copy over the real tab button, found by tag just above; the copy takes the tap and
    // OnYongjiuButtonClicked acts for the real one.
    PlaceCopy(tr_img_icon.get(), tr_img_yongjiu.get());
    Punch(tr_hand.get());
}

void GuidePermanent2::OnYongjiuButtonClicked() {
    StopHand(tr_hand.get());
    // Several line panels can carry this tag, so the one with line number 0 is picked and the
    // search stops there.
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("PLinePanel"))
        if (auto* line = g->GetComponent<PLinePanel>(); line && line->GetLineNo() == 0) {
            line->OnYJTabButtonClicked();
            break;
        }
    // Comes after the switch above, so the tab's own guide starts with the tab already chosen. If
    // the tab is not found, this guide still closes.
    if (engine::GameObject* tab = engine::GameObject::FindWithTag("PLingYongjiuTab"))
        if (auto* yj = tab->GetComponent<PLYongJiuPanel>()) yj->DoStartYJGuide();
    engine::GameObject::Destroy(gameObject());
}

} // namespace prison
