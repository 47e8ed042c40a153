// The double-income offer, the welcome-back panel and the salesman over the real HUD, economy and
// clocks, with the ads stand-in: no video, a completed one, one that fails to play.
#include <gtest/gtest.h>

#include "ads/LocalAdService.h"
#include "ads/WecPanel.h"
#include "ads/offers/NewAdsDoubleUI.h"
#include "ads/offers/SalePanel.h"
#include "engine/Application.h"
#include "engine/ui/Text.h"
#include "framework/storage/GameGamePlayerPrefsKey.h"
#include "framework/storage/GamePlayerPrefs.h"
#include "framework/text/Localization.h"
#include "support/EventRecorder.h"
#include "ui/MainPanelFixture.h"

namespace prison {
namespace {

using Key = GameGamePlayerPrefsKey;
using testing::kBom;
using testing::kTop;

// Runs the panels against the real economy, where a doubled income lives in two timers, the
// panel's and the economy's, and in a stored end time. The tests compare these with each other.
class RewardPanelsTest : public testing::MainPanelTest {
protected:
    void SetUp() override {
        testing::MainPanelTest::SetUp();
        // The offers pay from the lines' profit, so one line is built first; the salesman's test
        // also counts on there being just one.
        lines->BuildAProductLine(0);
        driver.step();
        watched.Record<EventDefine::AdsWatched>();
    }
    LocalAdService& service() { return LocalAdService::Get(); }
    template <class T>
    T* open(const std::string& icon) {
        // A failed click is only noted, since a method that returns a value cannot use ASSERT. The
        // result is null if no panel with a T appears within a second, so callers that use it
        // check it first.
        EXPECT_TRUE(driver.click(icon)) << driver.lastError();
        T* panel = nullptr;
        driver.runUntil(
            [&] {
                for (engine::GameObject* c : UIManager::Instance->mid->children())
                    if (auto* p = c->GetComponent<T>()) panel = p;
                return panel != nullptr;
            },
            1.0f);
        driver.step();
        return panel;
    }
    NewAdsDoubleUI* openDouble() { return open<NewAdsDoubleUI>(kTop + "AdtIcon"); }
    // A video watched to its end from the panel's button `path`.
    void watch(const std::string& path) {
        // The video must be ready before the press, and the reward comes with the closing report.
        // A failed ASSERT leaves only this method, and the calling test goes on.
        service().rewardedReady = true;
        ASSERT_TRUE(driver.click(path)) << driver.lastError();
        service().ReportRewardedClosed();
    }
    // The end time is stored as text in seconds. std::stod throws on empty or damaged text, so
    // call this only after a video has set the key.
    double endStamp() const { return std::stod(GamePlayerPrefs::GetString(Key::AdsDoubleTimer)); }
    double now() const { return PLDataMgr::GetFutureTimeStamp(); }
    // leftTime is in milliseconds, and having no timer counts as 0 seconds left.
    int economySecondsLeft() const { return lines->curTimer ? static_cast<int>(lines->curTimer->leftTime / 1000) : 0; }
    testing::EventRecorder watched;
};

const std::string kDouble = "Canvas/mid/Adsx2Panel/";

TEST_F(RewardPanelsTest, EachVideoAddsAnHourOfDoubledIncomeUpToSix) {
    NewAdsDoubleUI* panel = openDouble();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(service().bannerShown);
    // Nothing ready: no tip, nothing granted.
    ASSERT_TRUE(driver.click(kDouble + "adsBtn"));
    EXPECT_EQ(lines->AdtMutiply, 1);
    watch(kDouble + "adsBtn");
    EXPECT_EQ(lines->AdtMutiply, 2);
    EXPECT_TRUE(driver.shown(kDouble + "dotList/dot0"));
    EXPECT_FALSE(driver.shown(kDouble + "dotList/dot1"));
    // One video moves the stored end 3600 s ahead of now; the margin of 2 s allows for time
    // passing between the two readings.
    EXPECT_NEAR(endStamp() - now(), 3600, 2);
    EXPECT_EQ(watched.Count(EventDefine::AdsWatched), 1u);
    driver.runFor(1.0f);
    // Only hours and minutes are compared, so the exact second of the tick does not matter.
    EXPECT_EQ(driver.text(kDouble + "countTimeText").substr(0, 5), "00:59");

    // With 5 h 30 min left, one more video leaves 6 h on both timers.
    panel->StartCountDown(5 * 3600 + 1800 - 3600 + 1);
    // The call adds to the time left: about 3599 s from the first video plus 16201 s makes 19800
    // s, which is 5 h 30 min. Another hour would make 23400 s and is cut to 21600 s. The panel and
    // the economy have separate timers, so both are moved alike.
    lines->StartCountDown(5 * 3600 + 1800 - 3600 + 1);
    watch(kDouble + "adsBtn");
    driver.step();
    EXPECT_NEAR(panel->curTime->leftTime / 1000.0, 21600, 1);
    EXPECT_NEAR(economySecondsLeft(), 21600, 1);

    // Six videos in the series: the collect button in place of the video button.
    for (int i = 2; i < 6; ++i) watch(kDouble + "adsBtn");
    // Two videos came before the loop and it adds four, for i from 2 to 5. The sixth fills dot5,
    // the last one checked, and swaps the buttons.
    EXPECT_FALSE(driver.shown(kDouble + "adsBtn"));
    EXPECT_TRUE(driver.shown(kDouble + "getBtn"));
    EXPECT_TRUE(driver.shown(kDouble + "dotList/dot5"));
    const int diamonds = data->GetPlayerDiamonds();
    ASSERT_TRUE(driver.click(kDouble + "getBtn"));
    EXPECT_EQ(data->GetPlayerDiamonds(), diamonds + 30);
    // Collecting empties the count of the series, so the video button returns and a new series
    // starts from nothing.
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::AdsDoubleLookAdsNum), 0);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::AdtlingQu), 0);
    EXPECT_EQ(lines->AdtMutiply, 2) << "the doubling runs on";
    EXPECT_TRUE(driver.shown(kDouble + "adsBtn"));
    ASSERT_TRUE(driver.click(kDouble + "closeBtn"));
    EXPECT_FALSE(service().bannerShown);
}

