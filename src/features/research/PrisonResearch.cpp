// The research institute's panel: the stake, the twelve-hour countdown that survives restarts, the claims.
#include "features/research/PrisonResearch.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "ads/MyMetaVelm.h"
#include "data/economy/PLDataMgr.h"
#include "data/state/GameDataMgr.h"
#include "engine/Log.h"
#include "engine/TemplateProperties.h"
#include "engine/Time.h"
#include "engine/ui/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/singletons/ACoroutineManager.h"
#include "framework/services/AudioMgr.h"
#include "framework/services/TimeNetSev.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/BigData.h"
#include "framework/text/Localization.h"
#include "ui/MainPanel.h"
#include "ui/effects/UIEffect.h"
#include "ui/panels/PanelParts.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;

// Runs a research cycle in which diamonds are staked, a countdown passes and a larger or doubled
// payout is claimed, going from start_Type to stay_Type to end_Type and back. OnStartButton takes
// the stake and stores the start time and payout, from which Start rebuilds the remaining time
// after a restart. A coroutine lowers curDateTime each second, while Refresh, run from Update,
// draws the state and moves it to end_Type once the time is used up. RewardManage pays the stored
// payout and reopens the choice.
void SetText(const engine::Ref<engine::Text>& t, const std::string& s) {
    if (engine::Text* text = t.get()) text->setText(s);
}

void SetAll(const std::vector<engine::Ref<engine::Text>>& texts, const std::string& s) {
    for (const auto& t : texts) SetText(t, s);
}

// An index past the end or an empty reference is ignored, so callers need not check the bars.
void SetBar(const std::vector<engine::Ref<engine::Slider>>& bars, size_t i, float v) {
    if (i < bars.size())
        if (engine::Slider* s = bars[i].get()) s->setValue(v);
}

// Whole decimal digits only (an optional minus sign); none otherwise or out of range.
std::optional<int64_t> ParseInteger(std::string_view s) {
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars stops at the first character it cannot use, so the end test is what rejects text
    // such as "12a".
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// Takes a fraction, not a percentage: 0.5 becomes "50.00%".
std::string Percent2(float fraction) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f%%", static_cast<double>(fraction * 100.0f));
    return buf;
}

// The start time and the later reading both come from here, so their difference is measured on one
// clock.
DateTime GameClockNow() { return TimeNetSev::Instance()->GetNetCurTime(); }

// The countdown holds the panel weakly: it ends with the panel, never touching the next scene's.
engine::Routine Daojishi(engine::Ref<PrisonResearch> panel) {
    for (;;) {
        // Looked up again after every wait, because the panel may have been destroyed during that
        // second.
        PrisonResearch* p = panel.get();
        if (!p || p->curDateTime <= 0) co_return;
        // The first second is taken off at once, before the first wait.
        p->curDateTime -= 1;
        co_yield engine::Wait::Seconds(1.0f);
    }
}

} // namespace

int PrisonResearch::StakeFor(float sliderValue) {
    const float scaled = sliderValue * 100.0f;
    int stake = static_cast<int>(std::ceil(scaled));
    if (stake < kMinStake) stake = kMinStake;
    if (stake > kMaxStake) stake = kMaxStake;
    return stake;
}

// The fraction is dropped, so a product of 25.5 pays 25.
int PrisonResearch::PayoutFor(int stake) {
    const float payout = static_cast<float>(stake) * kInterest;
    return static_cast<int>(std::floor(payout));
}

// Numbers are written without leading zeros, so 07:08:09 ends the text as "T7T8T9".
// ParseRealityTime reads exactly this order of six parts.
std::string PrisonResearch::RealityTimeText(const DateTime& t) {
    return std::to_string(t.year()) + "T" + std::to_string(t.month()) + "T" + std::to_string(t.day()) + "T" +
           std::to_string(t.hour()) + "T" + std::to_string(t.minute()) + "T" + std::to_string(t.second());
}

