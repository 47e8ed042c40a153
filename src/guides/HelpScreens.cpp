// The queue offers, the allowance offer and the idle prisoner's talk.
#include "guides/HelpScreens.h"

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Driver.h"
#include "engine/TemplateProperties.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "framework/timers/TimerSys.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// Drives the help panels that sit outside the tutorial: two offers that trade a video for a speed
// boost, one that pays out income for a video, and a plain talk panel. Each binds its widgets in
// Awake, fills them in Start and is finally destroyed as a whole. In the offers a button press
// checks that a video is available and shows it, and the result comes back to
// OnAdsWatchedCallback, which grants the reward only for a completed video. The boost offers share
// their flow in GuidePrisonQueued and differ in their texts and in how they deliver the boost.
const engine::Vector3 kProductionPoint{139.3f, 122.4f, 120.37f};

// An empty reference is skipped, so a template without one of the optional text widgets still
// opens.
void SetKeyText(const engine::Ref<engine::Text>& t, const char* key) {
    if (engine::Text* text = t.get()) text->setText(Localization::Get(key));
}

void SetNonForced(bool on) {
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->bInNonForceGuideStage = on;
}

// Marks the boost's cycle with `stay`. When `Of` finds no cycle for this boost nothing is set and
// the caller carries on with its reward.
void Stay(function_Type boost) {
    if (TransportPrisonerTime* cycle = TransportPrisonerTime::Of(boost))
        cycle->turnoffLater = TransportPrisoner_Type::stay;
}

} // namespace

// ---- queue offers ----

void GuidePrisonQueued::ReadTemplateProperties(GuidePrisonQueued& c, const nlohmann::json& p,
                                               const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_ads", c.sprs_ads);
}

void GuidePrisonQueued::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("txt_Warden", "txt_Warden", txt_Warden)
        .Optional("txt_jishao", "txt_jishao", txt_jishao)
        .Optional("txt_tip", "txt_tip", txt_tip)
        .Optional("img_ads", "img_ads", img_ads)
        .Optional("goBtnOk", "goBtnOk", goBtnOk);
    // Must follow the binder, which fills goBtnOk. The close button is hooked by its child name
    // instead and needs no reference.
    OnClick(goBtnOk.get(), [this] { OnAdsButtonClicked(); });
    OnClick("btn_close", [this] { OnCloseButtonClicked(); });
}

void GuidePrisonQueued::Start() {
    SetKeyText(txt_Warden, "GuidePanel1_tips1");
    // texts_ comes from the subclass constructor, so this one Start serves both the cell and the
    // gate offer; only the title key is shared.
    SetKeyText(txt_jishao, texts_.jishao);
    SetKeyText(txt_tip, texts_.tip);
    if (engine::Image* img = img_ads.get()) img->sprite = panels::LanguageSprite(sprs_ads);
    SetNonForced(true);
    Fly({kOpeningPoint, kGlideSeconds, true, false, true});
    // A boost already running shows no video button: it cannot be stacked from here.
    if (engine::Driver::shown(texts_.boostCountdown))
        if (engine::GameObject* ok = goBtnOk.get()) ok->SetActive(false);
}

// Static, so that the timer in CloseAfterReward can still show a tip after the panel has been
// destroyed. Without a UIEffect instance the tip is dropped.
void GuidePrisonQueued::Tip(const char* key) {
    if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(Localization::Get(key), true);
}

void GuidePrisonQueued::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    // Tested before showing anything: with no video the player gets the offer's own noVideo tip
    // and the panel stays open for another try.
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        Tip(texts_.noVideo);
        return;
    }
    // The panel may be closed before the result arrives, so the callback holds a Ref and checks it
    // rather than keeping a bare `this`. The call through it is virtual and lands in the cell or
    // the gate version.
    ads.ShowVideo(
        VTYPE::VIDEO,
        [self = engine::Ref<GuidePrisonQueued>(this)](bool completed) {
            if (GuidePrisonQueued* p = self.get()) p->OnAdsWatchedCallback(completed);
        },
        OmbraAndroidSdkParam::AD_Double);
}

void GuidePrisonQueued::OnCloseButtonClicked() {
    PlayClick();
    engine::GameObject::Destroy(gameObject());
}