TEST_F(RewardPanelsTest, AVideoThatFailsToPlayGrantsNoDoubling) {
    openDouble();
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click(kDouble + "adsBtn"));
    service().ReportRewardedPlayFailed({1, "no fill"});
    EXPECT_EQ(lines->AdtMutiply, 1);
    EXPECT_EQ(GamePlayerPrefs::GetInt(Key::AdsDoubleLookAdsNum), 0);
    // The key is still empty, so a later opening finds no end time to count down to.
    EXPECT_TRUE(GamePlayerPrefs::GetString(Key::AdsDoubleTimer).empty());
    EXPECT_EQ(watched.Count(EventDefine::AdsWatched), 0u);
}

TEST_F(RewardPanelsTest, TheCountdownTextAndAReopenedPanel) {
    // 10925 s is 3 x 3600 + 2 x 60 + 5. A fraction of a second is dropped, not rounded, so 10925.9
    // gives the same text.
    EXPECT_EQ(NewAdsDoubleUI::GetShowTime(10925), "03:02:05");
    EXPECT_EQ(NewAdsDoubleUI::GetShowTime(10925.9), "03:02:05");
    EXPECT_EQ(NewAdsDoubleUI::GetShowTime(0), "00:00:00");
    openDouble();
    watch(kDouble + "adsBtn");
    ASSERT_TRUE(driver.click(kDouble + "closeBtn"));
    driver.runFor(600);
    NewAdsDoubleUI* again = openDouble();
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(again->curTime);
    // 600 s of the hour passed with the panel closed, so the reopened one starts from 3000 s and
    // not from a fresh hour.
    EXPECT_NEAR(again->curTime->leftTime / 1000.0, 3000, 2);
    // The panel's own timer ends: "00:00:00" and the key emptied.
    driver.runFor(3001);
    EXPECT_EQ(driver.text(kDouble + "countTimeText"), "00:00:00");
    EXPECT_TRUE(GamePlayerPrefs::GetString(Key::AdsDoubleTimer).empty());
    // An end that passed while closed: cleared by the opening, the scene's text kept.
    ASSERT_TRUE(driver.click(kDouble + "closeBtn"));
    // An end time 5 s in the past stands for a doubling that ran out while nobody looked.
    GamePlayerPrefs::SetString(Key::AdsDoubleTimer, std::to_string(now() - 5));
    openDouble();
    EXPECT_TRUE(GamePlayerPrefs::GetString(Key::AdsDoubleTimer).empty());
    EXPECT_EQ(driver.text(kDouble + "countTimeText"), "00:00:00") << "the template's text";
    // A damaged key is cleared as the economy clears it.
    ASSERT_TRUE(driver.click(kDouble + "closeBtn"));
    GamePlayerPrefs::SetString(Key::AdsDoubleTimer, "soon");
    openDouble();
    EXPECT_TRUE(GamePlayerPrefs::GetString(Key::AdsDoubleTimer).empty());
}