std::optional<DateTime> PrisonResearch::ParseRealityTime(const std::string& text) {
    int64_t parts[6];
    size_t n = 0, from = 0;
    for (;;) {
        const size_t at = text.find('T', from);
        const std::string_view piece =
            std::string_view(text).substr(from, at == std::string::npos ? std::string::npos : at - from);
        // Tested before the write below, so a seventh piece is refused and parts never overflows.
        if (n == 6) return std::nullopt;
        // An empty piece, as in "T7TT9", fails here and makes the whole text unreadable.
        auto v = ParseInteger(piece);
        if (!v) return std::nullopt;
        parts[n++] = *v;
        if (at == std::string::npos) break;
        from = at + 1;
    }
    if (n != 6) return std::nullopt;
    const auto in = [](int64_t v, int64_t lo, int64_t hi) { return v >= lo && v <= hi; };
    // The ranges are checked on the 64-bit values, before the casts to int could cut off a large
    // number.
    if (!in(parts[0], 1, 9999) || !in(parts[1], 1, 12) || !in(parts[2], 1, 31) || !in(parts[3], 0, 23) ||
        !in(parts[4], 0, 59) || !in(parts[5], 0, 59))
        return std::nullopt;
    const DateTime t = DateTime::FromCivil(int(parts[0]), int(parts[1]), int(parts[2]), int(parts[3]), int(parts[4]),
                                           int(parts[5]), DateTime::Kind::Local);
    if (t.day() != parts[2]) return std::nullopt; // 31 April and the like
    return t;
}

void PrisonResearch::ReadTemplateProperties(PrisonResearch& c, const nlohmann::json& p,
                                            const engine::TemplateContext&) {
    engine::ReadProperty(p, "putinImgs", c.putinImgs);
}

void PrisonResearch::Awake() {
    engine::Binder bind(this, "UI/PrisonResearch");
    // The lists get their size first because the bindings below write into their elements by
    // index.
    moneyPlans.resize(3);
    views.resize(3);
    putintoMoney.resize(3);
    earnMoneys.resize(3);
    jindubis.resize(2);
    bind.Required("moneyPlans[0]", "slider_stake", moneyPlans[0])
        .Required("moneyPlans[1]", "slider_running", moneyPlans[1])
        .Required("moneyPlans[2]", "slider_claim", moneyPlans[2])
        .Required("views[0]", "view_choose", views[0])
        .Required("views[1]", "view_running", views[1])
        .Required("views[2]", "view_claim", views[2])
        .Required("jindubis[0]", "txt_jindu0", jindubis[0])
        .Required("jindubis[1]", "txt_jindu1", jindubis[1])
        .Required("baifenbi", "txt_baifenbi", baifenbi)
        .Required("curTimeText", "txt_curTime", curTimeText)
        .Required("canGetTxt", "txt_canGet", canGetTxt)
        .Required("btnPutIn", "btn_putin", btnPutIn)
        .Optional("effect", "effect", effect);
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        bind.Required("putintoMoney", "txt_stake" + n, putintoMoney[i])
            .Required("earnMoneys", "txt_earn" + n, earnMoneys[i]);
    }
    // RefreshChoose swaps the sprite on this image when the diamonds do not cover the stake.
    if (engine::Button* b = btnPutIn.get())
        putinImage_ = engine::Ref<engine::Image>(b->gameObject()->GetComponent<engine::Image>());

    panels::BindButton(this, "UI/PrisonResearch", "btn_putin", &PrisonResearch::OnStartButton);
    panels::BindButton(this, "UI/PrisonResearch", "btn_money", &PrisonResearch::OnMoneyButton);
    panels::BindButton(this, "UI/PrisonResearch", "btn_ads", &PrisonResearch::OnAdsButtonClicked);
    panels::BindButton(this, "UI/PrisonResearch", "btn_close", &PrisonResearch::TurnOffButton);
}

