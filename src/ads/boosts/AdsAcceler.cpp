// The boost buttons' presses, free trials and advert path.
#include "ads/boosts/AdsAcceler.h"

#include "ads/MyMetaVelm.h"
#include "ads/boosts/AdsAccelerTrail.h"
#include "ads/boosts/BoostGrant.h"
#include "ads/boosts/Shouzhi.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "framework/text/ProjectTools.h"
#include "framework/timers/TimerSys.h"
#include "ui/MainPanel.h"
#include "ui/UIManager.h"
#include "ui/effects/UIEffect.h"

namespace prison {

namespace {

// Turns a press of a boost button into a trial panel, an offer panel or a video, and hands the
// finished video to boosts::Grant. OnPress chooses by the red dot, which RefreshState derives from
// the stored trial flag, so RefreshState has to run after that flag changes. What differs between
// the buttons sits in the row each subclass returns, while the flow itself is shared.
// ShowAfterTips is also used by the trial panels, which hang their delayed destruction on its
// second step.
void tip(const std::string& text, float y = 0) {
    if (text.empty()) return;
    if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(text, true, 0, y);
}

// A null key gives an empty string, which tip() skips, so a row can leave a message out.
std::string text(const char* key) { return key ? Localization::Get(key) : std::string(); }

} // namespace

void ShowAfterTips(const std::string& first, const std::string& second, float delayMs, std::function<void()> before) {
    tip(first);
    // The timer fires after the caller has returned, so the second text and the callback are
    // captured by value. The callback runs even if both texts are empty.
    TimerSys::Instance()->AddTimer(
        [second, before = std::move(before)] {
            if (before) before();
            tip(second);
        },
        delayMs, TimeUnit::MilliSecond, 1);
}

AdsAcceler* AdsAcceler::Of(function_Type type) {
    // Finds the cycle by its object path and takes the component beside it, so the result is null
    // if either one is absent.
    TransportPrisonerTime* cycle = TransportPrisonerTime::At(TransportPrisonerTime::PathOf(type));
    return cycle ? cycle->GetComponent<AdsAcceler>() : nullptr;
}

void AdsAcceler::Awake() {
    if (auto* button = GetComponent<engine::Button>())
        button->AddListener([self = engine::Ref<AdsAcceler>(this)] {
            if (AdsAcceler* a = self.get()) a->OnPress();
        });
}

void AdsAcceler::Start() { RefreshState(); }

bool AdsAcceler::TrialUsed() const { return GamePlayerPrefs::GetInt(row().flagKey, 0) != 0; }

// Exactly one of the two marks is shown: flag 0 gives the dot, any other value the advert icon.
// Either object may be unset.
void AdsAcceler::RefreshState() {
    const bool used = TrialUsed();
    if (engine::GameObject* icon = adsicon.get()) icon->SetActive(used);
    if (engine::GameObject* dot = hongdian.get()) dot->SetActive(!used);
}

void AdsAcceler::OnPress() {
    engine::GameObject* dot = hongdian.get();
    // The decision rests on the dot as displayed and not on the stored flag. A button with no dot
    // assigned therefore goes to the offer panel.
    if (dot && dot->activeSelf()) {
        OnButtonClicked();
        return;
    }
    // The row holds a pointer to a MainPanel member function, called here on the live HUD.
    if (MainPanel* hud = MainPanel::Instance.get()) (hud->*row().offerPanel)();
}

void AdsAcceler::OnButtonClicked() {
    engine::GameObject* dot = hongdian.get();
    // OnPress has already checked the dot, so this branch serves direct callers: with no trial on
    // show they go straight to the video.
    if (!dot || !dot->activeSelf()) {
        OnAdsButtonClicked();
        return;
    }
    AudioMgr::getInstance()->PlaySound("btnClicked");
    UIManager* ui = UIManager::Instance.get();
    if (!ui) return;
    const AdsAccelerRow& r = row();
    // Rows without this mark just open their panel; the steps further down place the hand and need
    // the panel object that MyShowPanel returns.
    if (!r.placedByMyShowPanel) {
        ui->ShowPanel(r.trialPanel, E_UI_Layer::Mid);
        return;
    }
    engine::GameObject* panel = ui->MyShowPanel(r.trialPanel);
    Shouzhi* hand = shouzhi.get();
    // The panel is already open at this point; only the hand is left out when something is missing
    // or the trial is used.
    if (!panel || !hand || TrialUsed()) return;
    // The trial panel needs the hand so that it can send it home when dismissed or switch it off
    // when the trial is taken.
    if (auto* trial = panel->GetComponent<AdsAccelerTrail>()) trial->shouzhi = engine::Ref<Shouzhi>(hand);
    // Retarget before SetOut, so the hand points at the trial button once it is drawn over the
    // panel. If the child is not found, the old target stays.
    if (engine::Transform* target = ProjectTools::FindChildByName(panel->transform(), "btn_trail"))
        hand->Target = engine::Ref<engine::Transform>(target);
    hand->SetOut();
}

void AdsAcceler::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& facade = MyMetaVelm::Get();
    const AdsAccelerRow& r = row();
    if (!facade.CheckHasVideo(VTYPE::VIDEO)) {
        tip(text(r.noAdvertTipKey), kTipHeight);
        return;
    }
    // The row's placement is a pointer to a shared string, read at the moment the video is
    // requested.
    facade.ShowVideo(VTYPE::VIDEO, MyMetaVelm::Bound(this, [this](bool done) { OnAdsWatchedCallback(done); }),
                     *r.placement);
}

