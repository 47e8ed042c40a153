// Security level and activities: the level and its price, the four activities, the running one's countdown.
#include "ui/JaCenter.h"

#include <string>

#include "data/state/GameDataMgr.h"
#include "data/tables/JailConfig.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/anim/Animate.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/services/AudioMgr.h"
#include "framework/singletons/ACoroutineManager.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/DateTimeUtil.h"
#include "framework/text/Localization.h"
#include "ui/JailCenter.h"
#include "ui/PriceText.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {

namespace {

using Key = GameGamePlayerPrefsKey;

// Drives a tab that sells jail levels and timed activities, with prices, levels and remaining time
// read from GameDataMgr. Awake binds the widgets and subscribes to wallet and speed events, and
// Start does the first full refresh. After that a button handler changes the data and calls
// RefreshZmdData or RefreshActivityData to redraw, while events redraw just the parts they affect.
// acId holds the running activity or -1 and selectacId the highlighted one; together they decide
// which buttons and times show. One countdown coroutine follows a running activity, finishes it
// and triggers the refresh.
template <class T>
void setActive(const engine::Ref<T>& r, bool on) {
    if (T* o = r.get()) {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            o->SetActive(on);
        else
            o->gameObject()->SetActive(on);
    }
}
void setText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* o = t.get()) o->setText(s);
}
bool shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeSelf(); }

void setButton(const engine::Ref<engine::Button>& b, bool enabled, const std::vector<std::string>& on,
               const std::vector<std::string>& off) {
    engine::Button* button = b.get();
    if (button) panels::SetPurchaseButton(button, button->GetComponent<engine::Image>(), on, off, enabled);
}

// Guards the indexing of acIcons and the activity table: with four activities 0 to 3 pass, while
// -1, the value for none, and 4 fail.
bool validActivity(int id) { return id >= 0 && id < JaCenter::kActivityCount; }

} // namespace

void JaCenter::ReadTemplateProperties(JaCenter& j, const nlohmann::json& p, const engine::TemplateContext&) {
    engine::ReadProperty(p, "sprs_btn_en", j.sprs_btn_en);
    engine::ReadProperty(p, "sprs_btn_dn", j.sprs_btn_dn);
    engine::ReadProperty(p, "sprs_btn_jx_en", j.sprs_btn_jx_en);
    engine::ReadProperty(p, "sprs_btn_jx_dn", j.sprs_btn_jx_dn);
}

void JaCenter::Awake() {
    bind();
    subscriptions_.Listen<EventDefine::PlayerDollarsChange>(this, &JaCenter::OnPlayerDollarsChange);
    subscriptions_.Listen<EventDefine::PrisonerComeSpeedChange>(this, &JaCenter::OnPrisonerComeSpeedChange);
}