void PrisonResearch::Start() {
    // Brings back the stake and payout labels saved when the research began.
    if (GamePlayerPrefs::HasKey(Key::putintoMoneytext))
        SetAll(putintoMoney, GamePlayerPrefs::GetString(Key::putintoMoneytext));
    if (GamePlayerPrefs::HasKey(Key::earnMoneytext)) SetAll(earnMoneys, GamePlayerPrefs::GetString(Key::earnMoneytext));
    if (GamePlayerPrefs::HasKey(Key::prisonResearchType)) {
        const int stored = GamePlayerPrefs::GetInt(Key::prisonResearchType);
        // Checked before the cast, so a damaged number never becomes a state that Refresh has no
        // case for.
        if (stored >= 0 && stored <= 2) {
            prisonResearch_Type = static_cast<PrisonResearch_Type>(stored);
        } else {
            engine::Debug::LogWarning("PrisonResearch: stored state " + std::to_string(stored) + " read as 0");
        }
    }
    if (GamePlayerPrefs::HasKey(Key::realityTime)) {
        const std::string stored = GamePlayerPrefs::GetString(Key::realityTime);
        if (auto start = ParseRealityTime(stored)) {
            realityTime = *start;
            // Time spent with the game closed counts too: the time left is the full length minus
            // everything since the stored start. After a longer absence the result is zero or
            // less, which Refresh takes as finished.
            curDateTime = allDateTime - static_cast<int64_t>(GameClockNow() - realityTime);
        } else {
            // A start that cannot be read must not hold the stake for good: the research counts as ended.
            engine::Debug::LogWarning("PrisonResearch: unreadable research start \"" + stored +
                                      "\": the research counts as ended");
            curDateTime = 0;
        }
    }
    // Has to follow the calculation above, because the coroutine ends at once when it finds no
    // time left.
    if (prisonResearch_Type == PrisonResearch_Type::stay_Type) StartCountdown();
    if (engine::Slider* s = moneyPlans[0].get()) {
        // The range is set before the value, so the 0 is applied within the new limits.
        s->minValue = 0;
        s->maxValue = kSliderMax;
        s->setValue(0);
    }
    SetText(baifenbi, "20%");
}

void PrisonResearch::Update() {
    // Ten frames can pass before a change shows, so the button handlers test the state themselves
    // and do not rely on the visible view.
    if (engine::Time::frameCount() % 10 == 0) Refresh();
}

void PrisonResearch::Refresh() {
    switch (prisonResearch_Type) {
    case PrisonResearch_Type::start_Type:
        RefreshChoose();
        ShowView(0);
        break;
    case PrisonResearch_Type::stay_Type: {
        SetText(curTimeText, DateTimeUtil::sec_to_hms(curDateTime));
        // The share of the time that has passed: with a quarter left it is 0.75, shown as
        // "75.00%".
        const float done = 1.0f - static_cast<float>(curDateTime) / static_cast<float>(kResearchSeconds);
        SetBar(moneyPlans, 1, done);
        if (!jindubis.empty()) SetText(jindubis[0], Percent2(done));
        ShowView(1);
        break;
    }
    case PrisonResearch_Type::end_Type:
        if (jindubis.size() > 1) SetText(jindubis[1], "100%");
        SetBar(moneyPlans, 2, 1.0f);
        // Saved here as well, so a finished research is still ready to claim after a restart.
        GamePlayerPrefs::SetInt(Key::prisonResearchType, 2);
        curDateTime = 0;
        ShowView(2);
        break;
    }
    // The state changes after the drawing, so the claim view appears at the next refresh.
    // start_Type is left out because no time left is normal there and must not open a claim.
    if (curDateTime <= 0 && prisonResearch_Type != PrisonResearch_Type::start_Type)
        prisonResearch_Type = PrisonResearch_Type::end_Type;
}

