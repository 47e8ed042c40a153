// The boost buttons' presses on the game's HUD, through the real hit test: the free trials, the
// advert path, the gate's pointing hand.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/boosts/AdsAcceler.h"
#include "ads/boosts/AdsAccelerTrail.h"
#include "ads/boosts/Shouzhi.h"
#include "ads/boosts/TransportPrisonerTime.h"
#include "engine/Transform.h"
#include "engine/presentation/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/storage/StaticData.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/CameraCtrl.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

using State = TransportPrisoner_Type;

struct Boost {
    function_Type type;
    const char* trial; // the trial panel's name under "mid"
    const char* offer; // the offer panel's name under "mid"
    EventDefine start;
    engine::Vector3 trialPoint, advertPoint;
    const char* trialTips[2]; // keys; the gate's second is two texts
    const char* advertTips[2];
};

const Boost kBoosts[] = {
    {function_Type::jiasutongdao,
     "AdsAccelerGateTrail",
     "Jiasutongdao",
     EventDefine::GateSpeedUp,
     {165.7f, 122.4f, 99.3f},
     {176.2f, 122.4f, 109.7f},
     {"GuidePanel1_tips24", nullptr},
     {"GuidePanel1_tips24", "AdsPanel_Tip_Name3"}},
    {function_Type::yunshuqiufan,
     "AdsTransportPrisonerTrail",
     "transportPrisoner",
     EventDefine::PrisonCountRaise,
     {165.7f, 122.4f, 99.3f},
     {165.7f, 122.4f, 99.3f},
     {"NewAddTipS_name9", "NewAddTipS_name12"},
     {"NewAddTipS_name9", "NewAddTipS_name10"}},
    {function_Type::jiasushengchan,
     "AdsAccelerProduceTrail",
     "Jiasushengchan",
     EventDefine::GameSpeedUp,
     {139.3f, 122.4f, 120.37f},
     {139.3f, 122.4f, 120.37f},
     {nullptr, nullptr},
     {"GuidePanel1_tips19", "GuidePanel1_tips20"}},
};

class AdsAccelerTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        MainPanelTest::SetUp();
        Tessel::Data::StaticData::OnInit(); // the language table's texts
        Localization::LoadLanguageConfig();
        events.Record<EventDefine::AdsWatched, EventDefine::PrisonCountRaise, EventDefine::GameSpeedUp,
                      EventDefine::GateSpeedUp>();
        driver.runFor(61); // the three buttons show after their first wait, the gate's hand with them
    }
    static std::string button(function_Type t) { return TransportPrisonerTime::PathOf(t); }
    static engine::GameObject* inMid(const char* name) {
        for (engine::GameObject* c : UIManager::Instance->mid->children())
            if (c->name() == name && !c->isDestroyPending()) return c;
        return nullptr;
    }
    ::testing::AssertionResult press(function_Type t, const char* opens) {
        if (!driver.click(button(t))) return ::testing::AssertionFailure() << driver.lastError();
        if (!driver.runUntil([&] { return inMid(opens) != nullptr; }, 1.0f))
            return ::testing::AssertionFailure() << opens << " did not open";
        driver.step();
        return ::testing::AssertionSuccess();
    }
    static bool flag(const Boost& b) { return GamePlayerPrefs::GetInt(AdsAcceler::Of(b.type)->row().flagKey, 0) != 0; }
    static bool redDot(const Boost& b) { return engine::Driver::shown(button(b.type) + "/hongdian"); }
    static std::string tipText() { return engine::Driver::text("Canvas/MainPanel/Tip/txt_tip"); }
    static std::string key(const char* k) { return k ? Localization::Get(k) : std::string(); }
    static engine::Vector3 camera() { return engine::Camera::main()->transform()->position(); }
    static Shouzhi* hand() {
        engine::GameObject* g = engine::GameObject::FindIncludingInactive("shouzhi");
        return g ? g->GetComponent<Shouzhi>() : nullptr;
    }
    // Whatever opened over the HUD meanwhile (a guide of the running prison) goes too.
    static void clearMid() {
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        for (engine::GameObject* c : UIManager::Instance->system->children()) engine::GameObject::Destroy(c);
    }
    // A touch on the trial's catcher, away from its body.
    void dismiss() { driver.tap({540, 1750}); }
    LocalAdService& service() { return LocalAdService::Get(); }
    testing::EventRecorder events;
};