void JaCenter::bind() {
    // The body runs once per component, because a second pass would add a second listener to each
    // button and a single tap would then act twice.
    if (bound_) return;
    bound_ = true;
    engine::Binder b(this, "UI/JailCenter");
    b.Optional("upgradeButton", "btn_sjanquan", upgradeButton)
        .Optional("doActivityButton", "btn_huodong", doActivityButton)
        .Optional("go_up_complete", "go_up_complete", go_up_complete)
        .Optional("leftTimeGO", "leftTimeGO", leftTimeGO)
        .Optional("Image_jihuo", "Image_jihuo", Image_jihuo)
        .Optional("tr_tip", "tr_tip", tr_tip)
        .Optional("slider", "slider", slider)
        .Optional("txt_lv", "txt_lv", txt_lv)
        .Optional("txt_cost", "txt_cost", txt_cost)
        .Optional("txt_sudu", "txt_sudu", txt_sudu)
        .Optional("txt_acName", "txt_acName", txt_acName)
        .Optional("txt_acPromt", "txt_acPromt", txt_acPromt)
        .Optional("txt_totalTime", "txt_totalTime", txt_totalTime)
        .Optional("txt_acCost", "txt_acCost", txt_acCost)
        .Optional("txt_leftTime", "txt_leftTime", txt_leftTime)
        .Optional("txt_activityTip", "txt_activityTip", txt_activityTip)
        .Optional("go_jail_sj_circle_light", "go_jail_sj_circle_light", go_jail_sj_circle_light)
        .Optional("go_huodong_sj_circle_light", "go_huodong_sj_circle_light", go_huodong_sj_circle_light)
        .Optional("go_fx_ui_SJ_circle_glow", "go_fx_ui_SJ_circle_glow", go_fx_ui_SJ_circle_glow)
        .Optional("go_fx_ui_SJ_circle_prison", "go_fx_ui_SJ_circle_prison", go_fx_ui_SJ_circle_prison);
    for (int i = 0; i < kActivityCount; ++i)
        b.Optional("acIcons", "acIcon" + std::to_string(i + 1), acIcons[static_cast<size_t>(i)]);
    // Listeners keep a copy of this reference instead of `this` and look the tab up at each tap,
    // so a tap that arrives after the tab is gone does nothing.
    const engine::Ref<JaCenter> self(this);
    auto on = [&self](const engine::Ref<engine::Button>& button, auto action) {
        if (engine::Button* btn = button.get())
            btn->AddListener([self, action] {
                if (JaCenter* tab = self.get()) action(*tab);
            });
    };
    on(upgradeButton, [](JaCenter& t) { t.OnUpgradeButtonClicked(); });
    on(doActivityButton, [](JaCenter& t) { t.OnDoActivityButtonClicked(); });
    for (int i = 0; i < kActivityCount; ++i) on(acIcons[static_cast<size_t>(i)], [i](JaCenter& t) { t.clickIcon(i); });
}

void JaCenter::OnDestroy() {
    subscriptions_.Clear();
    stopCountdown();
}

void JaCenter::Start() {
    setText(txt_activityTip, Localization::Get("BuildPanel_name16"));
    RefreshZmdData();
    RefreshActivityData();
}

void JaCenter::Update() {
    if (!isInActivityGuide) return;
    utime += engine::Time::deltaTime();
    if (utime >= kGuideSeconds) DoEndActivityGuide();
}

// ---- security level ----

void JaCenter::refreshSpeed() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    setText(txt_sudu, std::to_string(data->GetPrisonerComeInSpeed(true)) + Localization::Get("BuildPanel_name13"));
}

void JaCenter::refreshUpgradeButton() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    setButton(upgradeButton, !PriceText::WalletBelow(data->GetJailUpgradeCost()), sprs_btn_en, sprs_btn_dn);
}

void JaCenter::RefreshZmdData() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    refreshSpeed();
    setText(txt_cost, PriceText::Format(data->GetJailUpgradeCost()));
    // The stored level counts from 0 and is shown plus one, so 4 gives a bar value of 5 and the
    // text "5/11". The -1 set below turns into 0 the same way.
    int b = data->GetLvOfJail();
    // Before its tutorial upgrade the tab shows level 0.
    if (GamePlayerPrefs::GetInt(Key::UserGuideComplete, 0) == 0 && !clicked) b = -1;
    if (engine::Slider* s = slider.get()) s->setValue(static_cast<float>(b + 1));
    setText(txt_lv, Localization::Get("BuildPanel_name10") + std::to_string(b + 1) + "/11");
    if (b == data->maxJailLv) {
        setActive(upgradeButton, false);
        setActive(go_up_complete, true);
    }
    refreshUpgradeButton();
}

void JaCenter::OnUpgradeButtonClicked() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    clicked = true;
    panels::RestartButtonEffect(go_jail_sj_circle_light.get());
    GameDataMgr* data = GameDataMgr::Instance.get();
    // Until UserGuideComplete is 1, a tap costs nothing and leaves the stored level alone here; it
    // only changes what is displayed. Afterwards the price is read and paid before the level goes
    // up, since the cost is that of the upgrade being bought.
    if (data && GamePlayerPrefs::GetInt(Key::UserGuideComplete, 0) == 1) {
        PriceText::Pay(data->GetJailUpgradeCost());
        data->UpgradeJailLv();
    }
    RefreshZmdData();
    engine::Slider* s = slider.get();
    engine::GameObject* glow = go_fx_ui_SJ_circle_glow.get();
    if (!s || !glow) return;
    auto* rect = s->GetComponent<engine::RectTransform>();
    const float width = rect ? rect->sizeDelta().x : 0.0f;
    // The glow sits at the end of the filled part, with the bar's middle as 0: a quarter full on a
    // width of 400 gives (0.25 - 0.5) * 400 = -100, half full gives 0. A maximum of 0 counts as
    // empty, which avoids dividing by zero.
    const float range = s->maxValue > 0 ? s->value() / s->maxValue : 0.0f;
    glow->transform()->setLocalPosition({(range - 0.5f) * width, 0, 0});
    panels::RestartParticles(go_fx_ui_SJ_circle_glow.get());
}