// Starts a timer of 2.0 * 1000 = 2000 ms and returns at once; switching the panel off is left to
// the caller. The lambda keeps `lastTip` as a bare pointer, so it must outlive the delay: pass
// string literals, as both callers do.
void GuidePrisonQueued::CloseAfterReward(const char* lastTip) {
    engine::Ref<engine::GameObject> panel(gameObject());
    // Owned by the game state, not the panel: the panel is switched off meanwhile.
    TimerSys::Instance()->AddTimer(
        GameDataMgr::Instance.get(),
        [panel, lastTip] {
            // The Ref covers a panel that went earlier by another way: the destruction is then
            // skipped, but the closing tip still appears.
            if (engine::GameObject* g = panel.get()) engine::GameObject::Destroy(g);
            Tip(lastTip);
        },
        kCloseAfterReward * 1000.0f, TimeUnit::MilliSecond, 1);
}

void GuidePrisonQueuedCeil::Start() {
    // The base runs first because it writes txt_tip and starts the opening glide; the cell offer
    // then hides that line.
    GuidePrisonQueued::Start();
    if (engine::Text* tip = txt_tip.get()) tip->gameObject()->SetActive(false);
}

void GuidePrisonQueuedCeil::OnDestroy() {
    // Start and the reward path both raise this flag. It is a plain bool, not a counter, so
    // lowering it once here undoes both.
    SetNonForced(false);
    GuidePrisonQueued::OnDestroy();
}

// The reward is spread over time. At 0 s the offer turns invisible, the glide starts and the first
// tip shows; when the 1 s glide ends the boost is granted and the panel is switched off; at 2 s
// the timer destroys the panel and shows the last tip. If kGlideSeconds grows past
// kCloseAfterReward, the panel is destroyed before the boost arrives.
void GuidePrisonQueuedCeil::OnAdsWatchedCallback(bool completed) {
    if (!completed) return;
    SetNonForced(true);
    // Only the content and the mask's image disappear here, which clears the view for the glide;
    // the panel object itself stays active until `atEnd` switches it off.
    if (engine::GameObject* c = content.get()) c->SetActive(false);
    if (engine::GameObject* m = mask.get())
        if (auto* img = m->GetComponent<engine::Image>()) img->setAlpha(0.0f);
    engine::Ref<engine::GameObject> panel(gameObject());
    Flight toProduction{kProductionPoint, kGlideSeconds, true, false, true};
    // The boost belongs to the glide: it is granted even when the offer was closed meanwhile.
    toProduction.atEnd = [panel] {
        EventCenter::Send<EventDefine::GameSpeedUp>();
        Stay(function_Type::jiasushengchan);
        if (engine::GameObject* g = panel.get()) g->SetActive(false);
    };
    Fly(toProduction);
    EventCenter::Send<EventDefine::AdsWatched>();
    Tip("GuidePanel1_tips19");
    CloseAfterReward("GuidePanel1_tips20");
}

// Unlike the cell offer there is no second glide: the boost is granted before anything else, and
// the panel goes dark in this same call. It stays alive, switched off, until the timer from
// CloseAfterReward destroys it 2 s later.
void GuidePrisonQueuedGate::OnAdsWatchedCallback(bool completed) {
    if (!completed) return;
    EventCenter::Send<EventDefine::GateSpeedUp>();
    Stay(function_Type::jiasutongdao);
    CloseAfterReward("GuidePanel1_tips25");
    gameObject()->SetActive(false);
    EventCenter::Send<EventDefine::AdsWatched>();
    Tip("GuidePanel1_tips24");
}

// ---- allowance ----

void GuideJailAllowance::ReadTemplateProperties(GuideJailAllowance& c, const nlohmann::json& p,
                                                const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_ads_en", c.sprs_ads_en);
    engine::ReadProperty(p, "sprs_ads_dn", c.sprs_ads_dn);
}

void GuideJailAllowance::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("txt_Allowance", "txt_Allowance", txt_Allowance)
        .Optional("txt_jishao", "txt_jishao", txt_jishao)
        .Optional("txt_money", "txt_money", txt_money)
        .Optional("txt_leftTimes", "txt_leftTimes", txt_leftTimes)
        .Optional("img_ads", "img_ads", img_ads);
    OnClick("btn_ads", [this] { OnAdsButtonClicked(); });
    OnClick("btn_close", [this] { OnCloseButtonClicked(); });
}