// The first press of each boost opens its trial and asks for no advert; once the trial is used the
// press reaches the offer panel. The three flags are independent.
TEST_F(AdsAccelerTest, TheFirstPressOpensTheTrialLaterOnesTheOffer) {
    const int loads = service().Count("load rewarded");
    for (const Boost& b : kBoosts) {
        SCOPED_TRACE(b.trial);
        EXPECT_TRUE(redDot(b));
        ASSERT_TRUE(press(b.type, b.trial));
        EXPECT_EQ(service().Count("load rewarded"), loads);
        EXPECT_EQ(service().Count("show rewarded"), 0);
        ASSERT_TRUE(driver.click(std::string("Canvas/mid/") + b.trial + "/content/btn_trail")) << driver.lastError();
        EXPECT_TRUE(flag(b));
        for (const Boost& other : kBoosts)
            if (&other > &b) { EXPECT_FALSE(flag(other)) << other.trial; }
        driver.runFor(2.2f);
        EXPECT_EQ(inMid(b.trial), nullptr);
        EXPECT_FALSE(redDot(b));
        EXPECT_TRUE(engine::Driver::shown(button(b.type) + "/adsicon"));
        clearMid();
        driver.step();
        AdsAcceler::Of(b.type)->GetComponent<TransportPrisonerTime>()->Show(); // its boost runs: shown, disabled
        AdsAcceler::Of(b.type)->GetComponent<TransportPrisonerTime>()->thisbutton->interactable = true;
        ASSERT_TRUE(press(b.type, b.offer));
        EXPECT_EQ(service().Count("show rewarded"), 0);
        clearMid();
        driver.step();
    }
}

// A trial grants its boost through the glide to its point and counts as a watched advert; its
// after-tips come at once and 2 s later, after the panel went.
TEST_F(AdsAccelerTest, ATrialGrantsItsBoostAndCountsAsAWatchedAdvert) {
    for (const Boost& b : kBoosts) {
        SCOPED_TRACE(b.trial);
        events.Clear();
        TransportPrisonerTime* cycle = AdsAcceler::Of(b.type)->GetComponent<TransportPrisonerTime>();
        const int wait = cycle->circulateTime;
        ASSERT_TRUE(press(b.type, b.trial));
        ASSERT_TRUE(driver.click(std::string("Canvas/mid/") + b.trial + "/content/btn_trail")) << driver.lastError();
        EXPECT_EQ(events.lines(), std::vector<std::string>{"AdsWatched"});
        EXPECT_FALSE(engine::Driver::shown(std::string("Canvas/mid/") + b.trial + "/content"));
        if (b.trialTips[0]) { EXPECT_EQ(tipText(), key(b.trialTips[0])); }
        driver.runFor(1.1f);
        EXPECT_EQ(events.Count(b.start), 1u);
        EXPECT_LT((camera() - b.trialPoint).magnitude(), 0.01f);
        EXPECT_LT((CameraCtrl::Instance->CameraOffset() - b.trialPoint).magnitude(), 0.01f);
        EXPECT_FALSE(data->bInNonForceGuideStage);
        EXPECT_FALSE(engine::Driver::shown(std::string("Canvas/mid/") + b.trial)); // switched off
        EXPECT_EQ(cycle->turnoffLater, State::stay);
        driver.runFor(1.0f);
        EXPECT_EQ(cycle->turnoffLater, State::stay_now);
        EXPECT_EQ(inMid(b.trial), nullptr);
        if (b.type == function_Type::jiasutongdao) {
            EXPECT_EQ(tipText(), key("AdsPanel_Name6") + key("AdsPanel_Tip_Name3"));
        } else if (b.trialTips[1]) {
            EXPECT_EQ(tipText(), key(b.trialTips[1]));
        }
        EXPECT_EQ(cycle->circulateTime, wait); // the trial leaves the next wait alone
        clearMid();
        driver.step();
    }
}

// The direct advert path: no video (the tip 450 above the centre), then a completed video with
// its camera point, its after-tips in order and, for production, a next wait of 50 s.
TEST_F(AdsAccelerTest, TheAdvertPathGrantsFromItsOwnPoint) {
    for (const Boost& b : kBoosts) {
        SCOPED_TRACE(b.trial);
        events.Clear();
        AdsAcceler* acceler = AdsAcceler::Of(b.type);
        acceler->OnAdsButtonClicked();
        EXPECT_EQ(tipText(), key(acceler->row().noAdvertTipKey));
        EXPECT_TRUE(events.lines().empty());

        service().rewardedReady = true;
        acceler->OnAdsButtonClicked();
        service().ReportRewardedClosed();
        EXPECT_EQ(events.lines(), std::vector<std::string>{"AdsWatched"});
        EXPECT_EQ(tipText(), key(b.advertTips[0]));
        driver.runFor(1.1f);
        EXPECT_EQ(events.Count(b.start), 1u);
        EXPECT_LT((camera() - b.advertPoint).magnitude(), 0.01f);
        EXPECT_EQ(acceler->GetComponent<TransportPrisonerTime>()->circulateTime,
                  b.type == function_Type::jiasushengchan ? 50 : 60);
        driver.runFor(1.0f);
        EXPECT_EQ(tipText(), key(b.advertTips[1]));
        EXPECT_FALSE(flag(b)); // the trial is still there
    }
}

