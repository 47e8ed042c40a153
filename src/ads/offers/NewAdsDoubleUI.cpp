// The double-income offer: its series of six videos, the display countdown and the hand-over to the economy.
#include "ads/offers/NewAdsDoubleUI.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/services/AudioMgr.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/services/TimeRealSev.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

void Show(const engine::Ref<engine::GameObject>& g, bool on) {
    // The active flag is written only when it changes, so refreshing the panel does not switch
    // widgets that are already right.
    if (engine::GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

std::string StampText(double stamp) {
    char buf[64];
    // Seventeen significant digits are enough to read the same double back from the text.
    std::snprintf(buf, sizeof buf, "%.17g", stamp);
    return buf;
}

} // namespace

std::string NewAdsDoubleUI::GetShowTime(double TimerS) {
    // Fractions are cut off and anything not above zero counts as 0: 3725.9 becomes 3725 and gives
    // "01:02:05". Hours are not wrapped at 24.
    const long long s = TimerS > 0 ? static_cast<long long>(TimerS) : 0;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", s / 3600, (s % 3600) / 60, s % 60);
    return buf;
}

void NewAdsDoubleUI::Awake() {
    engine::Binder bind(this, "UI/Adsx2Panel");
    bind.Required("countTimeText", "countTimeText", countTimeText)
        .Required("closeBtn", "closeBtn", closeBtn)
        .Required("getBtn", "getBtn", getBtn)
        .Required("adsBtn", "adsBtn", adsBtn);
    // The slots must exist before the loop binds "dot0" to "dot5" into them.
    dotList.resize(static_cast<size_t>(lookAdsMaxNum));
    for (int i = 0; i < lookAdsMaxNum; ++i)
        bind.Required("dotList", "dot" + std::to_string(i), dotList[static_cast<size_t>(i)]);
    panels::BindButton(this, "UI/Adsx2Panel", "closeBtn", &NewAdsDoubleUI::Close);
    panels::BindButton(this, "UI/Adsx2Panel", "getBtn", &NewAdsDoubleUI::GetBtnOnClick);
    panels::BindButton(this, "UI/Adsx2Panel", "adsBtn", &NewAdsDoubleUI::AdsBtnOnClick);
    MyMetaVelm::Get().ShowBannerADS();
}

void NewAdsDoubleUI::OnEnable() {
    InspectCacheTimer();
    ChangeUIStatus();
}

void NewAdsDoubleUI::Update() {
    // leftTime is in milliseconds. Once it reaches zero the text is left to the timer's own
    // callback, which writes "00:00:00".
    if (curTime && curTime->leftTime > 0)
        if (engine::Text* t = countTimeText.get()) t->setText(GetShowTime(curTime->leftTime / 1000.0));
}

void NewAdsDoubleUI::OnDestroy() { removeTimer(); }

void NewAdsDoubleUI::removeTimer() {
    if (curTimerId_ != 0) TimeRealSev::Instance()->RemoveTimer(curTimerId_);
    curTimerId_ = 0;
    // An empty curTime is how StartCountDown and Update know that no timer runs, so it is cleared
    // together with the id.
    curTime.reset();
}

void NewAdsDoubleUI::Close() {
    MyMetaVelm::Get().CloseBannerADS();
    AudioMgr::getInstance()->PlaySound("btnClicked");
    engine::GameObject::Destroy(gameObject());
}

void NewAdsDoubleUI::AdsBtnOnClick() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) return;
    // The panel can be closed while the video plays, and the result is then dropped because the
    // Ref reads null.
    ads.ShowVideo(VTYPE::VIDEO, [self = engine::Ref<NewAdsDoubleUI>(this)](bool completed) {
        if (NewAdsDoubleUI* p = self.get()) p->OnAdsWatchedCallback(completed);
    });
}

void NewAdsDoubleUI::GetBtnOnClick() {
    // Both values are cleared before ChangeUIStatus reads them, so the dots go dark and the advert
    // button returns for a new series. The countdown is not touched.
    GamePlayerPrefs::SetInt(Key::AdtlingQu, 0);
    GamePlayerPrefs::SetInt(Key::AdsDoubleLookAdsNum, 0);
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDiamonds(rewardDiamondNum);
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDiamondEffect();
    ChangeUIStatus();
}