void AdsAcceler::OnAdsWatchedCallback(bool isTrue) {
    if (!isTrue) return;
    const AdsAccelerRow& r = row();
    // The callback captures plain values and looks the cycle up again, since it runs when the
    // camera glide ends. Grant writes the cycle's state before calling it, so the 50 is set last.
    boosts::Grant(r.boost, r.advertPoint, [type = r.boost, wait50 = r.advertNextWait50] {
        if (!wait50) return;
        if (TransportPrisonerTime* cycle = TransportPrisonerTime::At(TransportPrisonerTime::PathOf(type)))
            cycle->circulateTime = 50;
    });
    EventCenter::Send<EventDefine::AdsWatched>();
    // The first tip appears while the camera is still gliding for 1 s; the second follows at 2 s,
    // after the glide.
    ShowAfterTips(text(r.advertTips[0]), text(r.advertTips[1]), kSecondTipMs);
}

// ---- the family ----

const AdsAccelerRow& AdsAccelerGate::row() const {
    // Built on the first call and kept for the whole run, so callers may hold references to it.
    // The two camera points share their height but differ in x and z: 176.2 and 109.7 after an
    // advert, 165.7 and 99.3 after the trial.
    static const AdsAccelerRow r{function_Type::jiasutongdao,
                                 GameGamePlayerPrefsKey::adsAccelerGate,
                                 "AdsAccelerGateTrail",
                                 true,
                                 "SalePanel_name2",
                                 &OmbraAndroidSdkParam::enterx2,
                                 {176.2f, 122.4f, 109.7f},
                                 {165.7f, 122.4f, 99.3f},
                                 {"GuidePanel1_tips24", "AdsPanel_Tip_Name3"},
                                 false,
                                 &MainPanel::OnJiasutongdaoButtonClicked};
    return r;
}

const AdsAccelerRow& AdsAccelerPrisoner::row() const {
    // The advert and the trial send the camera to the same point here. The fields are filled by
    // position, so their order must match AdsAccelerRow.
    static const AdsAccelerRow r{function_Type::yunshuqiufan,
                                 GameGamePlayerPrefsKey::adsAccelerPrisoner,
                                 "AdsTransportPrisonerTrail",
                                 false,
                                 "AdtDoublePanel_name3",
                                 &OmbraAndroidSdkParam::productionx2,
                                 {165.7f, 122.4f, 99.3f},
                                 {165.7f, 122.4f, 99.3f},
                                 {"NewAddTipS_name9", "NewAddTipS_name10"},
                                 false,
                                 &MainPanel::OnTransportPrisonerButtonClicked};
    return r;
}

const AdsAccelerRow& AdsAccelerProduce::row() const {
    // The one row that turns on the 50 s wait, which OnAdsWatchedCallback applies after an advert;
    // the trial path does not read that field.
    static const AdsAccelerRow r{function_Type::jiasushengchan,
                                 GameGamePlayerPrefsKey::adsAccelerProduce,
                                 "AdsAccelerProduceTrail",
                                 false,
                                 "SalePanel_name2",
                                 &OmbraAndroidSdkParam::prisonerx2,
                                 {139.3f, 122.4f, 120.37f},
                                 {139.3f, 122.4f, 120.37f},
                                 {"GuidePanel1_tips19", "GuidePanel1_tips20"},
                                 true,
                                 &MainPanel::OnJiasushengchanButtonClicked};
    return r;
}

} // namespace prison