TEST_F(AdsAccelerTest, ADismissedTrialStaysAvailableAndTheHandGoesBack) {
    Shouzhi* h = hand();
    ASSERT_NE(h, nullptr);
    engine::GameObject* home = h->transform()->parent()->gameObject();
    const Boost& gate = kBoosts[0];
    ASSERT_TRUE(press(gate.type, gate.trial));
    EXPECT_EQ(h->Target.get(), inMid(gate.trial)->transform()->Find("content/btn_trail"));
    EXPECT_EQ(h->transform()->parent()->gameObject(), UIManager::Instance->canvas());
    dismiss();
    driver.step();
    EXPECT_EQ(inMid(gate.trial), nullptr);
    EXPECT_FALSE(flag(gate));
    EXPECT_TRUE(redDot(gate));
    EXPECT_EQ(h->transform()->parent()->gameObject(), home);
    EXPECT_EQ(h->Target.get(), engine::Driver::Find(button(gate.type))->transform());
    for (const Boost& b : kBoosts) {
        if (b.type == gate.type) continue;
        ASSERT_TRUE(press(b.type, b.trial));
        dismiss();
        driver.step();
        EXPECT_TRUE(redDot(b));
    }
}

// The glide's end belongs to the camera: a trial dismissed meanwhile still grants.
TEST_F(AdsAccelerTest, ATrialDismissedDuringTheGlideStillGrants) {
    const Boost& gate = kBoosts[0];
    ASSERT_TRUE(press(gate.type, gate.trial));
    ASSERT_TRUE(driver.click(std::string("Canvas/mid/") + gate.trial + "/content/btn_trail")) << driver.lastError();
    driver.runFor(0.4f);
    dismiss();
    driver.runFor(0.8f);
    EXPECT_EQ(events.Count(EventDefine::GateSpeedUp), 1u);
    EXPECT_EQ(AdsAcceler::Of(gate.type)->GetComponent<TransportPrisonerTime>()->turnoffLater, State::stay_now);
    EXPECT_TRUE(engine::Driver::shown(button(gate.type) + "/adsicon"));
}

TEST_F(AdsAccelerTest, TheHandShowsOverTheGateTrialAloneAndGoesOnceItIsUsed) {
    Shouzhi* h = hand();
    ASSERT_NE(h, nullptr);
    ASSERT_TRUE(engine::Driver::shown("Canvas/Panel/bot/RightBanner/shouzhi"));
    auto alpha = [&] { return h->GetComponent<engine::CanvasGroup>()->alpha; };
    EXPECT_EQ(alpha(), 1.0f);
    ASSERT_TRUE(press(kBoosts[0].type, kBoosts[0].trial));
    driver.step();
    EXPECT_EQ(alpha(), 1.0f); // over the gate trial, the only Mid panel
    dismiss();
    driver.step();
    UIManager::Instance->ShowPanelSync("canteenPanel", E_UI_Layer::Mid, false);
    driver.step();
    EXPECT_EQ(alpha(), 0.0f); // another panel
    clearMid();
    driver.step();
    driver.step();
    EXPECT_EQ(alpha(), 1.0f);
    UIManager::Instance->ShowPanelSync("canteenPanel", E_UI_Layer::System, false);
    driver.step();
    EXPECT_EQ(alpha(), 0.0f);
    for (engine::GameObject* c : UIManager::Instance->system->children()) engine::GameObject::Destroy(c);
    driver.step();
    driver.step();
    ASSERT_TRUE(press(kBoosts[0].type, kBoosts[0].trial));
    // The trial used: the hand switches off and goes.
    ASSERT_TRUE(driver.click(std::string("Canvas/mid/") + kBoosts[0].trial + "/content/btn_trail"))
        << driver.lastError();
    driver.step();
    EXPECT_EQ(hand(), nullptr);
    EXPECT_FALSE(AdsAcceler::Of(kBoosts[0].type)->GetComponent<TransportPrisonerTime>()->isShouzhi);
}

} // namespace
} // namespace prison