// ---- activities ----

void JaCenter::stopCountdown() {
    // Resetting the handle after the stop makes repeated calls harmless and leaves refreshAcTime
    // empty whenever no countdown is held.
    if (refreshAcTime) ACoroutineManager::StopCoroutineTask(refreshAcTime);
    refreshAcTime.reset();
}

void JaCenter::RefreshActivityData() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data) return;
    acId = data->GetJailActivityId();
    if (acId < 0) {
        setActive(leftTimeGO, false);
    } else {
        selectacId = acId;
        setActive(leftTimeGO, true);
        if (data->GetJailActivityLeftTime() > 0) {
            // This refresh can be called while a countdown is already running, so the old one is
            // stopped first; otherwise two would tick side by side and both try to finish the
            // activity.
            stopCountdown();
            refreshAcTime = ACoroutineManager::StartCoroutineTask(countdown(engine::Ref<JaCenter>(this)));
            // The badge text is written only as the badge goes from hidden to shown, since the
            // name stays the same until the activity ends and the badge is hidden again.
            if (!shown(Image_jihuo) && Image_jihuo) {
                Image_jihuo->SetActive(true);
                if (engine::Transform* t = Image_jihuo->transform()->Find("Text"))
                    if (auto* text = t->gameObject()->GetComponent<engine::Text>())
                        text->setText(data->GetJailActivityName(acId) + Localization::Get("BuildPanel_name17"));
            }
        }
    }
    // With nothing running and no earlier choice, the first activity is selected. After an
    // activity ends its id is still in selectacId, so it stays highlighted.
    if (selectacId == -1) selectacId = 0;
    for (int i = 0; i < kActivityCount; ++i)
        if (i != selectacId) DSelectActivity(i);
    SelectActivity(selectacId);
}

// Static and holding a reference to the tab, so each pass after a wait looks the tab up anew and
// ends if it is gone. A negative acId ends it too.
engine::Routine JaCenter::countdown(engine::Ref<JaCenter> tab) {
    for (;;) {
        JaCenter* t = tab.get();
        if (!t || t->acId < 0) co_return;
        GameDataMgr* data = GameDataMgr::Instance.get();
        if (!data) co_return;
        const int64_t left = data->GetJailActivityLeftTime();
        if (left <= 0) {
            // Finishing comes before the refresh, because RefreshActivityData reads the running id
            // back from GameDataMgr and would otherwise take the ended activity as still running.
            t->acId = -1;
            data->FinishAJailActivity();
            // The refresh below starts no new countdown (none runs), so this one simply ends.
            t->refreshAcTime.reset();
            t->RefreshActivityData();
            setActive(t->Image_jihuo, false);
        } else {
            setText(t->txt_leftTime, DateTimeUtil::sec_to_hms(left));
        }
        co_yield engine::Wait::Seconds(kCountdownStep);
    }
}

void JaCenter::SelectActivity(int id) {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data || !validActivity(id)) return;
    selectacId = id;
    // A selected icon is one whose image is enabled. This lights one and darkens none, so callers
    // first run DSelectActivity on the others.
    if (engine::Button* icon = acIcons[static_cast<size_t>(id)].get())
        if (auto* img = icon->GetComponent<engine::Image>()) img->setEnabled(true);
    const auto& row = JailConfig::activitiesConfig()[static_cast<size_t>(id)];
    setText(txt_acName, data->GetJailActivityName(id));
    setText(txt_acPromt, "+" + std::to_string(row.promoteRatio) + "%");
    setText(txt_totalTime, std::to_string(row.totalTime) + Localization::Get("BuildPanel_name15"));
    if (acId < 0) {
        setActive(doActivityButton, true);
        setText(txt_acCost, PriceText::Format(data->GetJailActivityCost(id)));
        refreshStartButton();
    } else {
        setActive(doActivityButton, false);
    }
    // Either the remaining or the full duration is visible. With nothing running acId is -1, which
    // no valid id equals, so the full duration shows.
    const bool running = id == acId;
    setActive(leftTimeGO, running);
    setActive(txt_totalTime, !running);
}