void GuideJailAllowance::Start() {
    SetKeyText(txt_Allowance, "GuidePanel2_tips18");
    SetKeyText(txt_jishao, "GuidePanel2_tips19");
    if (engine::Image* img = img_ads.get()) img->sprite = panels::LanguageSprite(sprs_ads_en);
    const PLDataMgr* lines = PLDataMgr::Instance.get();
    // Worked out once and kept, so the sum on the panel is the sum paid later, even if income
    // changes while the offer is open. The span is 600 s, ten minutes; without line data the award
    // is 0.
    awardDollar = lines ? lines->GetAllLinesProfitForAWhile(kIncomeSeconds, true) : 0.0;
    if (engine::Text* t = txt_money.get())
        t->setText(BigData::FormatBigInteger(BigInteger::FromDouble(awardDollar), true));
}

void GuideJailAllowance::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(Localization::Get("GuidePanel1_tips18"), true);
        return;
    }
    // As with the queue offers, the callback checks a Ref, so a result that arrives after the
    // panel has gone pays nothing.
    ads.ShowVideo(
        VTYPE::VIDEO,
        [self = engine::Ref<GuideJailAllowance>(this)](bool completed) {
            if (GuideJailAllowance* p = self.get()) p->OnAdsWatchedCallback(completed);
        },
        OmbraAndroidSdkParam::AD_Double);
}

void GuideJailAllowance::OnAdsWatchedCallback(bool completed) {
    if (!completed) return;
    // Uses the same conversion from awardDollar as the text in Start, so the amount paid matches
    // the amount shown.
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDollars(BigInteger::FromDouble(awardDollar));
    ++allowTimes;
    GamePlayerPrefs::SetInt(Key::AllowanceTimes, allowTimes);
    GamePlayerPrefs::SetString(Key::lastAllowanceTime, std::to_string(TimeNetSev::Instance()->GetTimeFrom1971()));
    // Closes through the button's handler, click sound included. The lines after it use only
    // shared services and no member of this panel; keep it so, since the panel is already marked
    // for destruction.
    OnCloseButtonClicked();
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDollarsEffect();
    EventCenter::Send<EventDefine::AdsWatched>();
}

void GuideJailAllowance::OnCloseButtonClicked() {
    PlayClick();
    engine::GameObject::Destroy(gameObject());
}

void GuideJailAllowance::initLeftTimes() {
    const std::string last = GamePlayerPrefs::GetString(Key::lastAllowanceTime, "0");
    int64_t seconds = 0;
    try {
        seconds = std::stoll(last);
    } catch (const std::exception&) {
        seconds = 0;
    }
    const int lastDay = DateTimeUtil::TimeStampToDateTime(seconds).day();
    const int today = TimeNetSev::Instance()->GetNetCurTime().day();
    engine::Button* button = nullptr;
    if (engine::GameObject* b = Child("btn_ads")) button = b->GetComponent<engine::Button>();
    if (lastDay == today) {
        allowTimes = GamePlayerPrefs::GetInt(Key::AllowanceTimes, 0);
        if (allowTimes > kDailyTimes - 1) {
            if (button) button->interactable = false;
            if (engine::Image* img = img_ads.get()) img->sprite = panels::LanguageSprite(sprs_ads_dn);
        }
    } else {
        allowTimes = 0;
        GamePlayerPrefs::SetInt(Key::AllowanceTimes, 0);
        if (engine::Image* img = img_ads.get()) img->sprite = panels::LanguageSprite(sprs_ads_en);
        if (button) button->interactable = true;
    }
    if (engine::Text* t = txt_leftTimes.get())
        t->setText(Localization::Format(Localization::Get("NewAddTipS_name15"), std::to_string(kDailyTimes - allowTimes)));
}

// ---- idle prisoner ----

void GuidePrisonIdle::Awake() {
    GuideStep::Awake();
    engine::Binder(this, gameObject()->name())
        .Optional("txt_Warden", "txt_Warden", txt_Warden)
        .Optional("txt_jishao", "txt_jishao", txt_jishao);
    OnClick("btn_close", [this] { onCloseBtnClicked(); });
}

void GuidePrisonIdle::Start() {
    // The same title key as in the queue offers, so changing that text changes all three panels.
    SetKeyText(txt_Warden, "GuidePanel1_tips1");
    SetKeyText(txt_jishao, "GuidePanel1_tips15");
}

// The click sound belongs to the button alone; OnPannelClose closes the panel silently for callers
// that are not a press.
void GuidePrisonIdle::onCloseBtnClicked() {
    PlayClick();
    OnPannelClose();
}

void GuidePrisonIdle::OnPannelClose() { engine::GameObject::Destroy(gameObject()); }

} // namespace prison