void PrisonResearch::RefreshChoose() {
    const GameDataMgr* data = GameDataMgr::Instance.get();
    myMoney = data ? data->GetPlayerDiamonds() : 0;
    const engine::Slider* s = moneyPlans.empty() ? nullptr : moneyPlans[0].get();
    // A missing slider counts as 0, which StakeFor raises to the smallest stake.
    putintoMoneyBigInteger = StakeFor(s ? s->value() : 0.0f);
    // Having exactly the stake is enough: 50 diamonds cover a stake of 50.
    noMoney = myMoney < putintoMoneyBigInteger;
    earnMoneyBigInteger = PayoutFor(putintoMoneyBigInteger);
    if (!earnMoneys.empty()) SetText(earnMoneys[0], std::to_string(earnMoneyBigInteger));
    if (!putintoMoney.empty()) SetText(putintoMoney[0], std::to_string(putintoMoneyBigInteger));
    SetText(canGetTxt, Localization::Get(noMoney ? "NewAddTipS_name16" : "NewAddTipS_name17"));
    // Sprite 1 stands for too few diamonds and sprite 0 for enough; with fewer than two sprites
    // the image is left alone.
    if (engine::Image* img = putinImage_.get(); img && putinImgs.size() > 1) img->sprite = putinImgs[noMoney ? 1 : 0];
}

void PrisonResearch::ShowView(int index) {
    // SetActive is called only on a view whose state differs, so repeated refreshes do not switch
    // the views again.
    for (int i = 0; i < static_cast<int>(views.size()); ++i)
        if (engine::GameObject* v = views[i].get(); v && v->activeSelf() != (i == index)) v->SetActive(i == index);
}

void PrisonResearch::StartCountdown() {
    // Two running countdowns would each lower curDateTime and the time would pass twice as fast.
    if (refreshSaleAdsTime) ACoroutineManager::StopCoroutineTask(refreshSaleAdsTime);
    refreshSaleAdsTime = ACoroutineManager::StartCoroutineTask(Daojishi(engine::Ref<PrisonResearch>(this)));
}

void PrisonResearch::SetEffect(bool act) {
    if (engine::GameObject* e = effect.get()) e->SetActive(act);
}

void PrisonResearch::OnStartButton() {
    // The views follow the state only every tenth frame: the press decides on the state and the
    // diamonds as they are now, so a second tap never invests twice.
    if (prisonResearch_Type != PrisonResearch_Type::start_Type) return;
    RefreshChoose();
    if (noMoney) return;
    // Copied after RefreshChoose, so the amount charged and the payout stored come from the same
    // slider reading.
    const int stake = putintoMoneyBigInteger;
    const int payout = earnMoneyBigInteger;
    prisonResearch_Type = PrisonResearch_Type::stay_Type;
    // Filled in before StartCountdown, and needed by Refresh too, which would end a stay_Type with
    // no time left.
    curDateTime = kResearchSeconds;
    realityTime = GameClockNow();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDiamonds(-stake);
    GamePlayerPrefs::SetInt(Key::prisonResearchType, 1);
    GamePlayerPrefs::SetString(Key::realityTime, RealityTimeText(realityTime));
    // RefreshChoose has just written this label, so its text matches the stake; the number itself
    // serves when the label is missing.
    GamePlayerPrefs::SetString(Key::putintoMoneytext, putintoMoney.empty() || !putintoMoney[0]
                                                          ? std::to_string(stake)
                                                          : putintoMoney[0]->text());
    // Despite the key's name this is the payout, not the stake, and RewardManage reads it back as
    // the amount to pay.
    GamePlayerPrefs::SetString(Key::BigIntegerputintoMoneyBigInteger, std::to_string(payout));
    GamePlayerPrefs::SetString(Key::earnMoneytext,
                               earnMoneys.empty() || !earnMoneys[0] ? std::to_string(payout) : earnMoneys[0]->text());
    // Replaces the labels only after their plain numbers were saved above.
    SetAll(putintoMoney, BigData::FormatBigInteger(BigInteger(stake), false));
    SetAll(earnMoneys, BigData::FormatBigInteger(BigInteger(payout), false));
    StartCountdown();
}