void JaCenter::DSelectActivity(int id) {
    if (!validActivity(id)) return;
    if (engine::Button* icon = acIcons[static_cast<size_t>(id)].get())
        if (auto* img = icon->GetComponent<engine::Image>()) img->setEnabled(false);
}

void JaCenter::refreshStartButton() {
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data || !validActivity(selectacId)) return;
    setButton(doActivityButton, !PriceText::WalletBelow(data->GetJailActivityCost(selectacId)), sprs_btn_jx_en,
              sprs_btn_jx_dn);
}

void JaCenter::clickIcon(int id) {
    if (acId >= 0) return; // the running activity stays selected
    for (int i = 0; i < kActivityCount; ++i)
        if (i != id) DSelectActivity(i);
    SelectActivity(id);
}

void JaCenter::OnDoActivityButtonClicked() {
    if (frozen) return;
    AudioMgr::getInstance()->PlaySound("btnClicked");
    // Only a scheduled start holds the button: with nothing selected it stays free.
    if (!validActivity(selectacId)) return;
    // Raised before the delayed call, so taps during the 0.3 seconds return at the top and one
    // start is scheduled at a time.
    frozen = true;
    panels::RestartButtonEffect(go_huodong_sj_circle_light.get());
    Invoke([this] { DoStartAActivity(); }, kStartDelay);
}

void JaCenter::DoStartAActivity() {
    // Cleared first, so that each early return below leaves the start button usable again.
    frozen = false;
    GameDataMgr* data = GameDataMgr::Instance.get();
    if (!data || !validActivity(selectacId)) return;
    // The wallet or the running activity may have changed during the delay: then nothing starts.
    const double cost = data->GetJailActivityCost(selectacId);
    if (data->GetJailActivityId() >= 0 || PriceText::WalletBelow(cost)) {
        RefreshActivityData();
        return;
    }
    GamePlayerPrefs::SetInt(Key::HasShowGuideActivity, 1);
    PriceText::Pay(cost);
    if (UIEffect* fx = UIEffect::Instance.get())
        fx->ShowTip(data->GetJailActivityName(selectacId) + Localization::Get("BuildPanel_name14"), true, 0, 0);
    // DoAJailActivity has to come before the refresh, which reads the new running id, hides the
    // start button and launches the countdown.
    data->DoAJailActivity(selectacId);
    RefreshActivityData();
    panels::RestartParticles(go_fx_ui_SJ_circle_prison.get());
}

void JaCenter::OnPlayerDollarsChange(const BigInteger& /*dollars*/) {
    refreshUpgradeButton();
    // While an activity runs the start button is hidden, and SelectActivity updates it when it is
    // shown again, so wallet changes can pass it by.
    if (selectacId >= 0 && acId < 0) refreshStartButton();
}

void JaCenter::OnPrisonerComeSpeedChange() { refreshSpeed(); }

// ---- activity hint ----

void JaCenter::DoStartActivityGuide() {
    isInActivityGuide = true;
    utime = 0.0f;
    engine::GameObject* tip = tr_tip.get();
    if (!tip) return;
    tip->SetActive(true);
    engine::Animate::ShakePosition(tip->transform(), kGuideSeconds, 30.0f, 5, 0.0f, true).SetEase(engine::Ease::Linear);
}

void JaCenter::DoEndActivityGuide() {
    // The timer in Update and the tab and close buttons of JailCenter all call this, so a call
    // with no hint up returns at once.
    if (!isInActivityGuide) return;
    isInActivityGuide = false;
    engine::GameObject* tip = tr_tip.get();
    if (!tip) return;
    tip->SetActive(false);
    // The shake may still be running when the hint is closed early; killing it stops it from
    // moving a hidden object.
    engine::Tweens::Kill(tip->transform());
}

} // namespace prison