// Settles an absence of `seconds` through a focus change.
class WelcomeBackTest : public RewardPanelsTest {
protected:
    void away(double seconds) {
        // The clock has to move between losing and regaining focus, since the absence is measured
        // across the two. Setting the device clock skips the time without simulating it, so no
        // frames or game timers run meanwhile.
        engine::Application::SendFocus(false);
        engine::DeviceClock::SetUtcNowSeconds(engine::DeviceClock::UtcNowSeconds() + seconds);
        engine::Application::SendFocus(true);
        driver.step();
    }
    // Null while no offer is open, which the tests use to see that it closed.
    WecPanel* panel() const { return lines->wecPanel.get(); }
};

TEST_F(WelcomeBackTest, OffersAndTheDoubledCollect) {
    away(100);
    EXPECT_EQ(panel(), nullptr);
    // Three hours away pay for two only: 10800 s is cut to 7200 s. The 100 s before brought no
    // panel and add nothing here.
    away(3 * 3600);
    ASSERT_NE(panel(), nullptr);
    const double twoHours = lines->GetAllLinesProfitForAWhile(7200, true);
    EXPECT_DOUBLE_EQ(panel()->profit, twoHours);
    away(600);
    // The limit holds for each absence and not for the sum, so the offer now stands for 7200 + 600
    // s of profit.
    EXPECT_DOUBLE_EQ(panel()->profit, twoHours + lines->GetAllLinesProfitForAWhile(600, true)) << "one panel, the sum";
    // No video: the tip rises, the offer stays.
    ASSERT_TRUE(driver.click("Canvas/mid/WecPanel/btn_ads")) << driver.lastError();
    EXPECT_EQ(driver.text("Canvas/mid/WecPanel/adsTip"), Localization::Get("SalePanel_name2"));
    EXPECT_NE(panel(), nullptr);
    // A video that fails to play keeps the offer and its single collect.
    service().rewardedReady = true;
    ASSERT_TRUE(driver.click("Canvas/mid/WecPanel/btn_ads"));
    service().ReportRewardedPlayFailed({1, "no fill"});
    driver.step();
    ASSERT_NE(panel(), nullptr);
    // The offer is read before the video, because the panel is gone once it has paid.
    const double offer = panel()->profit;
    const BigInteger before = data->GetPlayerDollars();
    watch("Canvas/mid/WecPanel/btn_ads");
    driver.step();
    // The profit is doubled before it becomes a whole number, so the expected sum has to be built
    // in the same order.
    EXPECT_EQ(data->GetPlayerDollars(), before + BigInteger::FromDouble(2 * offer));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(watched.Count(EventDefine::AdsWatched), 1u);
}

