// The renovation from the HUD button through payment, fade and reload to what the new scene shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/LocalAdService.h"
#include "e2e/GameRun.h"
#include "engine/Driver.h"
#include "engine/Time.h"
#include "engine/ui/Text.h"
#include "features/renovation/RebuildPanel.h"
#include "framework/events/EventCenter.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/UIManager.h"
#include "world/characters/SqpathManager.h"

namespace prison {
namespace {

using engine::Driver;

class RenovationRoadTest : public testing::GameRun {
protected:
    // A small prison that can pay for renovation level 1 (5B), its panel opened from the HUD.
    void BootAndOpen() {
        testing::SavedGame saved = testing::SmallPrison();
        saved.dollars = "6000000000";
        Boot(saved);
        driver.runFor(1.0f);
        old = GameDataMgr::Instance;
        // Whatever the start put up (the welcome-back offer) is closed first.
        for (engine::GameObject* c : UIManager::Instance->mid->children()) engine::GameObject::Destroy(c);
        driver.step();
        ASSERT_TRUE(driver.click("RenovateIcon")) << driver.lastError();
        ASSERT_TRUE(driver.runUntil([] { return Driver::Find("RebuildPanel") != nullptr; }, 2.0f));
        driver.steps(2);
    }
    void Press(const char* button) {
        const std::string path = std::string("RebuildPanel/ScrollView/Content/#1/go_btns/") + button;
        ASSERT_TRUE(driver.click(path)) << driver.lastError();
    }
    // Frames until the reloaded game scene runs; the seconds taken.
    float Reload() {
        const double t0 = engine::Time::timeAsDouble();
        EXPECT_TRUE(driver.runUntil([&] { return InGame() && GameDataMgr::Instance.get() != old.get(); }, 30.0f));
        driver.steps(2);
        return static_cast<float>(engine::Time::timeAsDouble() - t0);
    }
    static bool OfferOpen() {
        engine::GameObject* o = Driver::Find("RelocationEndPanel");
        return o && o->activeInHierarchy() && !o->isDestroyPending();
    }
    void StartOverRoad(bool watch);
    engine::Ref<GameDataMgr> old;
};

// Start over: paid, faded, reloaded at level 1; 2 s later and after the glide the offer opens;
// a completed video adds the old wallet once, declining grants nothing.
void RenovationRoadTest::StartOverRoad(bool watch) {
    BootAndOpen();
    Press("normalsj");
    EXPECT_NEAR(Reload(), 0.34f + 0.7f + GameDataMgr::kReloadDelay, 0.5f);
    EXPECT_EQ(GameDataMgr::Instance->GetJailConstructLv(), 1);
    const BigInteger kept = SqpathManager::Instance()->playerMoney;
    EXPECT_EQ(kept, BigInteger::FromDouble(6e9 - 5e9));
    const double t0 = engine::Time::timeAsDouble();
    ASSERT_TRUE(driver.runUntil(OfferOpen, 15.0f));
    EXPECT_GE(engine::Time::timeAsDouble() - t0, 2.0);
    const BigInteger before = GameDataMgr::Instance->GetPlayerDollars();
    if (watch) {
        LocalAdService::Get().rewardedReady = true;
        ASSERT_TRUE(driver.click("RelocationEndPanel/Button_btn")) << driver.lastError();
        LocalAdService::Get().ReportRewardedClosed();
    } else {
        ASSERT_TRUE(driver.click("RelocationEndPanel/NO_btn")) << driver.lastError();
    }
    driver.step();
    EXPECT_FALSE(OfferOpen());
    BigInteger expected = before;
    if (watch) expected += kept;
    EXPECT_EQ(GameDataMgr::Instance->GetPlayerDollars(), expected);
    EXPECT_TRUE(SqpathManager::Instance()->isOnAdsPlayJz);
    driver.runFor(5.0f);
    EXPECT_FALSE(OfferOpen()) << "offered once";
}

TEST_F(RenovationRoadTest, StartingOverThenDecliningTheOffer) { StartOverRoad(false); }
TEST_F(RenovationRoadTest, StartingOverThenWatchingForTheOldWallet) { StartOverRoad(true); }

// Keep the lines: after the video and the reload the unlock items show one after the other on
// the renovation tip, touch locked meanwhile and freed at the end; the offer does not open.
TEST_F(RenovationRoadTest, KeepingTheLinesShowsTheUnlockItems) {
    BootAndOpen();
    Localization::AddOneLanguageData(Localization::language(), "Tw_TwEffect_level1", "a||b| |c");
    LocalAdService::Get().rewardedReady = true;
    Press("seeAds");
    LocalAdService::Get().ReportRewardedClosed();
    Reload();
    EXPECT_EQ(GameDataMgr::Instance->GetJailConstructLv(), 1);
    testing::EventRecorder events;
    events.Record<EventDefine::TouchClose>();
    std::vector<std::string> shown;
    engine::Text* tip = UIManager::Instance->txt_rtip3.get();
    ASSERT_NE(tip, nullptr);
    driver.runUntil(
        [&] {
            const std::string t = tip->text();
            if (t.starts_with("已解锁") && (shown.empty() || shown.back() != t)) shown.push_back(t);
            return Driver::Find("UpJzEffect") == nullptr;
        },
        20.0f);
    EXPECT_EQ(shown, (std::vector<std::string>{"已解锁a", "已解锁b", "已解锁c"}));
    EXPECT_EQ(events.Values<EventDefine::TouchClose>(), (std::vector<bool>{true, false}));
    driver.runFor(5.0f);
    EXPECT_FALSE(OfferOpen());
}

} // namespace
} // namespace prison