void NewAdsDoubleUI::ChangeUIStatus() {
    const int n = GamePlayerPrefs::GetInt(Key::AdsDoubleLookAdsNum, 0);
    for (int i = 0; i < static_cast<int>(dotList.size()); ++i) Show(dotList[static_cast<size_t>(i)], i < n);
    // Either the full count or the saved flag is enough to offer the diamonds, and the two buttons
    // exclude each other.
    const bool collect = n >= lookAdsMaxNum || GamePlayerPrefs::GetInt(Key::AdtlingQu, 0) != 0;
    Show(getBtn, collect);
    Show(adsBtn, !collect);
}

void NewAdsDoubleUI::StartCountDown(double time) {
    double t = time;
    if (curTime) {
        const int64_t leftMs = static_cast<int64_t>(curTime->leftTime);
        // The time left must be read before removeTimer clears curTime. Removing the old timer
        // also keeps its callback from wiping the preference early.
        t += static_cast<double>(leftMs / 1000);
        removeTimer();
    }
    // With 19800 seconds left, a new hour makes 23400, which is cut to 21600.
    const double seconds = std::min(t, static_cast<double>(lookAdsAddMaxTime));
    engine::Ref<NewAdsDoubleUI> self(this);
    curTimerId_ = TimeRealSev::Instance()->AddTimer(
        this,
        [self] {
            NewAdsDoubleUI* p = self.get();
            if (!p) return;
            p->curTime.reset();
            p->curTimerId_ = 0;
            if (engine::Text* text = p->countTimeText.get()) text->setText("00:00:00");
            // The stored end is cleared with the countdown, so opening the panel later finds
            // nothing to resume.
            GamePlayerPrefs::SetString(Key::AdsDoubleTimer, "");
        },
        static_cast<float>(seconds * 1000.0), TimeUnit::MilliSecond, 1, curTime);
}

void NewAdsDoubleUI::OnAdsWatchedCallback(bool completed) {
    // Only a completed video grants: one that failed to play is reported as not completed.
    if (!completed) return;
    // Runs first, because the end saved below is computed from the new timer's time left, which
    // already includes this hour and the cap.
    StartCountDown(lookAdsAddBuffTime);
    const int64_t leftSeconds = curTime ? static_cast<int64_t>(curTime->leftTime) / 1000 : 0;
    // The end is saved on the same clock that InspectCacheTimer compares it with.
    GamePlayerPrefs::SetString(Key::AdsDoubleTimer,
                               StampText(PLDataMgr::GetFutureTimeStamp() + static_cast<double>(leftSeconds)));
    const int watched = GamePlayerPrefs::GetInt(Key::AdsDoubleLookAdsNum, 0) + 1;
    GamePlayerPrefs::SetInt(Key::AdsDoubleLookAdsNum, watched);
    // The sixth video sets the flag, which stays set until GetBtnOnClick clears it.
    if (watched >= lookAdsMaxNum) GamePlayerPrefs::SetInt(Key::AdtlingQu, 1);
    ChangeUIStatus();
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) {
        lines->AdtMutiply = 2;
        // The economy is given the added hour, not the total that was saved above.
        lines->StartCountDown(static_cast<float>(lookAdsAddBuffTime));
    }
    EventCenter::Send<EventDefine::AdsWatched>();
}

void NewAdsDoubleUI::InspectCacheTimer() {
    const std::optional<double> end = PLDataMgr::ReadAdsDoubleEnd();
    if (!end) return;
    const double now = PLDataMgr::GetFutureTimeStamp();
    // An end that has already passed is wiped instead of resumed.
    if (now >= *end) {
        GamePlayerPrefs::SetString(Key::AdsDoubleTimer, "");
        return;
    }
    // Resumes with whole seconds: 90.7 seconds left start a countdown of 90.
    StartCountDown(std::floor(*end - now));
}

} // namespace prison