void PrisonResearch::RewardManage(bool yesorno) {
    // A claim is paid once: only when one is ready, and the state leaves "ready" before paying.
    if (prisonResearch_Type != PrisonResearch_Type::end_Type) return;
    prisonResearch_Type = PrisonResearch_Type::start_Type;
    // Stored before the payment, so the saved state no longer offers this claim.
    GamePlayerPrefs::SetInt(Key::prisonResearchType, 0);
    const std::string stored = GamePlayerPrefs::GetString(Key::BigIntegerputintoMoneyBigInteger);
    auto digits = ParseInteger(stored);
    int64_t amount = digits ? *digits : 0;
    // OnStartButton cannot store more than the payout of the largest stake, so anything above that
    // is treated as damaged and pays nothing.
    if (!digits || amount < 0 || amount > PayoutFor(kMaxStake)) {
        engine::Debug::LogWarning("PrisonResearch: unreadable payout \"" + stored + "\": the claim pays 0");
        amount = 0;
    }
    if (yesorno) {
        // Doubled after the limit check, which applies to the single payout: a stored 60 pays 120
        // with the video.
        amount *= 2;
        EventCenter::Send<EventDefine::AdsWatched>();
    }
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->AddPlayerDiamonds(static_cast<int>(amount));
    if (UIEffect* fx = UIEffect::Instance.get()) fx->PlayBombDollarsEffect();
}

void PrisonResearch::OnMoneyButton() { RewardManage(false); }

void PrisonResearch::OnAdsButtonClicked() {
    AudioMgr::getInstance()->PlaySound("adsClicked");
    MyMetaVelm& ads = MyMetaVelm::Get();
    if (!ads.CheckHasVideo(VTYPE::VIDEO)) {
        if (UIEffect* fx = UIEffect::Instance.get()) fx->ShowTip(Localization::Get("SalePanel_name2"), true, 0, 450);
        return;
    }
    // Only a completed video pays; one that failed to play leaves both claims open.
    ads.ShowVideo(
        VTYPE::VIDEO,
        [self = engine::Ref<PrisonResearch>(this)](bool completed) {
            // RewardManage tests the state again, so a video completed after the plain claim was
            // taken pays nothing more.
            if (PrisonResearch* p = self.get(); p && completed) p->RewardManage(true);
        },
        OmbraAndroidSdkParam::D_INSTITUTE);
}

// Writes the state together with both save files, so the diamonds and the research step are stored
// at the same point.
void PrisonResearch::SaveState() {
    GamePlayerPrefs::SetInt(Key::prisonResearchType, static_cast<int>(prisonResearch_Type));
    if (PLDataMgr* lines = PLDataMgr::Instance.get()) lines->SavePldataFile();
    if (GameDataMgr* data = GameDataMgr::Instance.get()) data->SaveGamedataFile();
}

void PrisonResearch::TurnOffButton() {
    AudioMgr::getInstance()->PlaySound("btnClicked");
    if (MainPanel* hud = MainPanel::Instance.get())
        if (engine::CanvasGroup* g = hud->prReseachPanelGr.get()) {
            // The panel is made invisible and lets touches through but is not destroyed, so Update
            // and the countdown carry on behind it.
            g->alpha = 0.0f;
            g->setBlocksRaycasts(false);
        }
    SetEffect(false);
    SaveState();
}

void PrisonResearch::OnDestroy() {
    // The countdown is stopped and its handle dropped before the last save.
    if (refreshSaleAdsTime) ACoroutineManager::StopCoroutineTask(refreshSaleAdsTime);
    refreshSaleAdsTime.reset();
    SaveState();
}

} // namespace prison