TEST_F(WelcomeBackTest, EitherCollectBringsTheResearchPanelBack) {
    for (const bool video : {false, true}) {
        // The second round relies on the first having brought the research panel back, or its
        // hiding would prove nothing.
        engine::GameObject* research = hud->prReseachPanel.get();
        ASSERT_NE(research, nullptr);
        away(1000);
        ASSERT_NE(panel(), nullptr);
        EXPECT_FALSE(research->activeSelf());
        if (video)
            watch("Canvas/mid/WecPanel/btn_ads");
        else
            ASSERT_TRUE(driver.click("Canvas/mid/WecPanel/btn_close"));
        driver.step();
        EXPECT_TRUE(research->activeSelf()) << video;
        EXPECT_FALSE(lines->GoResearchPanel);
    }
}

// DrawOffer gets the random draws as arguments, so the table can fix them and no scene is needed.
TEST(SalesmanOffer, DrawnByLinesBuilt) {
    struct {
        int lines, chance, r;
        double tenMinutes;
        int type, diamonds;
        double dollars;
    } cases[] = {
        {4, 4, 15, 1000, 0, 0, 2000},   // four lines: never diamonds
        {5, 4, 5, 1000, 1, 9, 0},       // 1.8f x 5
        {5, 3, 5, 1000, 0, 0, 1000 * double(3.2f)},
        {11, 4, 15, 1000, 1, 45, 0},
        {11, 1, 5, 1000, 0, 0, 1000 * double(5.6f)},
        {0, 4, 15, 1000, 0, 0, 1000},   // none built (a damaged line file): the one-line table entry
        {30, 4, 15, 1000, 1, 45, 0},
    };
    for (const auto& c : cases) {
        // With five lines a chance of 4 gives diamonds and 3 gives money, while four lines give
        // money even at 4. The expected sums use double(3.2f) because the factors are floats:
        // plain 3.2 differs from it by more than EXPECT_DOUBLE_EQ allows.
        const SalePanel::Offer o = SalePanel::DrawOffer(c.lines, c.chance, c.r, c.tenMinutes);
        EXPECT_EQ(o.type, c.type) << c.lines;
        EXPECT_EQ(o.awardDiamond, c.diamonds) << c.lines;
        EXPECT_DOUBLE_EQ(o.awardDollar, c.dollars) << c.lines;
    }
}

TEST_F(RewardPanelsTest, TheSalesmanComesBackAfterANoOrAVideo) {
    driver.runFor(11);
    ASSERT_TRUE(driver.shown(kTop + "SaleIcon"));
    SalePanel* sale = open<SalePanel>(kTop + "SaleIcon");
    ASSERT_NE(sale, nullptr);
    EXPECT_EQ(sale->type, 0) << "one line: money";
    // With one line the factor is 1, so the award is exactly 600 s of profit.
    EXPECT_DOUBLE_EQ(sale->awardDollar, lines->GetAllLinesProfitForAWhile(600, true));
    ASSERT_TRUE(driver.click("Canvas/mid/SalePanel/btn_no"));
    EXPECT_FALSE(driver.shown(kTop + "SaleIcon"));
    // A refusal keeps the icon away for about 30 s. Checks at 29 s and 31 s close in on that from
    // both sides.
    driver.runFor(29);
    EXPECT_FALSE(driver.shown(kTop + "SaleIcon"));
    driver.runFor(2);
    ASSERT_TRUE(driver.shown(kTop + "SaleIcon"));
    open<SalePanel>(kTop + "SaleIcon");
    const BigInteger before = data->GetPlayerDollars();
    // The award is worked out just before the video, from the same lines that the open offer was
    // drawn from.
    const double award = lines->GetAllLinesProfitForAWhile(600, true);
    watch("Canvas/mid/SalePanel/btn_ads");
    driver.step();
    EXPECT_EQ(data->GetPlayerDollars(), before + BigInteger::FromDouble(award));
    EXPECT_EQ(watched.Count(EventDefine::AdsWatched), 1u);
    // After a video the wait is about 60 s, twice that of a refusal, and is bracketed in the same
    // way at 59 s and 61 s.
    driver.runFor(59);
    EXPECT_FALSE(driver.shown(kTop + "SaleIcon"));
    driver.runFor(2);
    EXPECT_TRUE(driver.shown(kTop + "SaleIcon"));
}

} // namespace
} // namespace prison
