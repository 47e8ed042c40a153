// Offline earnings, the welcome-back offer and the double-income period, on the simulated clocks.
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "ads/WecPanel.h"
#include "engine/Application.h"
#include "framework/services/TimeRealSev.h"
#include "data/economy/EconomyFixture.h"
#include "framework/services/TimeNetSev.h"

namespace prison::testing {
namespace {

using Keys = GameGamePlayerPrefsKey;

class OfflineTest : public EconomyTest {
protected:
    // A started scene with line 0 earning 60 a minute.
    void SetUp() override {
        EconomyTest::SetUp();
        MakeScene();
        BuildUpTo(0);
        // The amounts expected in the tests are worked out from this rate, so a different income
        // must stop the test here.
        ASSERT_EQ(pl->GetRewardPerMinOfLine(0), 60.0);
    }
    // Gives 0 when no panel is open, so a test that needs the panel itself has to check
    // pl->wecPanel.
    double Offered() const { return pl->wecPanel ? pl->wecPanel->profit : 0.0; }
    void CloseOffer() {
        if (WecPanel* p = pl->wecPanel.get()) p->OnCloseButtonClicked();
        driver.step();
    }
};

TEST_F(OfflineTest, AbsenceRulesAtTheirEdges) {
    struct Case {
        double away;
        double offered; // income of 60 a minute: one dollar a second
    } cases[] = {{60, 0}, {119, 0}, {120, 120}, {3600, 3600}, {7200, 7200}, {7201, 7200}, {18000, 7200}, {-500, 0}};
    // Under 120 seconds pays nothing, 120 to 7200 pays each second, and longer absences pay 7200.
    // A clock set back by 500 seconds also pays nothing.
    for (const Case& c : cases) {
        engine::Application::SendFocus(false);
        AdvanceClock(c.away);
        engine::Application::SendFocus(true);
        EXPECT_EQ(Offered(), c.offered) << c.away;
        // pasttime holds the paid seconds after the cap, so 7201 seconds away gives 7200. Without
        // an offer the value is compared with itself, and the check binds only for paid absences.
        EXPECT_EQ(pl->pasttime, c.offered > 0 ? static_cast<int64_t>(c.offered) : pl->pasttime);
        // The wallet keeps the payouts of earlier cases, so only the difference belongs to this
        // one.
        const double before = Wallet();
        CloseOffer();
        EXPECT_EQ(Wallet() - before, c.offered) << c.away;
        EXPECT_FALSE(pl->wecPanel);
    }
}

TEST_F(OfflineTest, ReturnsWhileTheOfferIsOpenAddUpAndSecondNoticesPayNothing) {
    engine::Application::SendFocus(false);
    AdvanceClock(600);
    engine::Application::SendFocus(true);
    engine::Application::SendFocus(true); // a second notice of the same return
    // Calls the handler directly as well; with no new leave before it, the offer must stay at 600.
    pl->OnApplicationFocus(true);
    EXPECT_EQ(Offered(), 600);
    engine::Application::SendFocus(false);
    AdvanceClock(300);
    engine::Application::SendFocus(true);
    EXPECT_EQ(Offered(), 900) << "the second absence joins the open offer";
    CloseOffer();
    EXPECT_EQ(Wallet(), 900);
    // With the reference cleared, a return with no leave before it must not open a new offer.
    pl->wecPanel.reset();
    engine::Application::SendFocus(true);
    EXPECT_FALSE(pl->wecPanel);
}

TEST_F(OfflineTest, PayingTwiceFromOnePanelIsImpossible) {
    engine::Application::SendFocus(false);
    AdvanceClock(1000);
    engine::Application::SendFocus(true);
    WecPanel* panel = pl->wecPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->profitText, "1K");
    // The video callback pays double, 2 x 1000, and the close after it must add nothing.
    panel->OnAdsWatchedCallback(true);
    panel->OnCloseButtonClicked();
    driver.step();
    EXPECT_EQ(Wallet(), 2000);
}

TEST_F(OfflineTest, ResearchPanelHiddenDuringTheOfferAndShownAfterClosing) {
    engine::GameObject* research = engine::GameObject::Create("PrisonResearchPanel");
    research->setTag("PrisonResearchPanel");
    engine::Application::SendFocus(false);
    AdvanceClock(200);
    engine::Application::SendFocus(true);
    EXPECT_FALSE(research->activeSelf());
    // The hidden panel is remembered here so that closing the offer can show it again; the
    // reference is then cleared.
    EXPECT_EQ(pl->GoResearchPanel.get(), research);
    CloseOffer();
    EXPECT_TRUE(research->activeSelf());
    EXPECT_FALSE(pl->GoResearchPanel);
}

TEST_F(OfflineTest, NothingDuringTheTutorial) {
    engine::Application::SendFocus(false);
    const std::string stored = GamePlayerPrefs::GetString(Keys::lastFocusTime);
    // From here the tutorial counts as unfinished: a leave must not overwrite the stored time, and
    // a return must not pay, though more than 120 seconds have passed.
    GamePlayerPrefs::SetInt(Keys::UserGuideComplete, 0);
    AdvanceClock(50);
    engine::Application::SendFocus(false);
    EXPECT_EQ(GamePlayerPrefs::GetString(Keys::lastFocusTime), stored);
    AdvanceClock(1000);
    engine::Application::SendFocus(true);
    EXPECT_FALSE(pl->wecPanel);
}

TEST_F(OfflineTest, MalformedOrOutOfRangeLeaveTimeIsTreatedAsAbsent) {
    struct Case {
        const char* stored;
        const char* log;
    } cases[] = {
        {"17x", "格式不对，视为没有离开时间"},
        {"-9223372036854775808", "超出范围，视为没有离开时间"}, // now - it would overflow
        {"9223372036854775807", "超出范围，视为没有离开时间"},
        {"253402300800", "超出范围，视为没有离开时间"}, // the first second after the year 9999
    };
    for (const auto& c : cases) {
        engine::Debug::ClearCaptured();
        GamePlayerPrefs::SetString(Keys::lastFocusTime, c.stored);
        // With the member at 0, the return has to take its leave time from the stored text.
        pl->lastFocusTime = 0;
        AdvanceClock(5000);
        engine::Application::SendFocus(true);
        EXPECT_FALSE(pl->wecPanel) << c.stored;
        EXPECT_TRUE(logged(c.log)) << c.stored;
        // Replaced by the time of this return.
        EXPECT_EQ(GamePlayerPrefs::GetString(Keys::lastFocusTime),
                  std::to_string(TimeNetSev::Instance()->GetTimeFrom1971()))
            << c.stored;
    }
}

using StoredIncomeTest = EconomyTest;

TEST_F(StoredIncomeTest, IncomeTooLargeForADoubleOffersTheLargestFiniteAmount) {
    // Two lines whose stored incomes add up beyond the largest double.
    const std::filesystem::path file = dataDir() / "GameData" / "pldata.json";
    // The income file and the leave time must both exist before MakeScene, because the offer is
    // made while the scene starts, without any focus notice.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << R"({"m_productLineDic":{"0":{"LineNo":0,"DollarPerMin":1e308},)"
                           R"("1":{"LineNo":1,"DollarPerMin":1e308}},"m_parmanentDic":{}})";
    GamePlayerPrefs::SetString(Keys::lastFocusTime, std::to_string(TimeNetSev::Instance()->GetTimeFrom1971() - 600));
    MakeScene();
    // 1e308 + 1e308 is above the largest double, about 1.8e308, and would become infinity if it
    // were not capped.
    const double largest = std::numeric_limits<double>::max();
    ASSERT_TRUE(pl->wecPanel);
    EXPECT_EQ(pl->wecPanel->profit, largest);
    EXPECT_TRUE(logged("超出最大金额"));
    // A second return onto the open offer stays capped too.
    engine::Application::SendFocus(false);
    AdvanceClock(600);
    engine::Application::SendFocus(true);
    EXPECT_EQ(pl->wecPanel->profit, largest);
    // The doubled payout after a video is capped as well, not dropped.
    const BigInteger before = gd->GetPlayerDollars();
    pl->wecPanel->OnAdsWatchedCallback(true);
    driver.step();
    EXPECT_EQ(gd->GetPlayerDollars(), before + BigInteger::FromDouble(largest));
}

// A whole day of leaving and returning: every absence is paid once, by the 120 s / 7200 s rules.
TEST_F(OfflineTest, ADayOfLeavingAndReturning) {
    // One pass of this table takes 54667 seconds with the play time, so the loop ends in the
    // second pass, after 28 cycles.
    const double aways[] = {30, 500, 119, 120, 9000, 7200, 45, 1800, -900, 3000, 121, 20000, 600, 240, 60, 7000};
    double expected = 0;
    double elapsed = 0;
    int cycle = 0;
    while (elapsed < 86400) {
        const double away = aways[cycle % std::size(aways)];
        const bool repeatNotices = cycle % 3 == 0;
        // The next return then adds to the open offer: cycle 9 leaves 3000 open and cycle 10 joins
        // 121 to it, and closing pays 3121.
        const bool leaveOfferOpen = cycle % 4 == 1;
        engine::Application::SendFocus(false);
        if (repeatNotices) engine::Application::SendFocus(false);
        AdvanceClock(away);
        engine::Application::SendFocus(true);
        if (repeatNotices) {
            engine::Application::SendFocus(true);
            pl->OnApplicationFocus(true);
        }
        // The cap applies to each absence, not to the sum held by an open offer.
        if (away >= 120) expected += std::min(away, 7200.0);
        if (!leaveOfferOpen) CloseOffer();
        // Play for a while: the clocks run with the frames.
        driver.runFor(2.0f);
        AdvanceClock(300);
        // Counts 2 seconds of frames and 300 of clock as play, for which nothing is expected. An
        // absence with the clock set back counts as 0, so the loop still moves forward.
        elapsed += std::max(away, 0.0) + 302;
        ++cycle;
    }
    // An offer left open by the last cycle would be in expected but not yet in the wallet.
    CloseOffer();
    EXPECT_GT(cycle, 20);
    EXPECT_EQ(Wallet(), expected);
}

TEST_F(OfflineTest, OfflineEarningsDoubleWhileTheDoubleIncomeRuns) {
    engine::Application::SendFocus(false);
    AdvanceClock(600);
    // Set after leaving and before returning, so the multiplier in force at the return decides:
    // 600 x 2 = 1200.
    pl->AdtMutiply = 2;
    engine::Application::SendFocus(true);
    EXPECT_EQ(Offered(), 1200);
}

TEST_F(OfflineTest, DoubleIncomePeriodsAddUpToSixHoursAtMost) {
    pl->AdtMutiply = 2;
    pl->StartCountDown(3600);
    driver.step();
    driver.step(600);
    // The new hour is added to what is left: 3600 - 600 + 3600 = 6600 seconds, and leftTime is in
    // milliseconds.
    pl->StartCountDown(3600);
    driver.step(0.001f);
    ASSERT_TRUE(pl->curTimer);
    // The remaining whole seconds carry over (3000 less the part-second already run).
    EXPECT_NEAR(pl->curTimer->leftTime, 6600 * 1000.0, 1100);
    // Seven calls without a frame between them would add 25200 seconds to about 6600, so the limit
    // of 21600 applies.
    for (int i = 0; i < 7; ++i) pl->StartCountDown(3600);
    driver.step(0.001f);
    EXPECT_NEAR(pl->curTimer->leftTime, 21600 * 1000.0, 50);
    EXPECT_EQ(pl->AdtMutiply, 2);
    // One second past the limit ends the period, which sets the multiplier back to 1 and clears
    // the timer id.
    driver.step(21601);
    EXPECT_EQ(pl->AdtMutiply, 1);
    EXPECT_EQ(pl->curTimerId, 0);
}

class DoubleResumeTest : public EconomyTest {};

TEST_F(DoubleResumeTest, PendingPeriodResumesAtStart) {
    struct Case {
        std::string stored; // relative to now, or literal text
        bool relative;
        double offset;
        int adt;
        double leftSeconds;
        // The word keep means the stored text must stay as it was; any other value is the exact
        // text expected after the start.
        std::string after;
        int zone;
    } cases[] = {
        {"", true, 2000, 2, 2000, "keep", 0},
        {"", true, 2000, 2, 2000, "keep", 28800}, // a change of zone moves nothing
        {"", true, -4000, 1, 0, "", 0},
        {"", true, 0, 1, 0, "", 0},
        {"abc", false, 0, 1, 0, "", 0},
        {"1e38", false, 0, 1, 0, "", 0}, // its distance from now overflows a 64-bit length
        {"-1e38", false, 0, 1, 0, "", 0},
        {"", false, 0, 1, 0, "", 0},
    };
    for (const Case& c : cases) {
        // The reset comes first and the preferences are written before MakeScene, because the
        // stored end time is read as the scene starts.
        ResetProcessState();
        GamePlayerPrefs::SetInt(Keys::UserGuideComplete, 1);
        const std::string text = c.relative ? std::to_string(PLDataMgr::GetFutureTimeStamp() + c.offset) : c.stored;
        GamePlayerPrefs::SetString(Keys::AdsDoubleTimer, text);
        // Set after the text was computed, so an end time read as local time would be off by 28800
        // seconds.
        engine::DeviceClock::SetTimeZoneOffsetSeconds(c.zone);
        MakeScene();
        EXPECT_EQ(pl->AdtMutiply, c.adt) << text;
        if (c.leftSeconds > 0) {
            driver.step(0.001f);
            ASSERT_TRUE(pl->curTimer);
            EXPECT_NEAR(pl->curTimer->leftTime, c.leftSeconds * 1000, 1100) << text;
        } else {
            EXPECT_EQ(pl->curTimerId, 0);
        }
        EXPECT_EQ(GamePlayerPrefs::GetString(Keys::AdsDoubleTimer), c.after == "keep" ? text : c.after) << text;
    }
    EXPECT_TRUE(logged("格式不对，已清除"));
    EXPECT_TRUE(logged("1e38 超出范围，已清除"));
}

} // namespace
} // namespace prison::testing
